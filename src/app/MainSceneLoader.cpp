/*
 * Connects the loading sequence to the loading scene's controls. Awake starts an attempt, and the
 * retry button starts another after a failure that can be retried. RunSequence passes the
 * sequence's callbacks to the bar and the label, then either ends quietly, shows the failure panel
 * or hands a main scene failure to the outcome.
 */
#include "app/MainSceneLoader.h"

#include "runtime/Log.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::App {

void MainSceneLoader::Construct(ILoadingSteps& steps, ServerTime& serverTime,
                                Game::Services::Identity::IdentityService& identity,
                                Game::UI::ILocalization& localization, ILoadingOutcome& outcome,
                                Runtime::FrameLoop& loop) {
    _steps = &steps;
    _serverTime = &serverTime;
    _identity = &identity;
    _localization = &localization;
    _outcome = &outcome;
    _loop = &loop;
}

void MainSceneLoader::Register(Engine::ComponentRegistry& registry) {
    registry.Register<MainSceneLoader>("MainSceneLoader", [](Engine::FieldList<MainSceneLoader>& f) {
        f.Add("loadingBar", &MainSceneLoader::LoadingBar);
        f.Add("playerID", &MainSceneLoader::PlayerId);
        f.Add("failure", &MainSceneLoader::Failure);
        f.Add("failureText", &MainSceneLoader::FailureText);
        f.Add("retry", &MainSceneLoader::Retry);
    });
}

void MainSceneLoader::Awake() {
    // Attached once here and not per attempt, so repeated retries don't pile up handlers and one
    // press starts one run.
    if (Retry) Retry->Clicked.AddPermanent([this] { StartSequence(); });
    StartSequence();
}

void MainSceneLoader::Update() {
    // Once the identity service has an id, it replaces on the next frame whatever the sequence
    // wrote to the label.
    if (_identity && _identity->PlayerId()) SetPlayerId(*_identity->PlayerId());
}

void MainSceneLoader::StartSequence() {
    // Ignores a press while an attempt is under way, and does nothing if Construct hasn't supplied
    // the steps.
    if (_running || !_steps) return;
    _running = true;
    Game::UI::TrySetActive(Failure, false);
    // Nobody awaits this task, so RunSequence has to report a loading failure itself.
    Runtime::Forget(RunSequence());
}

Runtime::Task<> MainSceneLoader::RunSequence() {
    // Each attempt gets a new sequence that starts from the first step: after a stop with the bar
    // at 0.3, a retry sets it back to 0.1 and asks for the server's status again.
    LoadingSequence sequence(*_steps, *_serverTime,
                             {.SetBar = [this](float fill) { SetBar(fill); },
                              .SetPlayerId = [this](const std::string& id) { SetPlayerId(id); }});
    try {
        co_await sequence.Run();
    } catch (const LoadingFailed& failure) {
        // This component may be gone with its scene when the main scene's own load failed.
        Runtime::Log::Error(std::string("Loading stopped: ") + failure.what());
        if (failure.Stage() == LoadingStage::MainScene) {
            _outcome->Fatal(_localization->GetValue(SceneFailedKey) + " (" + failure.what() + ")");
            co_return;
        }
        // Cleared before the panel appears; otherwise StartSequence would ignore the retry button
        // it shows.
        _running = false;
        ShowFailure(failure);
        co_return;
    }
    _running = false;
}

void MainSceneLoader::ShowFailure(const LoadingFailed& failure) {
    // Only two stages get here, since RunSequence returns earlier for MainScene. A PlayerData
    // failure therefore takes ProgressFailedKey.
    const std::string_view key =
        failure.Stage() == LoadingStage::ServerStatus ? ServerFailedKey : ProgressFailedKey;
    Game::UI::TrySetText(FailureText, _localization->GetValue(key));
    Game::UI::TrySetActive(Failure, true);
}

void MainSceneLoader::SetBar(float fill) {
    if (LoadingBar) LoadingBar->SetFillAmount(fill);
}

void MainSceneLoader::SetPlayerId(std::string_view id) { Game::UI::TrySetText(PlayerId, id); }

} // namespace Game::App
