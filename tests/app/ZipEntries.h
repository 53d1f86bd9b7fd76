// Reading back the zip packages the shell's exports write.
#pragma once

#include <Poco/StreamCopier.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipStream.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

// The names of the package's entries, in their order.
inline std::vector<std::string> zipEntries(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Poco::Zip::ZipArchive archive(in);
    std::vector<std::string> names;
    for (auto it = archive.headerBegin(); it != archive.headerEnd(); ++it)
        names.push_back(it->first);
    return names;
}

// One entry's bytes; empty when there is none of that name.
inline std::string zipEntry(const std::filesystem::path& path, const std::string& name)
{
    std::ifstream in(path, std::ios::binary);
    Poco::Zip::ZipArchive archive(in);
    const auto header = archive.findHeader(name);
    if (header == archive.headerEnd())
        return {};
    in.clear();
    Poco::Zip::ZipInputStream entry(in, header->second);
    std::ostringstream out;
    Poco::StreamCopier::copyStream(entry, out);
    return out.str();
}

} // namespace qvtest
