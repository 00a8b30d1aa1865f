/*
 * Runs the start-up steps in a fixed order, moving the bar between them and turning a failure of
 * an awaited step into a LoadingFailed that names its stage. The steps come from ILoadingSteps;
 * the sequence itself adds the order, the bar's range and the handling of player records.
 */
#include "app/LoadingSequence.h"

#include "core/extensions/DateTimeExtensions.h"
#include "runtime/WhenAll.h"

namespace Game::App {

namespace {

// The step is taken by value, so the closure lives in this coroutine's frame for as long as its
// task is awaited.
template <class F>
Runtime::Task<> Stage(LoadingStage stage, F step) {
    try {
        co_await step();
    } catch (const LoadingFailed&) {
        // LoadingFailed is itself a std::exception, so without this earlier handler the next one
        // would stamp it with a new stage.
        throw;
    } catch (const std::exception& failure) {
        throw LoadingFailed(stage, failure.what());
    } catch (...) {
        throw LoadingFailed(stage, "an unknown failure");
    }
}

} // namespace

void LoadingSequence::SetBar(float fill) {
    _bar = fill;
    if (_view.SetBar) _view.SetBar(fill);
}

Runtime::Task<> LoadingSequence::Run() {
    SetBar(0.1F);
    _steps.InitializeLocalization();
    co_await Stage(LoadingStage::ServerStatus, [this] { return _steps.ProcessServerStatus(); });
    SetBar(0.3F);
    co_await Stage(LoadingStage::PlayerData, [this] { return PlayerDataWithNaming(); });
    SetBar(0.5F);
    // Maps the scene's 0..1 onto the bar's second half: a part of 0.4 gives 0.5 + 0.5 x 0.4 = 0.7.
    Runtime::Progress<float> progress([this](const float& part) { SetBar(0.5F + 0.5F * part); });
    co_await Stage(LoadingStage::MainScene, [this, &progress] { return _steps.LoadMainScene(progress); });
    SetBar(1.0F);
    _steps.PublishMainSceneLoaded();
}

Runtime::Task<> LoadingSequence::PlayerDataWithNaming() {
    // Both run under one stage, so a naming failure is reported as PlayerData too.
    co_await Runtime::WhenAll(LoadPlayerData(), _steps.PreloadNaming());
}

Runtime::Task<> LoadingSequence::LoadPlayerData() {
    // The sequence is disposed when this frame ends, before a failure reaches the caller.
    auto records = _steps.LoadPlayerDataGameStart();
    while (co_await records.MoveNext()) {
        const std::shared_ptr<Game::Services::PlayerData::PlayerDataRecord>& record = records.Current();
        // A null record, such as a missing server copy, or one without an id is skipped and the
        // loop goes on to the next.
        if (!record || !record->Identity || !record->Identity->PlayerId ||
            record->Identity->PlayerId->empty())
            continue;
        const std::string& playerId = *record->Identity->PlayerId;
        if (_view.SetPlayerId) _view.SetPlayerId(playerId);
        _steps.PlayerIdentified(playerId);
        // Zero means not yet played; a time already stored is never overwritten.
        if (record->Stats && record->Stats->FirstPlayTime == 0)
            record->Stats->FirstPlayTime = mox::core::extensions::ToUnixTimestamp(_serverTime.Now());
    }
}

} // namespace Game::App
