/*
 * Ties SoundPlayer, which decides what is heard and on which source, to the engine's audio
 * sources, asset loader and messages. Construct must run before Awake: it stores the services, and
 * Awake builds the sources and the player from them. From then on each message goes straight to
 * the player, which loads through ClipLoader and plays through the EngineSoundSource objects.
 */
#include "ui/framework/audio/AudioView.h"

#include <stdexcept>

#include "runtime/Log.h"

namespace Game::UI::Audio {

namespace Messages = Game::Services::Audio;

// ---- the engine's source

ClipPtr EngineSoundSource::Clip() const { return _source ? _source->Clip : nullptr; }
void EngineSoundSource::SetClip(ClipPtr clip) {
    if (_source) _source->Clip = std::move(clip);
}
void EngineSoundSource::SetLoop(bool loop) {
    if (_source) _source->Loop = loop;
}
float EngineSoundSource::Volume() const { return _source ? _source->Volume : 0; }
void EngineSoundSource::SetVolume(float volume) {
    if (_source) _source->SetVolume(volume);
}
bool EngineSoundSource::IsPlaying() const { return _source && _source->IsPlaying(); }
void EngineSoundSource::Play(float delay) {
    if (!_source) return;
    // Written on every start, so a delay of 0 also clears the one an earlier start left behind.
    _source->Delay = delay;
    _source->Play();
}
void EngineSoundSource::Stop() {
    if (_source) _source->Stop();
}
void EngineSoundSource::PlayOneShot(const ClipPtr& clip, float volume) {
    if (_source) _source->PlayOneShot(clip, volume);
}

// ---- the view

/// Sounds through the asset loader; a sound that cannot be read is logged and plays as none.
class AudioView::ClipLoader final : public IClipLoader {
public:
    explicit ClipLoader(Engine::AssetLoader& loader) : _loader(loader) {}
    Runtime::Task<ClipPtr> LoadClip(std::string path) override {
        std::string failure;
        try {
            co_return co_await _loader.LoadClipAsync(path);
        } catch (const Runtime::OperationCanceled&) {
            // Passed on, so that a cancelled load is not logged as a missing sound.
            throw;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        Runtime::Log::Warning("No sound at " + path + ": " + failure);
        co_return nullptr;
    }

private:
    Engine::AssetLoader& _loader;
};

AudioView::AudioView() = default;
// Defaulted here, where ClipLoader is complete, because its unique_ptr must be able to delete it.
// Members go in reverse order of declaration: subscriptions, player, sources, then the clip
// loader, so the player is gone before what it refers to.
AudioView::~AudioView() = default;

void AudioView::Construct(Messages::AudioHandler& audioHandler,
                          Runtime::ISubscriber<Messages::OnSoundConfigPlay>& onSoundConfigPlay,
                          Runtime::ISubscriber<Messages::OnUISoundStop>& onUISoundStop,
                          Runtime::ISubscriber<Messages::OnStopThemeSound>& onStopThemeSound,
                          Runtime::ISubscriber<Messages::OnStopAllSounds>& onStopAllSounds,
                          Runtime::FrameLoop& loop, Engine::AssetLoader& loader) {
    _audioHandler = &audioHandler;
    _onSoundConfigPlay = &onSoundConfigPlay;
    _onUISoundStop = &onUISoundStop;
    _onStopThemeSound = &onStopThemeSound;
    _onStopAllSounds = &onStopAllSounds;
    _loop = &loop;
    _clipLoader = std::make_unique<ClipLoader>(loader);
}

void AudioView::Awake() {
    // Construct sets all its pointers together, so these three checks also cover the four
    // subscribers used below.
    if (!_audioHandler || !_loop || !_clipLoader)
        throw std::logic_error("AudioView woke without its services: it is built by the main scene's scope");
    std::array<ISoundSource*, SoundPlayer::SourceCount> roles{};
    // The order gives the roles: index 0 is AmbienceA, 1 AmbienceB, and 2 to 5 the clip sources.
    // Each source is allocated on its own, so its address holds while the vector grows.
    for (ISoundSource*& role : roles) {
        _sources.push_back(std::make_unique<EngineSoundSource>(Owner().AddComponent<Engine::AudioSource>()));
        role = _sources.back().get();
    }
    _player = std::make_unique<SoundPlayer>(roles, *_clipLoader, *_loop);
    // Copied once, ahead of the first theme; a later change of the view's field does not reach the
    // player.
    _player->FadeSpeed = FadeSpeed;
    SoundPlayer& player = *_player;
    _subscriptions.push_back(
        _onSoundConfigPlay->Subscribe([&player](const Messages::OnSoundConfigPlay& m) { player.Handle(m); }));
    _subscriptions.push_back(
        _onUISoundStop->Subscribe([&player](const Messages::OnUISoundStop& m) { player.Handle(m); }));
    _subscriptions.push_back(
        _onStopThemeSound->Subscribe([&player](const Messages::OnStopThemeSound& m) { player.Handle(m); }));
    _subscriptions.push_back(
        _onStopAllSounds->Subscribe([&player](const Messages::OnStopAllSounds& m) { player.Handle(m); }));
    // Comes after the subscriptions, so that a message it sends finds the player listening.
    _audioHandler->StartTheme();
}

void AudioView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AudioView>(
        "AudioView", [](Engine::FieldList<AudioView>& f) { f.Add("fadeSpeed", &AudioView::FadeSpeed); });
}

} // namespace Game::UI::Audio
