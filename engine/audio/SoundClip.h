#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound asset: the bytes of content/sounds/NAME.wav (or NAME.ogg, which the web build
// ships) with what its header says. Runs without a mixer keep it too, so that the
// recording device knows every clip's length.
class SoundClip {
public:
    static const char* Kind() { return "sound"; }
    // Cached by name; fills `error` and returns null when the file is missing or not a PCM
    // WAV or Ogg Vorbis file.
    static std::shared_ptr<const SoundClip> LoadAsset(const std::string& name, std::string& error);
    // Reads WAV bytes; `file` names the source in errors.
    static std::shared_ptr<const SoundClip> FromWav(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error);
    // Reads the headers of Ogg Vorbis bytes (the mixer decodes them).
    static std::shared_ptr<const SoundClip> FromOgg(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error);

    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }
    const std::string& Bytes() const { return _bytes; }
    float Length() const { return _length; }  // seconds
    int Rate() const { return _rate; }
    int Channels() const { return _channels; }
    // The samples of a PCM clip, interleaved, from -1 to 1; empty for a compressed one.
    std::vector<float> Samples() const;

private:
    static std::shared_ptr<SoundClip> Make(const std::string& name, std::string bytes,
                                           const std::string& file, int rate, int channels,
                                           uint64_t frames);
    std::string _name;
    std::string _file;
    std::string _bytes;
    float _length = 0;
    int _rate = 0;
    int _channels = 0;
    int _bits = 0;  // 0: compressed
    size_t _dataAt = 0;
    size_t _dataBytes = 0;
};
