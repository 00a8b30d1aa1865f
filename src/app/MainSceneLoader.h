#pragma once
/// The loading scene's component: it runs the loading sequence when it wakes and shows the bar
/// and the player's id as the sequence goes. The id label follows the identity service every
/// frame, so it shows the authorised id as soon as there is one.
///
/// When the server or the player's progress cannot be reached, it says so in plain words and
/// offers `loading_retry`, which runs the whole sequence again. A main scene that cannot be loaded
/// is beyond a retry: the outcome ends the game with a message.
#include <string>
#include <string_view>

#include "app/LoadingSequence.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/identity/IdentityService.h"
#include "online/shared/MenuMessages.h"
#include "runtime/FrameLoop.h"
#include "ui/framework/localization/Localization.h"

namespace Game::App {

/// What the process does when loading cannot go on.
class ILoadingOutcome {
public:
    virtual ~ILoadingOutcome() = default;
    /// Shows `message`, ends the process with a failure status and leaves the save alone.
    virtual void Fatal(const std::string& message) = 0;
};

class MainSceneLoader final : public Engine::Component {
public:
    using MainSceneLoaded = Game::Services::Menu::MainSceneLoaded;

    static constexpr std::string_view RetryKey = "loading_retry";
    static constexpr std::string_view ServerFailedKey = "loading_failed_server";
    static constexpr std::string_view ProgressFailedKey = "loading_failed_progress";
    static constexpr std::string_view SceneFailedKey = "loading_failed_scene";

    [[nodiscard]] std::string_view TypeName() const override { return "MainSceneLoader"; }

    void Construct(ILoadingSteps& steps, ServerTime& serverTime,
                   Game::Services::Identity::IdentityService& identity, Game::UI::ILocalization& localization,
                   ILoadingOutcome& outcome, Runtime::FrameLoop& loop);

    /// The bar: an image whose fill amount is the progress.
    Engine::Ref<Engine::Image> LoadingBar;
    Engine::Ref<Engine::Label> PlayerId;
    /// Shown when a step failed: the text says which, the button tries again.
    Engine::Ref<Engine::SceneObject> Failure;
    Engine::Ref<Engine::Label> FailureText;
    Engine::Ref<Engine::Button> Retry;

    [[nodiscard]] bool IsRunning() const noexcept { return _running; }

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartSequence();
    Runtime::Task<> RunSequence();
    void ShowFailure(const LoadingFailed& failure);
    void SetBar(float fill);
    void SetPlayerId(std::string_view id);

    ILoadingSteps* _steps = nullptr;
    ServerTime* _serverTime = nullptr;
    Game::Services::Identity::IdentityService* _identity = nullptr;
    Game::UI::ILocalization* _localization = nullptr;
    ILoadingOutcome* _outcome = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    bool _running = false;
};

} // namespace Game::App
