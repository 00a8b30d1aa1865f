/*
 * Turns sound requests into broker messages after checking the saved switch and the sound table.
 * PlaySound and PlayTheme test the switch first and look up the row second, while the stop calls
 * ignore the switches. The two toggles change the live record and then publish what follows from
 * the new state; the getters read the same record, so a later request already sees the change.
 */
#include "services/audio/AudioHandler.h"

#include "config/ConfigTables.h"
#include "playerdata/PlayerDataStore.h"

namespace Game::Services::Audio {

namespace {
namespace Records = ::Shared::Entities::PlayerData;
}

AudioHandler::AudioHandler(Runtime::IPublisher<OnSoundConfigPlay>& onSoundConfigPlay,
                           Runtime::IPublisher<OnUISoundStop>& onUISoundStop,
                           Runtime::IPublisher<OnStopThemeSound>& onStopThemeSound,
                           Runtime::IPublisher<OnStopAllSounds>& onStopAllSounds,
                           GameConfigService& gameConfig, Game::Services::PlayerData::PlayerDataStore& store)
    : _onSoundConfigPlayPublisher(onSoundConfigPlay),
      _onUISoundStopPublisher(onUISoundStop),
      _onStopThemeSoundPublisher(onStopThemeSound),
      _onStopAllSoundsPublisher(onStopAllSounds),
      _gameConfigService(gameConfig),
      _playerDataStore(store) {}

void AudioHandler::Initialize() {
    const auto& record = _playerDataStore.PlayerData();
    // The record is filled in place, and only when its settings are missing, so saved choices
    // stay. Without a record nothing happens here, and the toggles fill the gap later.
    if (record && !record->SettingData) record->SettingData = Records::SettingData::On();
}

void AudioHandler::PlaySound(std::string_view soundType, float delay) {
    if (!GetSoundSettingState()) return;
    // The message takes a copy of the row, so it does not point into the configuration database.
    if (const SoundConfig* row = GetSoundConfigData(soundType))
        _onSoundConfigPlayPublisher.Publish({*row, SoundType::Clip, delay});
}

void AudioHandler::PlayTheme(std::string_view soundType) {
    if (!GetMusicSettingState()) return;
    if (const SoundConfig* row = GetSoundConfigData(soundType))
        _onSoundConfigPlayPublisher.Publish({*row, SoundType::Ambience, 0});
}

void AudioHandler::StopSound(std::string_view soundType) {
    if (const SoundConfig* row = GetSoundConfigData(soundType)) _onUISoundStopPublisher.Publish({*row});
}

void AudioHandler::StopThemeSound() { _onStopThemeSoundPublisher.Publish({}); }

bool AudioHandler::ToggleSoundState() {
    const auto& record = _playerDataStore.PlayerData();
    if (!record) return false;
    // Missing settings count as both on, so the first toggle of such a record switches the effects
    // off.
    if (!record->SettingData) record->SettingData = Records::SettingData::On();
    const bool on = record->SettingData->Sound = !record->SettingData->Sound;
    if (!on) _onStopAllSoundsPublisher.Publish({});
    return on;
}

bool AudioHandler::ToggleMusicState() {
    const auto& record = _playerDataStore.PlayerData();
    if (!record) return false;
    if (!record->SettingData) record->SettingData = Records::SettingData::On();
    const bool on = record->SettingData->Music = !record->SettingData->Music;
    // The switch has to be flipped before this call, because PlayTheme returns early while the
    // music reads off.
    if (on)
        PlayTheme(HomeTheme);
    else
        StopThemeSound();
    return on;
}

bool AudioHandler::GetMusicSettingState() const {
    const auto& record = _playerDataStore.PlayerData();
    // The defaults are only read here, not written into the record.
    return record && record->SettingData.value_or(Records::SettingData::On()).Music;
}

bool AudioHandler::GetSoundSettingState() const {
    const auto& record = _playerDataStore.PlayerData();
    return record && record->SettingData.value_or(Records::SettingData::On()).Sound;
}

const SoundConfig* AudioHandler::GetSoundConfigData(std::string_view soundType) const {
    return _gameConfigService.Database().Get<Game::Config::SoundConfigTable>().TryFindBySoundType(soundType);
}

} // namespace Game::Services::Audio
