#pragma once
/// What the audio view does with the sound messages, over six sources: short effects ("clips") go
/// to one of four clip sources, looping themes alternate between two ambience sources with a
/// cross-fade of FadeSpeed volume per frame. It knows the sources only as ISoundSource, so the
/// tests drive it with fakes and the view with the engine's audio sources.
///
/// A clip is loaded for every request and plays when its own load completes; nothing is cached
/// here. A theme stays "current" from its request until the theme is stopped, and requesting the
/// current theme again changes nothing. Theme operations share one cancellation source: a new theme
/// or a stop cancels the running fades where they are. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "services/audio/SoundMessages.h"

namespace Game::UI::Audio {

using Game::Services::Audio::SoundConfig;
using ClipPtr = std::shared_ptr<Engine::AudioClip>;

/// The role of each of the view's sources, in the order the view makes them.
enum class SoundBehaviourType : std::uint8_t {
    None = 0,
    AmbienceA = 1,
    AmbienceB = 2,
    ClipA = 3,
    ClipB = 4,
    ClipC = 5,
    ClipD = 6,
};

/// One audio source as the player drives it. Volumes are 0 to 1.
class ISoundSource {
public:
    virtual ~ISoundSource() = default;
    [[nodiscard]] virtual ClipPtr Clip() const = 0;
    virtual void SetClip(ClipPtr clip) = 0;
    virtual void SetLoop(bool loop) = 0;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    /// Also while the delay before a start runs.
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    /// Starts the source's clip from its beginning after `delay` seconds, stopping what it played.
    virtual void Play(float delay) = 0;
    virtual void Stop() = 0;
    /// Plays `clip` once over whatever the source plays, leaving its own clip as it is.
    virtual void PlayOneShot(const ClipPtr& clip, float volume) = 0;
};

/// Loads a sound by its resource path; null when the path holds no sound.
class IClipLoader {
public:
    virtual ~IClipLoader() = default;
    virtual Runtime::Task<ClipPtr> LoadClip(std::string path) = 0;
};

class SoundPlayer {
public:
    static constexpr float DefaultFadeSpeed = 0.003f;
    static constexpr std::size_t SourceCount = 6;

    /// `sources` in role order, AmbienceA first; the ambience sources are set to volume 0.
    SoundPlayer(std::array<ISoundSource*, SourceCount> sources, IClipLoader& loader,
                Runtime::FrameLoop& loop);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Volume change per frame during a fade.
    float FadeSpeed = DefaultFadeSpeed;

    void Handle(const Game::Services::Audio::OnSoundConfigPlay& message);
    void Handle(const Game::Services::Audio::OnUISoundStop& message);
    void Handle(const Game::Services::Audio::OnStopThemeSound& message);
    void Handle(const Game::Services::Audio::OnStopAllSounds& message);

    [[nodiscard]] ISoundSource& Source(SoundBehaviourType role) const;
    /// The theme requested last and not stopped since.
    [[nodiscard]] const std::optional<SoundConfig>& CurrentAmbience() const noexcept {
        return _currentAmbience;
    }

private:
    Runtime::Task<> PlayClip(SoundConfig row, float delay);
    Runtime::Task<> StopClip(SoundConfig row);
    void RequestTheme(const SoundConfig& row);
    void StopTheme();
    Runtime::Task<> PlayTheme(Runtime::CancellationToken token);
    Runtime::Task<> FadeOut(ISoundSource* source, Runtime::CancellationToken token);
    Runtime::Task<> FadeIn(ISoundSource* source, Runtime::CancellationToken token);

    [[nodiscard]] ISoundSource* ClipSourceHolding(const ClipPtr& clip) const;
    [[nodiscard]] ISoundSource* FreeClipSource() const;
    [[nodiscard]] ISoundSource* AnySourceHolding(const ClipPtr& clip) const;

    std::array<ISoundSource*, SourceCount> _sources;
    IClipLoader& _loader;
    Runtime::FrameLoop& _loop;
    // Loads that finish after the player is gone find this false and touch nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::optional<SoundConfig> _currentAmbience;
    std::optional<SoundConfig> _lastAmbience;
    // The loaded clips of those two rows, once their theme operation has loaded them: sources are
    // matched to themes by clip.
    ClipPtr _currentAmbienceClip;
    ClipPtr _lastAmbienceClip;
    float _currentAmbienceDefaultVolume = 0;
    ISoundSource* _loweringAudio = nullptr;
    ISoundSource* _activeAudio = nullptr;
    std::optional<Runtime::CancellationTokenSource> _ambienceTokenSource;
};

} // namespace Game::UI::Audio
