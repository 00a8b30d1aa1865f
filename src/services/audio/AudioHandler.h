#pragma once
/// Every sound of the game is asked for here, by its sound-type name ("Click", "HomeTheme"). The
/// handler applies the player's two switches (SettingData::Sound for effects, Music for themes),
/// looks the name up in the sound table and publishes a message for the audio view. A name without
/// a row, or a request while its switch is off, does nothing and reports nothing.
///
/// The switches live in the live record, so a change is saved with the next save.
#include "runtime/Container.h"
#include "runtime/MessageBroker.h"
#include "services/audio/SoundMessages.h"
#include "services/config/GameConfigService.h"

#include <string_view>

namespace Game::Services::PlayerData {
class PlayerDataStore;
}

namespace Game::Services::Audio {

class AudioHandler final : public Runtime::IInitializable {
public:
    static constexpr std::string_view HomeTheme = "HomeTheme";

    AudioHandler(Runtime::IPublisher<OnSoundConfigPlay>& onSoundConfigPlay,
                 Runtime::IPublisher<OnUISoundStop>& onUISoundStop,
                 Runtime::IPublisher<OnStopThemeSound>& onStopThemeSound,
                 Runtime::IPublisher<OnStopAllSounds>& onStopAllSounds, GameConfigService& gameConfig,
                 Game::Services::PlayerData::PlayerDataStore& store);

    /// Gives a live record without settings both switches on.
    void Initialize() override;

    /// An effect, started after `delay` seconds.
    void PlaySound(std::string_view soundType, float delay = 0);
    /// Switches the music to this theme (the view keeps a theme that is already current).
    void PlayTheme(std::string_view soundType);
    void StartTheme() { PlayTheme(HomeTheme); }
    /// Stops an effect, whatever the switches say.
    void StopSound(std::string_view soundType);
    void StopThemeSound();

    /// Flips the effects switch; switching it off stops the effects that are playing. Returns the
    /// new state.
    bool ToggleSoundState();
    /// Flips the music switch: on starts the home theme, off stops the theme. Returns the new state.
    bool ToggleMusicState();

    /// The switches as saved; both read on when the record has no settings yet, off with no record.
    [[nodiscard]] bool GetMusicSettingState() const;
    [[nodiscard]] bool GetSoundSettingState() const;

    /// The sound table's row of this name, or null.
    [[nodiscard]] const SoundConfig* GetSoundConfigData(std::string_view soundType) const;

private:
    Runtime::IPublisher<OnSoundConfigPlay>& _onSoundConfigPlayPublisher;
    Runtime::IPublisher<OnUISoundStop>& _onUISoundStopPublisher;
    Runtime::IPublisher<OnStopThemeSound>& _onStopThemeSoundPublisher;
    Runtime::IPublisher<OnStopAllSounds>& _onStopAllSoundsPublisher;
    GameConfigService& _gameConfigService;
    Game::Services::PlayerData::PlayerDataStore& _playerDataStore;
};

} // namespace Game::Services::Audio
