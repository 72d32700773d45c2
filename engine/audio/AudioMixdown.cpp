/*
 * Renders voices offline into a 16-bit stereo WAV, paced by game time. Each start, stop or volume
 * change first mixes up to its own moment, so the frames before it still use the old state. The
 * count of frames written is the shared clock and only moves forward. Opening writes a header with
 * empty sizes; closing or destroying the object rewinds and writes the real ones.
 */
#include "engine/audio/AudioMixdown.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"

namespace {
constexpr uint32_t kHeaderBytes = 44;

// Writes the lowest byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// Negative times count as frame 0, which keeps the unsigned result from wrapping. Half a second
// gives frame 22050.
uint64_t FrameAt(double seconds) {
    return seconds > 0 ? static_cast<uint64_t>(std::llround(seconds * AudioMixdown::kRate)) : 0;
}

// Windowed-sinc interpolation, 8 zero crossings each side: it keeps the images of a
// 22050 Hz clip out of the band above 11 kHz, where a spectrogram of the mix would show them.
constexpr int kTaps = 8;
constexpr double kPi = 3.14159265358979323846;

// The window falls to 0 at kTaps, so the cut-off there leaves no step. At the centre sin(y)/y
// would be 0/0; its limit, 1, is used instead.
double Kernel(double x, double cutoff) {
    if (std::fabs(x) >= kTaps) return 0;
    double window = 0.5 + 0.5 * std::cos(kPi * x / kTaps);
    double y = kPi * x * cutoff;
    return cutoff * window * (y == 0 ? 1 : std::sin(y) / y);
}

// A clip's samples as stereo frames at the output rate (mono goes to both sides).
std::vector<float> ToOutputFrames(const SoundClip& clip) {
    std::vector<float> in = clip.Samples();
    int channels = clip.Channels();
    long frames = channels ? static_cast<long>(in.size() / channels) : 0;
    if (frames == 0) return {};
    // Input frames per output frame. A 22050 Hz clip gives step 0.5 and cutoff 0.9; an 88200 Hz
    // clip gives step 2 and cutoff 0.45, which removes what the lower output rate cannot hold.
    double step = static_cast<double>(clip.Rate()) / AudioMixdown::kRate;
    double cutoff = 0.9 * std::min(1.0, 1 / step);  // under both rates' Nyquist, with room
    // The last output frame never lies past the last input frame: 100 frames at step 0.5 give
    // floor(99 / 0.5) + 1 = 199.
    auto outFrames = static_cast<size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<float> out(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * step;
        long centre = static_cast<long>(std::floor(at));
        double sum[2] = {0, 0}, weights = 0;
        // Near the clip's ends the range is cut to frames that exist, so fewer weights add up
        // there; the division below makes up for it.
        for (long k = std::max(0L, centre - kTaps + 1); k <= std::min(frames - 1, centre + kTaps);
             ++k) {
            double w = Kernel(at - static_cast<double>(k), cutoff);
            weights += w;
            for (int c = 0; c < 2; ++c) sum[c] += w * in[k * channels + std::min(c, channels - 1)];
        }
        // Dividing by the weights keeps a steady level exactly where it was.
        for (int c = 0; c < 2; ++c) out[2 * i + c] = static_cast<float>(sum[c] / weights);
    }
    return out;
}
}  // namespace

AudioMixdown::~AudioMixdown() {
    if (!_file) return;
    WriteHeader();  // what was mixed stays a readable file
    std::fclose(_file);
}

bool AudioMixdown::Open(const std::string& file, std::string& error) {
    _file = std::fopen(file.c_str(), "wb");
    if (!_file) {
        error = "cannot write the audio file " + file;
        return false;
    }
    WriteHeader();  // sizes are filled in by Close
    return true;
}

// Each clip is resampled once per name. Voices keep pointers to the result, which stay valid
// because a map does not move its elements when others are added.
const std::vector<float>& AudioMixdown::FramesOf(const PlayRequest& r) {
    auto it = _frames.find(r.clip->Name());
    if (it == _frames.end()) it = _frames.emplace(r.clip->Name(), ToOutputFrames(*r.clip)).first;
    return it->second;
}

void AudioMixdown::MixUntil(double seconds) {
    uint64_t end = FrameAt(seconds);
    if (!_file || end <= _mixed) return;
    constexpr uint64_t kBlock = 4096;
    std::vector<float> mix;
    std::vector<int16_t> pcm;
    // Mixing in blocks bounds the memory when a long stretch of game time passes between two
    // changes.
    for (uint64_t from = _mixed; from < end; from += kBlock) {
        uint64_t n = std::min(kBlock, end - from);
        mix.assign(n * 2, 0.0f);
        for (auto it = _voices.begin(); it != _voices.end();) {
            const Voice& v = it->second;
            uint64_t length = v.frames->size() / 2;
            for (uint64_t i = 0; i < n; ++i) {
                // Unsigned, so it relies on no voice starting after `from`; Start ensures this by
                // mixing up to its moment first. With start 1000 and length 500, frame 1600 gives
                // 600: a one-shot has ended, a loop reads frame 100.
                uint64_t at = from + i - v.start;
                if (at >= length && !v.loop) break;
                at %= length;
                mix[2 * i] += (*v.frames)[2 * at] * v.volume;
                mix[2 * i + 1] += (*v.frames)[2 * at + 1] * v.volume;
            }
            // One-shots leave the map in the block that plays their last frame, so later blocks
            // don't visit them.
            bool over = length == 0 || (!v.loop && from + n - v.start >= length);
            it = over ? _voices.erase(it) : std::next(it);
        }
        pcm.resize(n * 2);
        for (uint64_t i = 0; i < n; ++i) {
            bool clipped = false;
            for (int c = 0; c < 2; ++c) {
                float s = mix[2 * i + c];
                clipped |= std::fabs(s) > 1.0f;
                pcm[2 * i + c] =
                    static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
            }
            // Counts a frame once even when both sides are cut.
            _clipped += clipped;
        }
        // WAV data is little-endian, as every machine the game builds for.
        if (std::fwrite(pcm.data(), sizeof(int16_t), pcm.size(), _file) != pcm.size())
            _failed = true;
    }
    _mixed = end;
}

void AudioMixdown::Start(VoiceId id, const PlayRequest& r, double seconds) {
    MixUntil(seconds);
    if (!r.clip) return;
    // The start is the frame just mixed up to. If `seconds` lies before that, the voice begins
    // there, since written frames are not changed.
    _voices[id] = Voice{&FramesOf(r), _mixed, r.volume, r.loop};
}

void AudioMixdown::Stop(VoiceId id, double seconds) {
    MixUntil(seconds);
    _voices.erase(id);
}

void AudioMixdown::SetVolume(VoiceId id, float volume, double seconds) {
    MixUntil(seconds);
    if (auto it = _voices.find(id); it != _voices.end()) it->second.volume = volume;
}

void AudioMixdown::WriteHeader() {
    // Four bytes a frame: two sides of 16 bits. The RIFF size adds the 36 header bytes that follow
    // its own field, so one second gives 176400 and 176436. Sizes past 32 bits stick at the
    // maximum instead of wrapping.
    uint64_t dataBytes = _mixed * 4;
    unsigned char h[kHeaderBytes];
    std::copy_n("RIFF", 4, h);
    PutU32(h + 4, static_cast<uint32_t>(std::min<uint64_t>(dataBytes + 36, UINT32_MAX)));
    std::copy_n("WAVEfmt ", 8, h + 8);
    PutU32(h + 16, 16);
    PutU16(h + 20, 1);  // PCM
    PutU16(h + 22, 2);
    PutU32(h + 24, kRate);
    PutU32(h + 28, kRate * 4);
    PutU16(h + 32, 4);
    PutU16(h + 34, 16);
    std::copy_n("data", 4, h + 36);
    PutU32(h + 40, static_cast<uint32_t>(std::min<uint64_t>(dataBytes, UINT32_MAX)));
    // After the first header the file position is byte 44, where the samples then go; a later call
    // overwrites only the header.
    std::rewind(_file);
    if (std::fwrite(h, 1, kHeaderBytes, _file) != kHeaderBytes) _failed = true;
}

bool AudioMixdown::Close(double seconds) {
    if (!_file) return false;
    MixUntil(seconds);
    WriteHeader();
    bool ok = !_failed && std::fclose(_file) == 0;
    _file = nullptr;
    return ok;
}
