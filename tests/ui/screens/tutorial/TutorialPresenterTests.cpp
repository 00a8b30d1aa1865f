// The tutorial's steps as the player sees them: the real director, the step presenter and the
// overlay from its template, over a screen with one marked target. What is placed where, which
// button may click, that an overtaken view leaves no trace, and that a step whose button cannot be
// pressed ends its tutorial instead of locking the game. Also the name popup's cut and minimum.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/ServicesTesting.h"
#include "services/TutorialTesting.h"
#include "services/alerts/AlertService.h"
#include "ui/flows/HomeAnimationService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"
#include "ui/screens/tutorial/NameChangeWindow.h"
#include "ui/screens/tutorial/TutorialOverlay.h"
#include "ui/screens/tutorial/TutorialStepPresenter.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
using Game::Configs::Tutorial::TutorialConfig;
using Game::Configs::Tutorial::TutorialStep;
using Windows::TutorialType;
using Windows::TutorialWindow;

/// The interface's canvas with the registry, a screen holding one marked target (a button with a
/// picture, its hand and arrow places) and a plain button, the popups' layer and the overlay.
constexpr std::string_view Screen = R"(
name: Main
rect: {stretch: true}
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker, tutorial: Tutorial}
children:
  - name: Screen
    rect: {stretch: true}
    children:
      - name: Back
        rect: {stretch: true}
        components: [{Image: {sprite: home_land/clover_vale, raycastTarget: false}}]
      - name: Summon
        rect: {position: [-300, 100], size: [160, 80]}
        components:
          - Image: {sprite: kit/button_gold, type: Sliced}
          - CustomButton: {gate: summon_regular}
          - TutorialAnchor: {key: regular_summon}
        children:
          - {name: TutorialPointer, rect: {position: [40, -20], size: [10, 10]}}
          - {name: TutorialArrow, rect: {position: [0, 90], size: [64, 80]}}
      - name: Other
        rect: {position: [300, -100], size: [160, 80]}
        components:
          - Image: {sprite: kit/button_blue, type: Sliced}
          - CustomButton: {gate: other_button}
  - name: Windows
    rect: {stretch: true}
  - template: Prefabs/Main/Tutorial
    name: Tutorial
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)";

TutorialStep Dialogue(std::string text, std::string button, std::int32_t position = 0) {
    TutorialStep step{.Type = TutorialType::Generic};
    step.TextBox = {.X = 0,
                    .Y = -150,
                    .Width = 520,
                    .Height = 140,
                    .Text = std::move(text),
                    .Background = true,
                    .Character = 1,
                    .DialoguePosition = position,
                    .CharacterPose = 3};
    step.Button.Key = std::move(button);
    return step;
}

TutorialStep Pointing(std::string key, std::string button) {
    TutorialStep step = Dialogue("Tap it!", std::move(button), 1);
    step.Pointer.Key = key;
    step.Highlight = {{.Key = key}, {.Key = "fusion_generator_notification"}};
    step.Arrow.Key = key;
    return step;
}

std::string Repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

/// Recording the names the popup hands on.
class Names final : public Windows::IPlayerNameChanger {
public:
    void ChangeName(std::string playerName) override { Changed.push_back(std::move(playerName)); }
    void FbConnect() override {}
    std::vector<std::string> Changed;
};

class TutorialSteps : public UiHostTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(Size().first, Size().second);
        Build();
        ASSERT_TRUE(RunUntil([this] { return atlasesReady; }));
    }
    [[nodiscard]] virtual std::pair<int, int> Size() const { return {1152, 576}; }
    void Register(Runtime::ContainerBuilder& builder) override {
        RegisterPresentationComponents(registry);
        store.CreateEmpty();
        store.PlayerData()->Stats->PrivacyPolicyAccepted = true;
        atlases = std::make_unique<Atlas::SpriteAtlasRegistry>(*loop, *loader);
        queue = std::make_unique<Queue::AnimationQueueService>(*loop);
        queue->Initialize();
        main = &templates->InstantiateText(Screen, "Main.yaml", *scene);
        uiRoot = main->GetComponent<Windows::UiRoot>();
        // Made before the container, so it is given its window factory by hand.
        uiRoot->Construct(*loop, *loader);
        animations = std::make_unique<S::HomeAnimationService>(*queue, *uiRoot);
        presenter = std::make_unique<Windows::TutorialStepPresenter>(
            *uiRoot, *animations, *loop, paused, outcome, [this] { return director.get(); });
        Scripts({});
        builder.RegisterInstance(*atlases);
        builder.RegisterInstance(*director);
        builder.RegisterInstance(alerts);
        builder.RegisterInstance(popups).As<S::IPopupCommandListener>();
        builder.RegisterInstance(names).As<Windows::IPlayerNameChanger>();
        Runtime::Forget(Preload());
    }
    Runtime::Task<> Preload() {
        co_await atlases->PreloadAtlasAsync(std::string(Windows::TutorialTextBoxView::CharactersAtlas));
        atlasesReady = true;
    }
    void TearDown() override {
        CustomButton::RemoveCanClick();
        UiHostTest::TearDown();
        director.reset();
        presenter.reset();
    }

    /// A database of these scripts, and the director made again over it.
    void Scripts(std::vector<TutorialConfig> scripts) {
        director.reset();
        bubbles.reset();
        config = std::make_unique<S::GameConfigService>(
            ST::Tables().Set<Game::Config::TutorialConfigTable>(std::move(scripts)).Build());
        config->Initialize();
        bubbles =
            std::make_unique<S::NotificationBubbleService>(store, *config, wallet, bubbleChanges.Broker);
        director = std::make_unique<S::TutorialService>(
            *presenter, *config, store, wallet, *bubbles, shown.Broker, sceneLoaded, privacyAgree,
            battleStarted, unitSpawned, frames, sectionToggled, battlePlay, baseUpgraded, abilityUsed, *loop);
        director->Initialize();
        // The overlay was given the first director when it woke; it must press on this one.
        if (uiRoot) {
            Overlay().Owner().SetActive(true);
            Overlay().Construct(*director);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            host->RunFrame(0.01f, false);
    }
    TutorialWindow& Overlay() { return *uiRoot->Tutorial.GetAsync().Result(); }
    bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    std::string LeftText() { return Overlay().TextView->LeftText->Text(); }
    Engine::RectTransform& Named(std::string_view path) { return *main->Find(path)->Rect(); }
    std::vector<bool> Announced() const {
        std::vector<bool> active;
        for (const S::TutorialShown& message : shown.Messages)
            active.push_back(message.Active);
        return active;
    }

    ST::SilentLoads silent;
    S::PlayerData::PlayerDataStore store{silent, silent};
    ST::Recorded<S::CurrencyChanged> changes;
    ST::Recorded<S::UnlockedNewUnit> unlocks;
    S::PlayerCurrencyService wallet{store, changes.Broker, unlocks.Broker};
    std::unique_ptr<S::GameConfigService> config;
    ST::Recorded<S::NotificationBubbleStatusChange> bubbleChanges;
    std::unique_ptr<S::NotificationBubbleService> bubbles;
    ST::Recorded<S::TutorialShown> shown;
    Runtime::MessageBroker<S::Messages::MainSceneLoaded> sceneLoaded;
    Runtime::MessageBroker<S::Messages::PrivacyPolicyAgree> privacyAgree;
    Runtime::MessageBroker<Game::Battle::WarfrayStarted> battleStarted;
    Runtime::MessageBroker<Game::Battle::UnitSpawnMessage> unitSpawned;
    Runtime::MessageBroker<Game::Battle::FrameDataMessage> frames;
    Runtime::AsyncMessageBroker<S::Messages::ToggleSection> sectionToggled;
    Runtime::MessageBroker<S::Messages::BattlePlay> battlePlay;
    Runtime::MessageBroker<Game::Battle::BaseLevelUpgraded> baseUpgraded;
    Runtime::MessageBroker<Game::Battle::SpecialAbilityActivated> abilityUsed;
    Runtime::MessageBroker<Game::Battle::GamePaused> paused;
    Runtime::MessageBroker<Game::Battle::LocationBattleOutcome> outcome;
    HomeTesting::RecordingAlerts alertView;
    S::AlertService alerts{alertView};
    HomeTesting::CountingPopups popups;
    Names names;

    std::unique_ptr<Atlas::SpriteAtlasRegistry> atlases;
    std::unique_ptr<Queue::AnimationQueueService> queue;
    std::unique_ptr<S::HomeAnimationService> animations;
    std::unique_ptr<Windows::TutorialStepPresenter> presenter;
    std::unique_ptr<S::TutorialService> director;
    Engine::SceneObject* main = nullptr;
    Windows::UiRoot* uiRoot = nullptr;
    bool atlasesReady = false;
};

TEST_F(TutorialSteps, PlacesTheHandFrameAndArrowOnTheTargetAndLetsOnlyItsButtonClick) {
    Scripts({ST::Script("tutorial_welcome", 1, TutorialType::Generic,
                        {{0, Pointing("regular_summon", "summon_regular")}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
    Frames(6);

    TutorialWindow& overlay = Overlay();
    ASSERT_TRUE(overlay.Owner().ActiveSelf());
    // The hand goes to the target's TutorialPointer child, at its fixed size.
    const Engine::RectTransform& hand = *overlay.PointerView->Pointer;
    EXPECT_TRUE(Shown(&overlay.PointerView->Owner()));
    EXPECT_EQ(hand.AnchoredPosition, glm::vec2(-260, 80));
    EXPECT_EQ(hand.SizeDelta, glm::vec2(500, 500));
    // The first frame takes the target's size and picture; a key that names nothing keeps its
    // slot as an absent, zero-sized frame; the third frame is not drawn.
    const Windows::TutorialHighlightView& frame = *overlay.HighlightViews[0];
    EXPECT_EQ(frame.Frame->AnchoredPosition, glm::vec2(-300, 100));
    EXPECT_EQ(frame.Frame->SizeDelta, glm::vec2(160, 80));
    EXPECT_EQ(frame.Visual->GetSprite(),
              Named("Screen/Summon").Owner().GetComponent<Engine::Image>()->GetSprite());
    EXPECT_TRUE(Shown(&overlay.HighlightViews[1]->Owner()));
    EXPECT_EQ(overlay.HighlightViews[1]->Frame->SizeDelta, glm::vec2(0, 0));
    EXPECT_FALSE(Shown(&overlay.HighlightViews[2]->Owner()));
    // The arrow takes its child's place and size.
    EXPECT_EQ(overlay.ArrowView->Pointer->AnchoredPosition, glm::vec2(-300, 190));
    EXPECT_EQ(overlay.ArrowView->Pointer->SizeDelta, glm::vec2(64, 80));
    // The villain speaks from the right, in his third pose; both labels carry the text.
    const Windows::TutorialTextBoxView& box = *overlay.TextView;
    EXPECT_TRUE(Shown(box.RightCharacter));
    EXPECT_FALSE(Shown(box.LeftCharacter));
    EXPECT_EQ(box.RightText->Text(), "Tap it!");
    EXPECT_EQ(LeftText(), "Tap it!");
    EXPECT_EQ(box.SpeechBubbleRight->AnchoredPosition, glm::vec2(0, -150));
    EXPECT_TRUE(Shown(box.Background));
    ASSERT_TRUE(RunUntil([&box] { return box.RightCharImage->GetColor() == Engine::Color::White(); }));
    EXPECT_EQ(box.RightCharImage->GetSprite()->Name, "dialogue_villain_3");
    // Only the step's button clicks, the next button is hidden, and a running battle pauses.
    EXPECT_TRUE(CustomButton::CanClick("summon_regular"));
    EXPECT_FALSE(CustomButton::CanClick("other_button"));
    EXPECT_FALSE(Shown(&overlay.Button->Owner()));
    EXPECT_EQ(Announced(), std::vector<bool>{true});
}

// Without the dimming the target is seen as it is: a copy of its picture would hide what it draws
// over it (an energy bar's fill, a label), so the frame alone marks it.
TEST_F(TutorialSteps, AnUndimmedStepFramesItsTargetWithoutCoveringIt) {
    TutorialStep step = Pointing("regular_summon", "summon_regular");
    step.TextBox.Background = false;
    Scripts({ST::Script("tutorial_welcome", 1, TutorialType::Generic, {{0, step}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
    Frames(6);
    const Windows::TutorialHighlightView& frame = *Overlay().HighlightViews[0];
    EXPECT_TRUE(Shown(&frame.Owner()));
    EXPECT_EQ(frame.Frame->SizeDelta, glm::vec2(160, 80)) << "the frame still takes the target's size";
    EXPECT_EQ(frame.Visual->GetSprite(), nullptr);
    EXPECT_FALSE(Shown(Overlay().TextView->Background));
}

TEST_F(TutorialSteps, TheNextButtonAdvancesInOrderAndTheEndHidesEverythingButTheWindow) {
    Scripts({ST::Script(
        "tutorial_welcome", 2, TutorialType::Generic,
        {{0, Dialogue("First", "tutorial_nextStep")}, {1, Dialogue("Second", "tutorial_nextStep")}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
    Frames(3);
    TutorialWindow& overlay = Overlay();
    EXPECT_EQ(LeftText(), "First");
    EXPECT_TRUE(Shown(&overlay.Button->Owner()));
    EXPECT_FALSE(CustomButton::CanClick("other_button"));
    EXPECT_FALSE(Shown(&overlay.PointerView->Owner()));

    overlay.Button->OnClick().Invoke();
    Frames(3);
    EXPECT_EQ(LeftText(), "Second");
    overlay.Button->OnClick().Invoke();
    Frames(3);
    EXPECT_TRUE(director->IsTutorialShown("tutorial_welcome"));
    EXPECT_TRUE(overlay.Owner().ActiveSelf());
    for (Engine::SceneObject* part :
         {&overlay.TextView->Owner(), &overlay.Button->Owner(), &overlay.PointerView->Owner(),
          &overlay.ArrowView->Owner(), overlay.HighlightContainer.Get()})
        EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    EXPECT_FALSE(Shown(overlay.TextView->Background)) << "the dimming goes with the last step";
    EXPECT_TRUE(CustomButton::CanClick("other_button"));
    EXPECT_EQ(Announced(), (std::vector<bool>{true, true, false}));
}

// Nothing but a step's button answers from the moment the step starts: a tap in the frames its
// picture takes to settle could start what the step is there to stop, such as a battle.
TEST_F(TutorialSteps, TheGateClosesAsTheStepStartsNotOnceItIsDrawn) {
    TutorialStep slow = Dialogue("Slow", "summon_regular");
    slow.Highlight = {{.Key = "troop_section"}};
    Scripts({ST::Script("tutorial_summon", 1, TutorialType::Generic, {{0, slow}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_summon", true));
    EXPECT_NE(LeftText(), "Slow");
    EXPECT_FALSE(CustomButton::CanClick("battle_play"));
    EXPECT_TRUE(CustomButton::CanClick("summon_regular"));
    Frames(8);
    EXPECT_EQ(LeftText(), "Slow");
    EXPECT_FALSE(CustomButton::CanClick("battle_play"));
}

// A step whose targets take two frames to settle is overtaken before it is ready; its view must
// not set its gate or show, and must not pause a battle, whatever came after it.
TEST_F(TutorialSteps, AnOvertakenViewLeavesNoTrace) {
    struct Case {
        const char* Name;
        bool EndInstead; // the tutorial ends, rather than a later one starting
    };
    for (const Case& test :
         {Case{"overtaken by a later tutorial", false}, Case{"overtaken by its end", true}}) {
        SCOPED_TRACE(test.Name);
        TutorialStep slow = Dialogue("Slow", "other_button");
        slow.Highlight = {{.Key = "troop_section"}};
        Scripts({ST::Script("tutorial_summon", 1, TutorialType::Generic, {{0, slow}}),
                 ST::Script("tutorial_welcome", 1, TutorialType::Generic,
                            {{0, Dialogue("Quick", "tutorial_nextStep")}})});
        shown.Messages.clear();
        ASSERT_TRUE(director->TryShowTutorial("tutorial_summon", true));
        if (test.EndInstead)
            director->CancelTutorial();
        else
            ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
        Frames(8);

        EXPECT_NE(LeftText(), "Slow");
        EXPECT_FALSE(CustomButton::CanClick("other_button") && !test.EndInstead);
        if (test.EndInstead) {
            EXPECT_TRUE(CustomButton::CanClick("anything"));
            EXPECT_FALSE(Overlay().TextView->Owner().ActiveSelf());
            EXPECT_EQ(Announced(), std::vector<bool>{false});
        } else {
            EXPECT_TRUE(CustomButton::CanClick("tutorial_nextStep"));
            EXPECT_EQ(LeftText(), "Quick");
            EXPECT_EQ(Announced(), std::vector<bool>{true});
        }
        director->CancelTutorial();
        Frames(2);
    }
}

// A step waiting for a button that is not on screen, or cannot be pressed, would let nothing
// click: its tutorial is recorded as completed instead, and every button works again.
TEST_F(TutorialSteps, AStepWhoseButtonCannotBePressedOrDoesNothingEndsItsTutorial) {
    struct Case {
        const char* Name;
        const char* Button;
        bool Disable;
    };
    for (const Case& test : {Case{"no such button", "troops_card_9", false},
                             Case{"a button that cannot be pressed", "other_button", true}}) {
        SCOPED_TRACE(test.Name);
        Scripts(
            {ST::Script("tutorial_welcome", 2, TutorialType::Generic, {{0, Dialogue("Wait", test.Button)}})});
        store.PlayerData()->TutorialData = Shared::Entities::PlayerData::Tutorial{};
        Named("Screen/Other").Owner().GetComponent<CustomButton>()->SetInteractable(!test.Disable);
        shown.Messages.clear();
        ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
        Frames(Windows::TutorialStepPresenter::ButtonWaitFrames + 6);

        EXPECT_TRUE(director->IsTutorialShown("tutorial_welcome"));
        EXPECT_TRUE(CustomButton::CanClick("summon_regular"));
        EXPECT_NE(LeftText(), "Wait");
        EXPECT_EQ(Announced(), std::vector<bool>{false});
    }
    // A button that is there is waited for no longer than it takes to find it.
    Named("Screen/Other").Owner().GetComponent<CustomButton>()->SetInteractable(true);
    Scripts({ST::Script("tutorial_summon", 1, TutorialType::Generic, {{0, Dialogue("Go", "other_button")}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_summon", true));
    Frames(3);
    EXPECT_EQ(LeftText(), "Go");
    EXPECT_FALSE(CustomButton::CanClick("summon_regular"));
    // Tapped, but the tap did nothing for the tutorial (its coins were spent): the step lets go.
    Named("Screen/Other").Owner().GetComponent<CustomButton>()->OnClick().Invoke();
    const int wait = static_cast<int>(Windows::TutorialStepPresenter::TapAdvanceSeconds * 100);
    Frames(wait - 20);
    EXPECT_FALSE(director->IsTutorialShown("tutorial_summon"));
    Frames(40);
    EXPECT_TRUE(director->IsTutorialShown("tutorial_summon"));
    EXPECT_TRUE(CustomButton::CanClick("summon_regular"));
}

TEST_F(TutorialSteps, TheOutcomeAndTheBackgroundPauseLiftTheGate) {
    Scripts(
        {ST::Script("tutorial_welcome", 1, TutorialType::Generic, {{0, Dialogue("Hold", "other_button")}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
    Frames(3);
    ASSERT_FALSE(CustomButton::CanClick("pause_resume"));

    paused.Publish({.Paused = true, .PauseReason = Game::Battle::PauseReason::ApplicationFocus});
    EXPECT_TRUE(CustomButton::CanClick("pause_resume"));
    paused.Publish({.Paused = false, .PauseReason = Game::Battle::PauseReason::ApplicationFocus});
    EXPECT_FALSE(CustomButton::CanClick("pause_resume"));
    // The tutorial's own pause keeps the gate.
    paused.Publish({.Paused = true, .PauseReason = Game::Battle::PauseReason::Tutorial});
    EXPECT_FALSE(CustomButton::CanClick("pause_resume"));

    outcome.Publish({});
    EXPECT_TRUE(CustomButton::CanClick("outcome_close"));
}

// The intro story lies over every screen on a first start. A step begun while it is up, or one
// already up when it comes, must leave the story's buttons answering and show nothing over its
// pages; once the story is closed the step is shown and gated as any other.
TEST_F(TutorialSteps, AStepUnderTheIntroStoryWaitsForItToClose) {
    Scripts({ST::Script("tutorial_welcome", 1, TutorialType::Generic,
                        {{0, Dialogue("Welcome!", std::string(TutorialWindow::NextStepButton))}})});
    auto load = uiRoot->IntroStory.GetAsync();
    ASSERT_TRUE(RunUntil([&load] { return load.IsDone(); }));
    Windows::IntroStory* story = load.Result().Get();
    ASSERT_NE(story, nullptr);
    for (const bool stepFirst : {false, true}) {
        SCOPED_TRACE(stepFirst ? "the step was up before the story" : "the story was up first");
        const auto showStory = [&] {
            story->Owner().SetActive(true);
            story->SetStory();
        };
        if (!stepFirst) showStory();
        ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
        Frames(6);
        if (stepFirst) {
            ASSERT_EQ(LeftText(), "Welcome!");
            showStory();
            // What the home screen's handler does when the story comes over a running tutorial.
            ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
            Frames(6);
        }
        EXPECT_TRUE(CustomButton::CanClick("intro_skip"));
        EXPECT_TRUE(CustomButton::CanClick("intro_next"));
        EXPECT_FALSE(Shown(Overlay().TextView->Background)) << "nothing of the step over the pages";
        EXPECT_FALSE(Shown(&Overlay().TextView->Owner()));

        story->Skip->OnClick().Invoke();
        ASSERT_FALSE(uiRoot->IntroStory.IsOpen());
        Frames(6);
        EXPECT_EQ(LeftText(), "Welcome!");
        EXPECT_TRUE(Shown(&Overlay().TextView->Owner()));
        EXPECT_TRUE(CustomButton::CanClick(TutorialWindow::NextStepButton));
        EXPECT_FALSE(CustomButton::CanClick("intro_skip"));
        director->CancelTutorial();
        Frames(3);
    }
}

TEST_F(TutorialSteps, TheNamePopupCutsBetweenCharactersAndWantsThreeUnits) {
    Engine::Ref<Windows::NameChangeWindow> popup;
    auto load = uiRoot->NameChange.GetAsync();
    RunUntilDone(load);
    popup = load.Result();
    ASSERT_TRUE(popup) << ::testing::PrintToString(log.Texts(Runtime::LogLevel::Warning));
    popup->Owner().SetActive(true);
    popup->ShowNameChange(true);
    Engine::InputField& field = *popup->NameInput;

    const std::string thirty(30, 'a');
    struct Case {
        const char* Name;
        std::string Typed;
        std::string Kept;
    };
    const Case cases[] = {
        {"31 letters keep the first 30", thirty + "b", thirty},
        {"a pair of units at the limit is left out whole", std::string(29, 'a') + "\xF0\x9F\x98\x80",
         std::string(29, 'a')},
        {"two-byte letters count one unit each", Repeat("\xC3\xA9", 31), Repeat("\xC3\xA9", 30)},
        {"a short name is kept as typed", "Wren", "Wren"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        field.SetText(test.Typed);
        EXPECT_EQ(popup->PlayerName(), test.Kept);
        EXPECT_EQ(field.Text(), test.Kept);
    }

    field.SetText("Al");
    popup->OnNameAccept();
    Frames(1);
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_EQ(alertView.Texts(), std::vector<std::string>{"Name has to be at least 3 symbols long!"});
    EXPECT_TRUE(names.Changed.empty());

    field.SetText("Ali");
    popup->OnNameAccept();
    EXPECT_EQ(names.Changed, std::vector<std::string>{"Ali"});
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    // Opened again it shows the first face with an empty field.
    popup->Owner().SetActive(true);
    EXPECT_TRUE(popup->Content->ActiveSelf());
    EXPECT_FALSE(popup->NameChangePanel->ActiveSelf());
    EXPECT_EQ(field.Text(), "");
}

/// Pictures of a pointing step and of the name popup at the usual window sizes
/// (tutorial-step-WxH.png, name-popup-WxH.png in the test folder), to set beside the style sheet.
class TutorialPictures : public TutorialSteps, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    [[nodiscard]] std::pair<int, int> Size() const override { return GetParam(); }
    void Picture(const std::string& name) {
        const auto [width, height] = GetParam();
        const std::string file =
            (std::filesystem::path(::testing::TempDir()) /
             (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png"))
                .string();
        EXPECT_TRUE(host->Screenshot(file));
    }
};

TEST_P(TutorialPictures, APointingStepAndTheNamePopup) {
    TutorialStep step = Pointing("regular_summon", "summon_regular");
    step.Highlight = {{.Key = "regular_summon"}};
    step.TextBox = {.X = 40,
                    .Y = -110,
                    .Width = 560,
                    .Height = 150,
                    .Text = "Call up a new troop! Tap the button and see who answers.",
                    .Background = true,
                    .Character = 0,
                    .DialoguePosition = 0,
                    .CharacterPose = 2};
    Scripts({ST::Script("tutorial_welcome", 1, TutorialType::Generic, {{0, step}})});
    ASSERT_TRUE(director->TryShowTutorial("tutorial_welcome", true));
    Frames(4);
    const Windows::TutorialTextBoxView& box = *Overlay().TextView;
    ASSERT_TRUE(RunUntil([&box] { return box.LeftCharImage->GetColor() == Engine::Color::White(); }));
    Frames(30);
    Picture("tutorial-step");

    director->CancelTutorial();
    auto load = uiRoot->NameChange.GetAsync();
    RunUntilDone(load);
    Engine::Ref<Windows::NameChangeWindow> popup = load.Result();
    ASSERT_TRUE(popup);
    popup->Owner().SetActive(true);
    Frames(2);
    Picture("name-popup");
    popup->ShowNameChange(true);
    popup->NameInput->SetText("Captain Wren");
    Frames(2);
    Picture("name-popup-typing");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialPictures,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1280, 720}, std::pair{1024, 768}));

} // namespace
} // namespace Game::UI::Testing
