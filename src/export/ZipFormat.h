// Values of the zip format (APPNOTE 4.3) that the package writers share.
#pragma once

#include <cstdint>

namespace zip_format {
inline constexpr std::uint32_t LOCAL_SIGNATURE = 0x04034b50;
inline constexpr std::uint32_t CENTRAL_SIGNATURE = 0x02014b50;
inline constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
inline constexpr std::uint8_t HOST_UNIX = 3;
inline constexpr std::uint16_t UTF8_NAMES = 0x0800;
// Unix modes, in the upper half of an entry's external attributes.
inline constexpr std::uint32_t FILE_MODE = 0100644;
inline constexpr std::uint32_t FOLDER_MODE = 040755;
} // namespace zip_format
