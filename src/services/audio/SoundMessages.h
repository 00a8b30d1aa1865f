#pragma once
/// What the audio handler asks the audio view to play and stop. Only AudioHandler publishes them
/// and only the audio view hears them; all are values on main-scene brokers.
#include "config/MetaGameRecords.h"

#include <cstdint>

namespace Game::Services::Audio {

using Game::Configs::Audio::SoundConfig;

/// How a sound is played: an effect on one of the clip sources, or a looping theme cross-faded
/// between the two ambience sources.
enum class SoundType : std::uint8_t {
    Clip = 0,
    Ambience = 1,
};

/// Play the row's clip (after `Delay` seconds, for an effect) or switch to the row's theme.
struct OnSoundConfigPlay {
    SoundConfig Config;
    SoundType Type = SoundType::Clip;
    float Delay = 0;
};

/// Stop the effect of this row.
struct OnUISoundStop {
    SoundConfig Config;
};

/// Stop the theme where its fades are.
struct OnStopThemeSound {};

/// Stop every effect that is playing; the theme plays on.
struct OnStopAllSounds {};

} // namespace Game::Services::Audio
