#pragma once
/// The services behind the home screen and its handler, over a brand-new player whose deck holds
/// troop 1 and general 1: the live record, the wallet, the tutorial director with a broker for each
/// message it hears, the levels and tutorials of the tables a test gives, the arena, the alerts and
/// the animation queue. The handler is made once the test has its window registry.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/ServicesTesting.h"
#include "services/TutorialTesting.h"
#include "services/alerts/AlertService.h"
#include "services/arena/ArenaService.h"
#include "services/config/LevelDataService.h"
#include "services/units/DeckService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/handlers/OutOfOffersHandler.h"

namespace Game::UI::Testing {

namespace HomeTesting {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;

/// The main canvas with the window registry, a curtain (closed only when a test shows it) and the
/// touch blocker.
inline constexpr std::string_view MainCanvas = R"(
name: Main
rect: {stretch: true}
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker, battleTransition: Curtain}
children:
  - name: Windows
    rect: {stretch: true}
  - name: Curtain
    active: false
    rect: {stretch: true}
    components: [{Animator: {}}, {BattleTransition: {animator: ""}}]
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)";

/// Keeps every alert's text, type and time.
class RecordingAlerts final : public S::IAlertView {
public:
    struct Alert {
        std::string Text;
        S::AlertType Type = S::AlertType::None;
        float Seconds = 0;
    };
    Runtime::Task<> CreateAlert(std::string text, S::AlertType type, float seconds) override {
        Shown.push_back({std::move(text), type, seconds});
        co_return;
    }
    [[nodiscard]] std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Alert& alert : Shown)
            texts.push_back(alert.Text);
        return texts;
    }
    std::vector<Alert> Shown;
};

/// Counts the popups it is asked to open and shows them.
class CountingPopups final : public S::IPopupCommandListener {
public:
    void OpenPopup(Engine::Ref<Engine::Component> window) override {
        ++Opened;
        if (window) window->Owner().SetActive(true);
    }
    void ClosePopup(Engine::Ref<Engine::Component> window) override {
        if (window) window->Owner().SetActive(false);
    }
    int Opened = 0;
};

class HomeServices {
    // First: the members below are made with it.
    Runtime::FrameLoop& _loop;

public:
    HomeServices(Runtime::FrameLoop& loop, const ST::Tables& tables)
        : _loop(loop), config(tables.Build()), presenter(loop), queue(loop) {
        store.CreateEmpty();
        Player().Stats->PrivacyPolicyAccepted = true;
        Player().Units = std::vector{ST::Troop(1), ST::General(1)};
        auto& deck = Player().DeckData->Decks->front();
        deck.Units = std::vector<ST::Records::UnitData>(8);
        (*deck.Units)[0] = ST::Troop(1);
        deck.General = ST::General(1);
        tutorial.Initialize();
        queue.Initialize();
    }

    ST::Records::PlayerData& Player() { return *store.PlayerData(); }

    std::unique_ptr<Handlers::HomeHandler>
    MakeHandler(Windows::UiRoot& uiRoot, Handlers::IBattleStarter& battles, ILocalization& localization) {
        outOfOffers = std::make_unique<Handlers::OutOfOffersHandler>(uiRoot, wallet, alerts, popups);
        return std::make_unique<Handlers::HomeHandler>(battlePlay.Broker, battles, tutorial, uiRoot, wallet,
                                                       levels, store, queue, alerts, decks, popups, arena,
                                                       localization, *outOfOffers);
    }

    ST::SilentLoads silent;
    S::PlayerData::PlayerDataStore store{silent, silent};
    ST::Recorded<S::CurrencyChanged> changes;
    ST::Recorded<S::UnlockedNewUnit> unlocks;
    S::PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    ST::ScriptedRandom random;
    S::GameConfigService config;
    S::LevelDataService levels{config};
    ST::FakePresenter presenter;
    ST::Recorded<S::NotificationBubbleStatusChange> bubbleChanges;
    S::NotificationBubbleService bubbles{store, config, wallet, bubbleChanges.Broker};
    ST::Recorded<S::TutorialShown> shown;
    Runtime::MessageBroker<S::Messages::MainSceneLoaded> sceneLoaded;
    Runtime::MessageBroker<S::Messages::PrivacyPolicyAgree> privacyAgree;
    Runtime::MessageBroker<Game::Battle::WarfrayStarted> battleStarted;
    Runtime::MessageBroker<Game::Battle::UnitSpawnMessage> unitSpawned;
    Runtime::MessageBroker<Game::Battle::FrameDataMessage> frames;
    Runtime::AsyncMessageBroker<S::Messages::ToggleSection> sectionToggled;
    ST::Recorded<S::Messages::BattlePlay> battlePlay;
    Runtime::MessageBroker<Game::Battle::BaseLevelUpgraded> baseUpgraded;
    Runtime::MessageBroker<Game::Battle::SpecialAbilityActivated> abilityUsed;
    S::TutorialService tutorial{presenter,         config,       store,       wallet,
                                bubbles,           shown.Broker, sceneLoaded, privacyAgree,
                                battleStarted,     unitSpawned,  frames,      sectionToggled,
                                battlePlay.Broker, baseUpgraded, abilityUsed, _loop};
    S::ArenaService arena{store, config, wallet, random};
    Queue::AnimationQueueService queue;
    RecordingAlerts alertView;
    S::AlertService alerts{alertView};
    S::DeckService decks{store};
    CountingPopups popups;
    std::unique_ptr<Handlers::OutOfOffersHandler> outOfOffers;
};

} // namespace HomeTesting

} // namespace Game::UI::Testing
