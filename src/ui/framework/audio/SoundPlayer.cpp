/*
 * Turns sound messages into calls on six sources. An effect is loaded and then given to a clip
 * source chosen by what each holds and whether it plays. A theme goes through RequestTheme, which
 * replaces the cancellation source, and PlayTheme, which starts it from silence or cross-fades it
 * with the one still playing. Sources are recognised by the clip object they hold, so a clip left
 * on a source after it ends still counts. After a load, tasks look at the _alive flag before
 * touching members; fades end through their token.
 */
#include "ui/framework/audio/SoundPlayer.h"

#include <algorithm>

namespace Game::UI::Audio {

namespace {

using Game::Services::Audio::SoundType;

// AmbienceA (1) becomes index 0 and ClipA (3) index 2. None would wrap round to the largest
// size_t, which the at() in Source rejects by throwing.
constexpr std::size_t Index(SoundBehaviourType role) { return static_cast<std::size_t>(role) - 1; }
constexpr std::size_t FirstClip = Index(SoundBehaviourType::ClipA);

/// Sets the clip, its loop flag and volume from the row and starts it after `delay`; nothing
/// without a source.
void Launch(ISoundSource* source, const ClipPtr& clip, const SoundConfig& row, float delay) {
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(row.Repeat);
    source->SetVolume(row.Volume);
    source->Play(delay);
}

} // namespace

SoundPlayer::SoundPlayer(std::array<ISoundSource*, SourceCount> sources, IClipLoader& loader,
                         Runtime::FrameLoop& loop)
    : _sources(sources), _loader(loader), _loop(loop) {
    Source(SoundBehaviourType::AmbienceA).SetVolume(0);
    Source(SoundBehaviourType::AmbienceB).SetVolume(0);
}

SoundPlayer::~SoundPlayer() {
    *_alive = false;
    // The fades do not look at _alive; cancelling their token is what keeps them from going on
    // with a destroyed player.
    if (_ambienceTokenSource) _ambienceTokenSource->Cancel();
}

ISoundSource& SoundPlayer::Source(SoundBehaviourType role) const { return *_sources.at(Index(role)); }

void SoundPlayer::Handle(const Game::Services::Audio::OnSoundConfigPlay& message) {
    switch (message.Type) {
    case SoundType::Clip:
        Runtime::Forget(PlayClip(message.Config, message.Delay));
        break;
    case SoundType::Ambience:
        RequestTheme(message.Config);
        break;
    }
}

void SoundPlayer::Handle(const Game::Services::Audio::OnUISoundStop& message) {
    Runtime::Forget(StopClip(message.Config));
}

void SoundPlayer::Handle(const Game::Services::Audio::OnStopThemeSound& /*message*/) { StopTheme(); }

void SoundPlayer::Handle(const Game::Services::Audio::OnStopAllSounds& /*message*/) {
    // Covers the clip sources alone; themes play on. The clips stay set, so a later request for
    // one finds its source again.
    for (std::size_t i = FirstClip; i < SourceCount; ++i)
        if (_sources[i]->IsPlaying()) _sources[i]->Stop();
}

ISoundSource* SoundPlayer::ClipSourceHolding(const ClipPtr& clip) const {
    for (std::size_t i = FirstClip; i < SourceCount; ++i)
        if (_sources[i]->Clip() == clip) return _sources[i];
    return nullptr;
}

// A source whose clip has ended keeps that clip but counts as free. The first free one in role
// order is taken.
ISoundSource* SoundPlayer::FreeClipSource() const {
    for (std::size_t i = FirstClip; i < SourceCount; ++i)
        if (!_sources[i]->Clip() || !_sources[i]->IsPlaying()) return _sources[i];
    return nullptr;
}

ISoundSource* SoundPlayer::AnySourceHolding(const ClipPtr& clip) const {
    if (!clip) return nullptr;
    for (ISoundSource* source : _sources)
        if (source->Clip() == clip) return source;
    return nullptr;
}

// The row is taken by value because the task may go on after the message that carried it is gone.
Runtime::Task<> SoundPlayer::PlayClip(SoundConfig row, float delay) {
    const std::shared_ptr<bool> alive = _alive;
    const ClipPtr clip = co_await _loader.LoadClip(row.Path);
    if (!*alive || !clip) co_return;
    if (row.OverrideSound) {
        // An effect that restarts itself: on the source that has it, even while it plays.
        ISoundSource* source = ClipSourceHolding(clip);
        Launch(source ? source : FreeClipSource(), clip, row, delay);
    } else if (row.Multiple) {
        Source(SoundBehaviourType::ClipA).PlayOneShot(clip, row.Volume);
    } else if (ISoundSource* holder = ClipSourceHolding(clip)) {
        if (!holder->IsPlaying()) Launch(holder, clip, row, delay);
    } else {
        Launch(FreeClipSource(), clip, row, delay); // dropped when all four are busy
    }
}

Runtime::Task<> SoundPlayer::StopClip(SoundConfig row) {
    const std::shared_ptr<bool> alive = _alive;
    const ClipPtr clip = co_await _loader.LoadClip(row.Path);
    if (!*alive || !clip) co_return;
    if (ISoundSource* source = ClipSourceHolding(clip)) source->Stop();
}

void SoundPlayer::RequestTheme(const SoundConfig& row) {
    const bool same = _currentAmbience && _currentAmbience->SoundType == row.SoundType;
    _lastAmbience = _currentAmbience;
    _lastAmbienceClip = _currentAmbienceClip;
    _currentAmbience = row;
    // Taken over even for the theme already current: a fade-in still running reads it every frame
    // and heads for the new volume.
    _currentAmbienceDefaultVolume = row.Volume;
    if (same) return; // the running theme goes on, fades and all
    _currentAmbienceClip = nullptr;
    if (_ambienceTokenSource) _ambienceTokenSource->Cancel();
    _ambienceTokenSource.emplace();
    Runtime::Forget(PlayTheme(_ambienceTokenSource->Token()));
}

void SoundPlayer::StopTheme() {
    // Cancelled first, so that no fade raises a source again and a theme still loading gives up
    // when its clip arrives.
    if (_ambienceTokenSource) _ambienceTokenSource->Cancel();
    _ambienceTokenSource.reset();
    for (const SoundBehaviourType role : {SoundBehaviourType::AmbienceA, SoundBehaviourType::AmbienceB}) {
        ISoundSource& source = Source(role);
        if (!source.IsPlaying()) continue;
        source.Stop();
        source.SetClip(nullptr);
    }
    _currentAmbience.reset();
    _lastAmbience.reset();
    _currentAmbienceClip = nullptr;
    _lastAmbienceClip = nullptr;
    _loweringAudio = nullptr;
    _activeAudio = nullptr;
}

Runtime::Task<> SoundPlayer::PlayTheme(Runtime::CancellationToken token) {
    const std::shared_ptr<bool> alive = _alive;
    if (!_currentAmbience) co_return;
    const ClipPtr clip = co_await _loader.LoadClip(_currentAmbience->Path);
    // The order matters: _alive is tested before the member _currentAmbience is read. The token
    // shows whether another theme or a stop came during the load.
    if (!*alive || token.IsCancellationRequested() || !clip || !_currentAmbience) co_return;
    _currentAmbienceClip = clip;
    const bool repeat = _currentAmbience->Repeat;
    ISoundSource& a = Source(SoundBehaviourType::AmbienceA);
    ISoundSource& b = Source(SoundBehaviourType::AmbienceB);

    if (a.IsPlaying() || b.IsPlaying()) {
        // A cross-fade: the new theme goes to a free ambience source, the last one fades out.
        ISoundSource* target = !b.Clip()   ? &b
                               : !a.Clip() ? &a
                                           : (_lastAmbienceClip && a.Clip() == _lastAmbienceClip ? &b : &a);
        // With theme 1 on AmbienceA, theme 2 goes to AmbienceB. Once the fade-out has cleared A,
        // theme 3 goes there. When both still hold clips, the source with the last theme's clip is
        // spared.
        target->SetClip(clip);
        target->SetLoop(repeat);
        _activeAudio = target;
        ISoundSource* lowering = nullptr;
        if (_lastAmbience) {
            lowering = AnySourceHolding(_lastAmbienceClip);
            if (!lowering) lowering = &a;
        }
        // Never lower the source that is coming up: it would fade out what it just took over.
        _loweringAudio = lowering == target ? nullptr : lowering;
        if (_loweringAudio && _activeAudio) {
            Runtime::Forget(FadeOut(_loweringAudio, token));
            Runtime::Forget(FadeIn(_activeAudio, token));
        }
        co_return;
    }

    ISoundSource* source = AnySourceHolding(clip);
    if (!source) source = &a;
    source->SetClip(clip);
    source->SetLoop(repeat);
    source->SetVolume(0);
    source->Play(0);
    _activeAudio = source;
    while (source->Volume() < _currentAmbienceDefaultVolume) {
        // The min stops the last step at the goal. From 0 to 0.5 at 0.003 a frame takes 167 steps:
        // 166 give 0.498 and the last is cut from 0.501 to 0.5.
        source->SetVolume(std::min(source->Volume() + FadeSpeed, _currentAmbienceDefaultVolume));
        co_await _loop.NextFrame(Runtime::Phase::Update, token);
    }
}

Runtime::Task<> SoundPlayer::FadeOut(ISoundSource* source, Runtime::CancellationToken token) {
    while (source->Volume() > 0) {
        source->SetVolume(std::max(source->Volume() - FadeSpeed, 0.0f));
        co_await _loop.NextFrame(Runtime::Phase::Update, token);
    }
    // Reached only at volume 0; a cancelled fade ends at the wait above and leaves the clip and
    // volume as they are. Clearing the clip marks the source as free for the next theme.
    source->Stop();
    source->SetClip(nullptr);
}

Runtime::Task<> SoundPlayer::FadeIn(ISoundSource* source, Runtime::CancellationToken token) {
    // A source already playing keeps its place and volume and rises from there.
    if (!source->IsPlaying()) {
        source->SetVolume(0);
        source->Play(0);
    }
    while (source->Volume() < _currentAmbienceDefaultVolume) {
        source->SetVolume(std::min(source->Volume() + FadeSpeed, _currentAmbienceDefaultVolume));
        co_await _loop.NextFrame(Runtime::Phase::Update, token);
    }
}

} // namespace Game::UI::Audio
