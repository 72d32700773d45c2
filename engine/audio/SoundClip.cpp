/*
 * Parses WAV and Ogg Vorbis bytes into clips that keep the whole file in memory next to its rate,
 * channel count and length. LoadAsset picks the file and gives the cache a callback that runs
 * FromWav or FromOgg. Each of those reads its headers, runs CheckFormat on the result and only
 * then calls Make. The helpers report failure as a non-empty string, which becomes the caller's
 * error with the file name in front. Only the WAV path records where the samples lie, so Samples
 * has nothing to convert for Ogg.
 */
#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <filesystem>

#include "engine/content/AssetCache.h"

namespace {
// Little-endian read: the bytes 44 AC 00 00 give 0xAC44, or 44100. The casts through unsigned char
// matter where char is signed, since a byte such as 0xAC would otherwise sign-extend and fill the
// upper bits. There is no bounds check, so callers first make sure that four bytes follow `at`.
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

uint64_t U64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

struct WavInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    uint64_t dataAt = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false;
};

// Walks the RIFF chunks; returns "" or what is wrong.
std::string ReadChunks(const std::string& b, WavInfo& w) {
    // Bytes 4 to 7 hold the RIFF size, which is not consulted: the walk is bounded by the real
    // length of the buffer.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a WAV file (no RIFF/WAVE header)";
    size_t at = 12;
    // The fmt and data chunks may come in either order with unknown chunks between them, and the
    // walk ends once both are found. The `at + 8` test keeps the chunk's id and size readable.
    while (at + 8 <= b.size() && !(w.haveFmt && w.haveData)) {
        std::string id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            // The fields read below end at body + 16, so the chunk must claim that much and the
            // buffer must hold it. A longer fmt chunk is accepted and its extra bytes are skipped.
            if (size < 16 || body + 16 > b.size()) return "truncated fmt chunk";
            w.format = U16(b, body);
            w.channels = U16(b, body + 2);
            w.rate = static_cast<int>(U32(b, body + 4));
            w.bits = U16(b, body + 14);
            w.haveFmt = true;
        } else if (id == "data") {
            w.dataAt = body;
            // A data chunk that claims more than the file holds is cut to what is there. The loop
            // condition guarantees body <= b.size(), so the subtraction cannot wrap.
            w.dataBytes = std::min<uint64_t>(size, b.size() - body);
            w.haveData = true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of 5 bytes
        // moves the walk on by 6. Without this the next id would be read one byte early.
        at = body + size + (size & 1);
    }
    if (!w.haveFmt) return "no fmt chunk";
    if (!w.haveData) return "no data chunk";
    return "";
}

constexpr size_t kOggPageHeader = 27;

// The granule position of the stream's last page (version 0, end-of-stream flag set):
// for Vorbis, the number of sample frames in the whole stream. Checking the flag keeps a
// chance "OggS" inside the audio data from passing for a page.
bool LastGranule(const std::string& b, uint64_t& out) {
    // Searches backwards so that the first page accepted is the last in the file. Stopping at
    // offset 0 keeps `at - 1` from wrapping, and means that the opening page is never taken as the
    // final one.
    for (size_t at = b.rfind("OggS"); at != std::string::npos && at > 0;
         at = b.rfind("OggS", at - 1)) {
        // The bounds test covers the whole fixed header, and so the eight position bytes at 6 to
        // 13 as well.
        if (at + kOggPageHeader <= b.size() && b[at + 4] == 0 && (b[at + 5] & 0x04)) {
            out = U64(b, at + 6);
            return out != ~uint64_t{0};  // a page that ends no packet has no position
        }
    }
    return false;
}

// Returns "" or what is wrong; fills the channels and rate from the identification header.
std::string ReadOggHeaders(const std::string& b, int& channels, int& rate, uint64_t& frames) {
    if (b.size() < kOggPageHeader || b.compare(0, 4, "OggS") != 0)
        return "not an Ogg file (no OggS page)";
    // Byte 26 counts the entries of the segment table, one byte each, and the first packet follows
    // that table. With one segment the packet starts at 28.
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t packet = kOggPageHeader + segments;
    // The identification packet is read up to its byte 15: type 1, "vorbis", a four-byte version,
    // the channels at 11 and the rate at 12.
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0)
        return "not an Ogg Vorbis file (no identification header)";
    channels = static_cast<unsigned char>(b[packet + 11]);
    rate = static_cast<int>(U32(b, packet + 12));
    if (!LastGranule(b, frames)) return "truncated Ogg stream (no final page position)";
    return "";
}

std::string CheckFormat(int channels, int rate) {
    if (channels < 1 || channels > 2) return "only mono or stereo is supported";
    // Also rejects a header rate too large for an int, which has turned negative by now, and a
    // rate of 0, by which Make would divide.
    if (rate < 8000 || rate > 192000) return "unsupported sample rate";
    return "";
}
}  // namespace

// Callers must have passed CheckFormat first, because the length is divided by `rate`. The result
// is not const, so that FromWav can still set the sample layout before handing the clip out as
// const.
std::shared_ptr<SoundClip> SoundClip::Make(const std::string& name, std::string bytes,
                                           const std::string& file, int rate, int channels,
                                           uint64_t frames) {
    auto clip = std::make_shared<SoundClip>();
    clip->_name = name;
    clip->_file = file;
    clip->_bytes = std::move(bytes);
    clip->_rate = rate;
    clip->_channels = channels;
    // Divides in double, so that a large frame count loses precision only in the final narrowing
    // to float.
    clip->_length = static_cast<float>(static_cast<double>(frames) / rate);
    return clip;
}

std::shared_ptr<const SoundClip> SoundClip::FromWav(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error) {
    WavInfo w;
    std::string why = ReadChunks(bytes, w);
    // Each check runs only while `why` is empty, so the error names the first problem found.
    if (why.empty() && w.format != 1) why = "only PCM WAV files are supported";
    if (why.empty()) why = CheckFormat(w.channels, w.rate);
    if (why.empty() && w.bits != 8 && w.bits != 16)
        why = "only 8 or 16 bits per sample are supported";
    if (!why.empty()) {
        error = file + ": " + why;
        return nullptr;
    }
    // Between 1 and 4 here, never zero, as the checks above leave 1 or 2 channels of 8 or 16 bits.
    uint64_t frameBytes = static_cast<uint64_t>(w.channels) * (w.bits / 8);
    // A partial last frame is dropped: 10 data bytes of 16-bit stereo make 2 frames, and
    // _dataBytes becomes 8.
    uint64_t frames = w.dataBytes / frameBytes;
    auto clip = Make(name, std::move(bytes), file, w.rate, w.channels, frames);
    clip->_bits = w.bits;
    clip->_dataAt = static_cast<size_t>(w.dataAt);
    clip->_dataBytes = static_cast<size_t>(frames * frameBytes);
    return clip;
}

// Leaves _bits at 0, which marks the clip as compressed.
std::shared_ptr<const SoundClip> SoundClip::FromOgg(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error) {
    int channels = 0, rate = 0;
    uint64_t frames = 0;
    std::string why = ReadOggHeaders(bytes, channels, rate, frames);
    if (why.empty()) why = CheckFormat(channels, rate);
    if (!why.empty()) {
        error = file + ": " + why;
        return nullptr;
    }
    return Make(name, std::move(bytes), file, rate, channels, frames);
}

std::vector<float> SoundClip::Samples() const {
    std::vector<float> out;
    if (_bits == 16) {
        out.reserve(_dataBytes / 2);
        // Dividing by 32768 maps -32768 to exactly -1, while the highest sample, 32767, stays just
        // under 1.
        for (size_t at = _dataAt; at + 1 < _dataAt + _dataBytes; at += 2)
            out.push_back(static_cast<int16_t>(U16(_bytes, at)) / 32768.0f);
    } else if (_bits == 8) {
        out.reserve(_dataBytes);
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
        // about 0.99.
        for (size_t at = _dataAt; at < _dataAt + _dataBytes; ++at)
            out.push_back((static_cast<unsigned char>(_bytes[at]) - 128) / 128.0f);
    }
    return out;
}

std::shared_ptr<const SoundClip> SoundClip::LoadAsset(const std::string& name, std::string& error) {
    // The desktop's clips are WAV; the web build ships the same clips as Ogg Vorbis.
    std::string wav = "sounds/" + name + ".wav", ogg = "sounds/" + name + ".ogg";
    std::error_code ec;
    // The WAV wins when both files exist. When neither does, `compressed` is false and the load
    // goes on with the .wav path. Passing `ec` makes a failed lookup count as absent instead of
    // throwing.
    bool compressed = !std::filesystem::exists(ContentFiles::Path(wav), ec) &&
                      std::filesystem::exists(ContentFiles::Path(ogg), ec);
    std::string file = compressed ? ogg : wav;
    return AssetCache<SoundClip>::Load(file, error, [&](std::string bytes, std::string& err) {
        return compressed ? FromOgg(name, std::move(bytes), file, err)
                          : FromWav(name, std::move(bytes), file, err);
    });
}
