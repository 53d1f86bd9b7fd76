// A WAV file a test writes itself, so a real media back end has something to
// play without a sample file from anywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace qvtest {

// A mono 16-bit PCM WAV file of a 440 Hz tone.
inline std::string toneWav(int seconds, int rate)
{
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes += "RIFF";
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    return bytes;
}

} // namespace qvtest
