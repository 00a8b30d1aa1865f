#pragma once
/// The loading scene's sequence, from the server's status to the main scene: the bar's fills, the
/// handling of each yielded player record, and what failed when it stops. The loader component
/// runs it; tests run it over their own steps.
///
///   0.1 -> localization -> server status -> 0.3 -> player data with the atlas naming -> 0.5
///   -> main scene (0.5 + 0.5 x progress) -> 1.0 -> MainSceneLoaded
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "online/clock/ServerTime.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/AsyncSequence.h"
#include "runtime/Progress.h"
#include "runtime/Task.h"

namespace Game::App {

/// The awaited steps of the loading sequence and the calls it makes for each identified player.
class ILoadingSteps {
public:
    virtual ~ILoadingSteps() = default;
    /// Makes the process-wide localizer from the spinner's language map.
    virtual void InitializeLocalization() = 0;
    /// Asks the server's status, which starts the game clock.
    virtual Runtime::Task<> ProcessServerStatus() = 0;
    /// The device's (or a new) record, then the server's copy or null.
    virtual Runtime::AsyncSequence<std::shared_ptr<Game::Services::PlayerData::PlayerDataRecord>>
    LoadPlayerDataGameStart() = 0;
    /// The sprite atlases' naming, awaited together with the player data.
    virtual Runtime::Task<> PreloadNaming() = 0;
    /// Hands the id to the ad and analytics SDKs and reports a game start.
    virtual void PlayerIdentified(const std::string& playerId) = 0;
    /// Loads "Scenes/MainScene" in place of the loading scene, reporting 0..1.
    virtual Runtime::Task<> LoadMainScene(Runtime::IProgress<float>& progress) = 0;
    /// Publishes MainSceneLoader.MainSceneLoaded.
    virtual void PublishMainSceneLoaded() = 0;
};

/// Which awaited step a failure stopped the sequence at.
enum class LoadingStage : std::uint8_t {
    ServerStatus = 0,
    PlayerData = 1,
    MainScene = 2,
};

/// The failure of one stage, with the cause's text.
class LoadingFailed : public std::runtime_error {
public:
    LoadingFailed(LoadingStage stage, const std::string& cause) : std::runtime_error(cause), _stage(stage) {}
    [[nodiscard]] LoadingStage Stage() const noexcept { return _stage; }

private:
    LoadingStage _stage;
};

class LoadingSequence {
public:
    /// What the loading screen shows.
    struct View {
        std::function<void(float)> SetBar;
        std::function<void(const std::string&)> SetPlayerId;
    };

    LoadingSequence(ILoadingSteps& steps, ServerTime& serverTime, View view)
        : _steps(steps), _serverTime(serverTime), _view(std::move(view)) {}

    /// Runs the whole sequence once; fails with LoadingFailed at the first step that fails, the
    /// bar keeping its last fill.
    Runtime::Task<> Run();
    /// The handling of the start-up load's records: every record with a player id shows it,
    /// identifies the player and, when it has none, gets its first play time.
    Runtime::Task<> LoadPlayerData();

    [[nodiscard]] float Bar() const noexcept { return _bar; }

private:
    void SetBar(float fill);
    Runtime::Task<> PlayerDataWithNaming();

    ILoadingSteps& _steps;
    ServerTime& _serverTime;
    View _view;
    float _bar = 0;
};

} // namespace Game::App
