/*
 * Puts one SDL_mixer device behind a process-wide current system, which caches sounds by path, and
 * plays them from sources on scene objects. A source's sound goes from Play, through an optional
 * delay that Update counts down, to StartChannel, which takes whichever channel the mixer has
 * free. The mixer gives a channel out again once its sound has ended, so a remembered channel
 * number alone does not prove that the sound on it is still the source's own.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/scene/World.h"
#include "runtime/Log.h"

namespace Engine {

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

AudioSystem::AudioSystem(bool enabled) {
    // Set before the early returns, so that sources find a system even when it is silent.
    _current = this;
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(48000, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Runtime::Log::Message(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // With all 32 channels busy, Mix_PlayChannel(-1, ...) returns -1 and the new sound is not
    // played.
    Mix_AllocateChannels(32);
    _open = true;
}

AudioSystem::~AudioSystem() {
    // The cache goes first because chunks are to be freed while the mixer is still open.
    _clips.clear();
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A system created after this one may have taken its place, and then stays current.
    if (_current == this) _current = nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::Load(const std::string& path) {
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (_open) {
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()))
            clip = std::make_shared<AudioClip>(chunk, path);
        else
            Runtime::Log::Warning("Cannot read the sound " + path);
    } else {
        clip = std::make_shared<AudioClip>(nullptr, path); // silent stand-in: sources still keep time
    }
    // A failed load is stored as null too, so a bad path is read and logged once, not at each
    // request.
    _clips[path] = clip;
    return clip;
}

void AudioSystem::SetMasterVolume(float volume) {
    _master = std::clamp(volume, 0.0f, 1.0f);
    if (_open) Mix_MasterVolume(static_cast<int>(_master * MIX_MAX_VOLUME));
}

void AudioSystem::PauseAll(bool paused) {
    if (!_open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
    if (!_open || !clip.Native()) return -1;
    const int channel = Mix_PlayChannel(-1, clip.Native(), 0);
    // A channel keeps the volume of its previous sound, so it is set for each new one.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return channel;
}

void AudioSource::Awake() {
    if (PlayOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    _paused = false;
    if (Delay > 0)
        _waiting = Delay;
    else
        StartChannel();
}

void AudioSource::StartChannel() {
    // Cleared before the early return as well, or Update would try again every frame.
    _waiting = -1;
    AudioSystem* system = AudioSystem::Current();
    if (!Clip || !system || system->Silent() || !Clip->Native()) return;
    _channel = Mix_PlayChannel(-1, Clip->Native(), Loop ? -1 : 0);
    if (_channel >= 0)
        Mix_Volume(_channel, static_cast<int>(std::clamp(Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSource::Stop() {
    _waiting = -1;
    AudioSystem* system = AudioSystem::Current();
    // Comparing the chunk keeps this from cutting off a different clip that has since been given
    // the channel.
    if (_channel >= 0 && system && !system->Silent() && Clip && Mix_GetChunk(_channel) == Clip->Native())
        Mix_HaltChannel(_channel);
    _channel = -1;
}

void AudioSource::Pause() {
    _paused = true;
    if (_channel >= 0 && AudioSystem::Current() && !AudioSystem::Current()->Silent()) Mix_Pause(_channel);
}

void AudioSource::Resume() {
    _paused = false;
    if (_channel >= 0 && AudioSystem::Current() && !AudioSystem::Current()->Silent()) Mix_Resume(_channel);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    // The channel is not remembered, so Stop, Pause and SetVolume leave a running one-shot alone.
    if (clip && AudioSystem::Current()) AudioSystem::Current()->PlayOneShot(*clip, Volume * volumeScale);
}

bool AudioSource::IsPlaying() const {
    // A source still in its delay counts as playing, though it has no channel yet.
    if (_waiting >= 0) return true;
    AudioSystem* system = AudioSystem::Current();
    return _channel >= 0 && system && !system->Silent() && Clip && Mix_Playing(_channel) &&
           Mix_GetChunk(_channel) == Clip->Native();
}

void AudioSource::SetVolume(float volume) {
    Volume = volume;
    if (_channel >= 0 && AudioSystem::Current() && !AudioSystem::Current()->Silent())
        Mix_Volume(_channel, static_cast<int>(std::clamp(Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSource::Update() {
    // Pausing freezes the delay as well. A Delay of 0.5 with frames of 0.2 leaves 0.3, 0.1, then
    // -0.1, so the sound starts on the third update.
    if (_waiting < 0 || _paused) return;
    _waiting -= GetWorld().Time().UnscaledDelta;
    if (_waiting <= 0) StartChannel();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
