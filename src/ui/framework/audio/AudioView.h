#pragma once
/// The main scene's speaker: when it wakes it adds its six audio sources (two for themes, four for
/// effects), subscribes to the audio handler's four messages and starts the home theme. Sounds load
/// through the engine's asset loader; a path that holds no sound plays nothing. With no audio
/// device the engine's sources are silent and the view works on unchanged.
#include <array>
#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "runtime/MessageBroker.h"
#include "services/audio/AudioHandler.h"
#include "ui/framework/audio/SoundPlayer.h"

namespace Game::UI::Audio {

/// An engine audio source as the player's ISoundSource; does nothing once its object is gone.
class EngineSoundSource final : public ISoundSource {
public:
    explicit EngineSoundSource(Engine::AudioSource& source) : _source(&source) {}
    [[nodiscard]] ClipPtr Clip() const override;
    void SetClip(ClipPtr clip) override;
    void SetLoop(bool loop) override;
    [[nodiscard]] float Volume() const override;
    void SetVolume(float volume) override;
    [[nodiscard]] bool IsPlaying() const override;
    void Play(float delay) override;
    void Stop() override;
    void PlayOneShot(const ClipPtr& clip, float volume) override;

private:
    Engine::Ref<Engine::AudioSource> _source;
};

class AudioView final : public Engine::Component {
public:
    AudioView();
    ~AudioView() override;
    AudioView(const AudioView&) = delete;
    AudioView& operator=(const AudioView&) = delete;
    [[nodiscard]] std::string_view TypeName() const override { return "AudioView"; }

    void Construct(Game::Services::Audio::AudioHandler& audioHandler,
                   Runtime::ISubscriber<Game::Services::Audio::OnSoundConfigPlay>& onSoundConfigPlay,
                   Runtime::ISubscriber<Game::Services::Audio::OnUISoundStop>& onUISoundStop,
                   Runtime::ISubscriber<Game::Services::Audio::OnStopThemeSound>& onStopThemeSound,
                   Runtime::ISubscriber<Game::Services::Audio::OnStopAllSounds>& onStopAllSounds,
                   Runtime::FrameLoop& loop, Engine::AssetLoader& loader);

    /// Volume change per frame during a theme's fade (the scene field `fadeSpeed`).
    float FadeSpeed = SoundPlayer::DefaultFadeSpeed;

    /// Null before the view has woken.
    [[nodiscard]] SoundPlayer* Player() const noexcept { return _player.get(); }

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    class ClipLoader;

    Game::Services::Audio::AudioHandler* _audioHandler = nullptr;
    Runtime::ISubscriber<Game::Services::Audio::OnSoundConfigPlay>* _onSoundConfigPlay = nullptr;
    Runtime::ISubscriber<Game::Services::Audio::OnUISoundStop>* _onUISoundStop = nullptr;
    Runtime::ISubscriber<Game::Services::Audio::OnStopThemeSound>* _onStopThemeSound = nullptr;
    Runtime::ISubscriber<Game::Services::Audio::OnStopAllSounds>* _onStopAllSounds = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    std::unique_ptr<ClipLoader> _clipLoader;
    std::vector<std::unique_ptr<EngineSoundSource>> _sources;
    std::unique_ptr<SoundPlayer> _player;
    std::vector<Runtime::Subscription> _subscriptions;
};

} // namespace Game::UI::Audio
