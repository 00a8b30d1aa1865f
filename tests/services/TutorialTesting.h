#pragma once
/// A tutorial director over a fake overlay, with a broker for every message it hears, a database
/// of tutorial scripts the test writes, and a record of what the overlay was asked to do.
#include "ServicesTesting.h"
#include "services/tutorial/TutorialService.h"

namespace Game::Services::Testing {

using Game::Configs::Tutorial::TutorialConfig;
using Game::Configs::Tutorial::TutorialStep;
using Game::UI::Windows::TutorialType;

/// A script of `steps` steps of `type`, with `exceptions` overriding single steps.
inline TutorialConfig Script(std::string name, std::size_t steps, TutorialType type = TutorialType::Generic,
                             std::vector<std::pair<std::size_t, TutorialStep>> exceptions = {}) {
    TutorialConfig config{.Tutorial = std::move(name), .Steps = std::vector<TutorialStep>(steps)};
    for (auto& step : config.Steps)
        step.Type = type;
    for (auto& [index, step] : exceptions)
        config.Steps[index] = step;
    return config;
}

/// Records what the director asks of the screen; steps are laid out at once unless held.
class FakePresenter final : public ITutorialPresenter {
public:
    class Prepared final : public IPreparedTutorialStep {
    public:
        Prepared(FakePresenter& owner, std::string text) : _owner(owner), _text(std::move(text)) {}
        void Show() override { _owner.Log.push_back("show " + _text); }

    private:
        FakePresenter& _owner;
        std::string _text;
    };

    explicit FakePresenter(Runtime::FrameLoop& loop) : _loop(loop) {}

    Runtime::Task<std::unique_ptr<IPreparedTutorialStep>> PrepareStep(TutorialStep step) override {
        if (LayoutFrames > 0) co_await _loop.DelayFrames(LayoutFrames);
        co_return std::make_unique<Prepared>(*this, step.TextBox.Text);
    }
    void Hide() override { Log.emplace_back("hide"); }
    Runtime::Task<> RunAction(std::string key) override {
        Log.push_back("action " + key);
        co_return;
    }
    void SetEnergyUpgradeArrow(bool shown) override { Arrow.push_back(shown); }

    std::vector<std::string> Log;
    std::vector<bool> Arrow;
    int LayoutFrames = 0;

private:
    Runtime::FrameLoop& _loop;
};

class TutorialTest : public ServiceTest {
protected:
    explicit TutorialTest(Tables tables) : config(tables.Build()) {
        Player().Stats->PrivacyPolicyAccepted = true;
        tutorial.Initialize();
    }

    /// How many times the overlay showed a step.
    [[nodiscard]] std::size_t Shows() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            presenter.Log, [](const std::string& entry) { return entry.starts_with("show"); }));
    }

    GameConfigService config;
    FakePresenter presenter{loop};
    Recorded<NotificationBubbleStatusChange> bubbleChanges;
    NotificationBubbleService bubbles{store, config, wallet, bubbleChanges.Broker};
    Recorded<TutorialShown> shown;
    Runtime::MessageBroker<Messages::MainSceneLoaded> sceneLoaded;
    Runtime::MessageBroker<Messages::PrivacyPolicyAgree> privacyAgree;
    Runtime::MessageBroker<Game::Battle::WarfrayStarted> battleStarted;
    Runtime::MessageBroker<Game::Battle::UnitSpawnMessage> unitSpawned;
    Runtime::MessageBroker<Game::Battle::FrameDataMessage> frames;
    Runtime::AsyncMessageBroker<Messages::ToggleSection> sectionToggled;
    Runtime::MessageBroker<Messages::BattlePlay> battlePlay;
    Runtime::MessageBroker<Game::Battle::BaseLevelUpgraded> baseUpgraded;
    Runtime::MessageBroker<Game::Battle::SpecialAbilityActivated> abilityUsed;
    TutorialService tutorial{presenter,   config,       store,         wallet,      bubbles, shown.Broker,
                             sceneLoaded, privacyAgree, battleStarted, unitSpawned, frames,  sectionToggled,
                             battlePlay,  baseUpgraded, abilityUsed,   loop};
};

} // namespace Game::Services::Testing
