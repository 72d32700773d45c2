#pragma once
#include <memory>
#include <string>

// A sound asset: the bytes of content/sounds/NAME.wav with what its header says. Runs
// without a mixer keep it too, so that the recording device knows every clip's length.
class SoundClip {
public:
    static const char* Kind() { return "sound"; }
    // Cached by name; fills `error` and returns null when the file is missing or not a PCM WAV.
    static std::shared_ptr<const SoundClip> LoadAsset(const std::string& name, std::string& error);
    // Reads WAV bytes; `file` names the source in errors.
    static std::shared_ptr<const SoundClip> FromWav(const std::string& name, std::string bytes,
                                                    const std::string& file, std::string& error);

    const std::string& Name() const { return _name; }
    const std::string& Bytes() const { return _bytes; }
    float Length() const { return _length; }  // seconds
    int Rate() const { return _rate; }
    int Channels() const { return _channels; }

private:
    std::string _name;
    std::string _bytes;
    float _length = 0;
    int _rate = 0;
    int _channels = 0;
};
