/*
 * Plays sounds through SDL_mixer, either decoded whole onto a channel or streamed through the
 * single music player. Start tries streaming first and falls back to a channel. Both paths return
 * an id with the slot in the low 8 bits and that slot's start count above, and the other calls
 * check the count before touching anything. Decoded data is cached by clip name until the device
 * is closed or reopened.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundClip.h"
#include "engine/platform/Trace.h"

namespace {
// Clamping matters below 0 too, because SDL_mixer takes a negative volume as a query and changes
// nothing. 0.5 becomes 64 of 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // SDL counts subsystem starts, so a failed open gives back its own; after a successful one
        // the destructor does.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    FreeDecoded();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Everything is halted before its data is freed, because the mixer may still be reading it.
// Emptying the maps makes the next use decode again.
void MixerAudioDevice::FreeDecoded() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
    for (auto& [name, song] : _songs) Mix_FreeMusic(song.music);
    _chunks.clear();
    _songs.clear();
}

void MixerAudioDevice::Reopen() {
    struct Loop {
        int channel;
        const SoundClip* clip;
        int volume;
    };
    std::vector<Loop> loops;
    // What is playing must be noted before FreeDecoded, which halts every channel and the song.
    // The playing test skips loops that were stopped, whose clip stays in _loops.
    for (int ch = 0; ch < kChannels; ++ch)
        if (_loops[ch] && Mix_Playing(ch)) loops.push_back({ch, _loops[ch], Mix_Volume(ch, -1)});
    const SoundClip* song = Mix_PlayingMusic() ? _song : nullptr;
    double at = song ? Mix_GetMusicPosition(MusicFor(*song)) : 0;
    // Decoded sounds are in the lost device's format: decode them again for the new one.
    FreeDecoded();
    Mix_CloseAudio();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(std::string("audio: the sound device is gone and no other opens (") + Mix_GetError() +
            "); the game goes on without sound");
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mute(_muted);
    // The same channels, so that the speakers' voice ids stay valid.
    for (const Loop& loop : loops) {
        Mix_Chunk* chunk = ChunkFor(*loop.clip);
        if (chunk && Mix_PlayChannel(loop.channel, chunk, -1) >= 0)
            Mix_Volume(loop.channel, loop.volume);
    }
    // A position of 0 or less, which SDL_mixer also reports when it cannot tell, skips the seek
    // and the song starts over.
    if (Mix_Music* music = song ? MusicFor(*song) : nullptr;
        music && Mix_PlayMusic(music, _songLoops ? -1 : 1) == 0 && at > 0)
        Mix_SetMusicPosition(at);
    Log("audio: the sound device was lost; the default device plays on");
}

void MixerAudioDevice::Mute(bool muted) {
    _muted = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    // The master volume covers the channels but not the music, which needs its own call.
    ApplyMusicVolume();
}

void MixerAudioDevice::ApplyMusicVolume() {
    Mix_VolumeMusic(_muted ? 0 : _musicVolume);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const SoundClip& clip) {
    auto it = _chunks.find(clip.Name());
    if (it != _chunks.end()) return it->second;
    const std::string& b = clip.Bytes();
    // The final 1 lets the mixer close the reader, on failure as well.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
    if (!chunk) Log(clip.File() + ": the mixer cannot decode it: " + Mix_GetError());
    _chunks[clip.Name()] = chunk;  // a failed decode is reported once
    return chunk;
}

_Mix_Music* MixerAudioDevice::MusicFor(const SoundClip& clip) {
    // The entry is made before loading, so a clip that fails keeps its null and is neither retried
    // nor logged again. The bytes are copied into the entry first because the stream reads from
    // that copy.
    auto [it, added] = _songs.try_emplace(clip.Name());
    Song& song = it->second;
    if (!added) return song.music;
    song.bytes = clip.Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(song.bytes.data(), static_cast<int>(song.bytes.size()));
    song.music = Mix_LoadMUS_RW(rw, 1);
    if (!song.music) Log(clip.File() + ": the mixer cannot stream it: " + Mix_GetError());
    return song.music;
}

VoiceId MixerAudioDevice::Stream(const PlayRequest& r) {
    // Returning 0 sends the clip to a channel instead. A 25-second clip streams when the player is
    // free and is decoded whole when another song is on.
    if (r.clip->Length() <= kStreamSeconds || Mix_PlayingMusic()) return 0;
    Mix_Music* music = MusicFor(*r.clip);
    if (!music) return 0;
    _musicVolume = MixVolume(r.volume);
    ApplyMusicVolume();  // before the first buffer mixes
    if (Mix_PlayMusic(music, r.loop ? -1 : 1) != 0) return 0;
    _song = r.clip;
    _songLoops = r.loop;
    // The first streamed song gets (1 << 8) | 32 = 288.
    uint32_t serial = ++_serial[kMusicSlot];
    return (static_cast<VoiceId>(serial) << 8) | static_cast<VoiceId>(kMusicSlot);
}

VoiceId MixerAudioDevice::Start(const PlayRequest& r) {
    if (!r.clip) return 0;
    if (VoiceId streamed = Stream(r)) return streamed;
    Mix_Chunk* chunk = ChunkFor(*r.clip);
    if (!chunk) return 0;
    // Locked so that the first buffer already mixes at the right volume.
    SDL_LockAudio();
    int ch = Mix_PlayChannel(-1, chunk, r.loop ? -1 : 0);
    if (ch >= 0) Mix_Volume(ch, MixVolume(r.volume));
    SDL_UnlockAudio();
    if (ch < 0 || ch >= kChannels) {
        Log("audio: no free channel for " + r.clip->Name());
        return 0;
    }
    // One-shots clear the slot, or Reopen would revive an earlier loop of this channel in their
    // place.
    _loops[ch] = r.loop ? r.clip : nullptr;
    uint32_t serial = ++_serial[ch];
    return (static_cast<VoiceId>(serial) << 8) | static_cast<VoiceId>(ch);
}

// Channel 3's first sound has id (1 << 8) | 3 = 259. Once a second sound starts there the count is
// 2, so 259 gives -1 and cannot affect the newcomer. The music slot, 32, is rejected by the range
// test.
int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    int ch = static_cast<int>(voice & 0xff);
    if (ch >= kChannels || _serial[ch] != (voice >> 8)) return -1;
    return Mix_Playing(ch) ? ch : -1;
}

bool MixerAudioDevice::IsStream(VoiceId voice) const {
    return voice != 0 && (voice & 0xff) == kMusicSlot && _serial[kMusicSlot] == (voice >> 8) &&
           Mix_PlayingMusic();
}

// At most one of the two tests matches, as the music slot is not a channel number.
void MixerAudioDevice::Stop(VoiceId voice) {
    if (IsStream(voice)) Mix_HaltMusic();
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    return IsStream(voice) || ChannelOf(voice) >= 0;
}

void MixerAudioDevice::Suspend(bool suspended) {
    if (suspended) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

// The song's volume is stored even while muted, so unmuting brings back the latest one.
void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (IsStream(voice)) {
        _musicVolume = MixVolume(volume);
        ApplyMusicVolume();
    }
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}
