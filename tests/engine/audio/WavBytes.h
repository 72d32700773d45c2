/*
 * Builds the 44-byte header in front of `data`, each number low byte first as WAV requires, with
 * the sizes taken from the data itself.
 */
#pragma once
#include <cstdint>
#include <string>

// The bytes of a PCM WAV file around `data`, for clips made inside a test.
inline std::string WavBytes(uint32_t rate, uint16_t channels, uint16_t bits,
                            const std::string& data) {
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // Bytes in one sample of all channels: 2 channels of 16 bits give 4.
    uint16_t frame = static_cast<uint16_t>(channels * bits / 8);
    std::string fmt = "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) + u32(rate * frame) +
                      u16(frame) + u16(bits);
    std::string body = "WAVE" + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
    // The RIFF size leaves out its own eight bytes: 6 bytes of data give 42.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}
