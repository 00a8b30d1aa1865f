#pragma once
/// Sound on SDL2_mixer. Where there is no audio device the system is silent: sources play
/// nothing and say nothing, after one line in the log. A source is a component on a scene object;
/// its sound stops when the object goes.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

struct Mix_Chunk;

namespace Engine {

/// A decoded sound (WAV or OGG), shared by the sources that play it.
class AudioClip {
public:
    explicit AudioClip(Mix_Chunk* chunk, std::string name) : _chunk(chunk), _name(std::move(name)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    [[nodiscard]] Mix_Chunk* Native() const noexcept { return _chunk; }
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }

private:
    Mix_Chunk* _chunk;
    std::string _name;
};

class AudioSystem {
public:
    /// Opens the device; `enabled` false (tests, the play driver) opens none.
    explicit AudioSystem(bool enabled);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] bool Silent() const noexcept { return !_open; }
    /// Loads a clip by its path under `root`; null (logged once) when it cannot be read.
    std::shared_ptr<AudioClip> Load(const std::string& path);
    /// The whole game's volume, 0..1.
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const noexcept { return _master; }
    /// Pauses or resumes every channel (the application's pause).
    void PauseAll(bool paused);
    /// Plays `clip` once on a free channel; -1 when silent or all channels are busy.
    int PlayOneShot(const AudioClip& clip, float volume);

    static AudioSystem* Current() noexcept { return _current; }

private:
    bool _open = false;
    float _master = 1;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    inline static AudioSystem* _current = nullptr;
};

/// Plays a clip at its object: volume, loop, a delay before it starts, pause and one-shots.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1;
    bool Loop = false;
    bool PlayOnAwake = false;
    /// Seconds between Play and the sound (unscaled time).
    float Delay = 0;

    [[nodiscard]] std::string_view TypeName() const override { return "AudioSource"; }
    void Play();
    void Stop();
    void Pause();
    void Resume();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    [[nodiscard]] bool IsPlaying() const;
    void SetVolume(float volume);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartChannel();
    int _channel = -1;
    float _waiting = -1; // seconds left of the delay; negative: not waiting
    bool _paused = false;
};

} // namespace Engine
