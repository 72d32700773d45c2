#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <map>

#include "engine/content/ContentFiles.h"

namespace {
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

struct WavInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    uint64_t dataBytes = 0;
    bool haveFmt = false, haveData = false;
};

// Walks the RIFF chunks; returns "" or what is wrong.
std::string ReadChunks(const std::string& b, WavInfo& w) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a WAV file (no RIFF/WAVE header)";
    size_t at = 12;
    while (at + 8 <= b.size() && !(w.haveFmt && w.haveData)) {
        std::string id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return "truncated fmt chunk";
            w.format = U16(b, body);
            w.channels = U16(b, body + 2);
            w.rate = static_cast<int>(U32(b, body + 4));
            w.bits = U16(b, body + 14);
            w.haveFmt = true;
        } else if (id == "data") {
            w.dataBytes = std::min<uint64_t>(size, b.size() - body);
            w.haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!w.haveFmt) return "no fmt chunk";
    if (!w.haveData) return "no data chunk";
    return "";
}
}  // namespace

std::shared_ptr<const SoundClip> SoundClip::FromWav(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error) {
    WavInfo w;
    std::string why = ReadChunks(bytes, w);
    if (why.empty() && w.format != 1) why = "only PCM WAV files are supported";
    if (why.empty() && (w.channels < 1 || w.channels > 2)) why = "only mono or stereo is supported";
    if (why.empty() && w.bits != 8 && w.bits != 16)
        why = "only 8 or 16 bits per sample are supported";
    if (why.empty() && (w.rate < 8000 || w.rate > 192000)) why = "unsupported sample rate";
    if (!why.empty()) {
        error = file + ": " + why;
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->_name = name;
    clip->_bytes = std::move(bytes);
    clip->_rate = w.rate;
    clip->_channels = w.channels;
    uint64_t frameBytes = static_cast<uint64_t>(w.channels) * (w.bits / 8);
    clip->_length = static_cast<float>(static_cast<double>(w.dataBytes / frameBytes) / w.rate);
    return clip;
}

std::shared_ptr<const SoundClip> SoundClip::LoadAsset(const std::string& name, std::string& error) {
    static std::map<std::string, std::shared_ptr<const SoundClip>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string file = "sounds/" + name + ".wav";
    auto bytes = ContentFiles::Read(ContentFiles::Path(file));
    if (!bytes) {
        error = file + ": cannot read the file";
        return nullptr;
    }
    auto clip = FromWav(name, std::move(*bytes), file, error);
    if (clip) cache[name] = clip;
    return clip;
}
