// A new player's first start through the home and privacy handlers over the real windows: the
// intro story is told first and the privacy popup opens once it is over, so the agreement, and
// the welcome tutorial it starts, never come while the story is on its way or on screen.
#include <memory>
#include <string>
#include <vector>

#include "services/privacy/PrivacyPolicyService.h"
#include "ui/framework/windows/UiHost.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/handlers/PrivacyPolicyHandler.h"
#include "ui/screens/PresentationComponents.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"

namespace Game::UI::Testing {
namespace {

namespace S = Game::Services;
namespace ST = Game::Services::Testing;
namespace HomeTesting = Game::UI::Testing::HomeTesting;
namespace Names = Game::Services::Tutorials;
using Game::Configs::Tutorial::TutorialStep;

/// No battle is ever asked for here.
class NoBattles final : public Handlers::IBattleStarter {
public:
    Runtime::Task<bool> PrepareBattle(Shared::Entities::Game::LocationId) override { co_return false; }
    Runtime::Task<bool> PrepareBattle(std::int32_t, Game::Configs::Player::OpponentLocationId,
                                      Handlers::PvpAdditionalData) override {
        co_return false;
    }
};

class CountingSaves final : public S::IPlayerDataSaver {
public:
    void Save() override { ++Saves; }
    int Saves = 0;
};

class FirstStartHandlers : public UiHostTest {
protected:
    void Register(Runtime::ContainerBuilder& builder) override {
        ST::Tables tables;
        TutorialStep hello{.Type = Windows::TutorialType::Generic};
        hello.TextBox.Text = "Welcome!";
        tables.Set<Game::Config::TutorialConfigTable>(
            {ST::Script(std::string(Names::Welcome), 2, Windows::TutorialType::Generic, {{0, hello}})});
        home = std::make_unique<HomeTesting::HomeServices>(*loop, tables);
        consent = std::make_unique<S::PrivacyPolicyService>(home->store, saves);
        builder.RegisterInstance(home->popups).As<S::IPopupCommandListener>();
        builder.RegisterInstance(home->privacyAgree)
            .As<Runtime::IPublisher<S::Messages::PrivacyPolicyAgree>>();
    }
    void SetUp() override {
        UiHostTest::SetUp();
        RegisterPresentationComponents(registry);
        auto& main = templates->InstantiateText(HomeTesting::MainCanvas, "Main.yaml", *scene);
        root = main.GetComponent<Windows::UiRoot>();
        Player().Stats->PrivacyPolicyAccepted = false;
    }
    void TearDown() override {
        privacy.reset();
        handler.reset();
        consent.reset();
        home.reset();
        UiHostTest::TearDown();
    }
    /// The main scene's start: both handlers' initialise steps, then the scene's load.
    void Start() {
        handler = home->MakeHandler(*root, battles, *localization);
        privacy = std::make_unique<Handlers::PrivacyPolicyHandler>(
            home->privacyAgree, home->sceneLoaded, *root, *consent, home->tutorial, home->popups, home->store,
            *handler, *loop);
        handler->Initialize();
        privacy->Initialize();
        home->sceneLoaded.Publish({});
    }
    ST::Records::PlayerData& Player() { return home->Player(); }
    [[nodiscard]] bool PopupOpen() const { return root->PrivacyPolicy.IsOpen(); }
    [[nodiscard]] std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& entry : home->presenter.Log)
            if (entry.starts_with("show")) shown.push_back(entry);
        return shown;
    }

    NoBattles battles;
    CountingSaves saves;
    std::unique_ptr<HomeTesting::HomeServices> home;
    std::unique_ptr<S::PrivacyPolicyService> consent;
    Windows::UiRoot* root = nullptr;
    std::unique_ptr<Handlers::HomeHandler> handler;
    std::unique_ptr<Handlers::PrivacyPolicyHandler> privacy;
};

TEST_F(FirstStartHandlers, TheStoryComesFirstThenThePopupThenTheWelcome) {
    Start();
    ASSERT_TRUE(RunUntil([this] { return root->IntroStory.IsOpen(); }));
    EXPECT_TRUE(handler->IsIntroStoryDue());
    EXPECT_TRUE(Player().IntroCompleted) << "shown means told";
    Step(60); // long enough for the popup to have loaded, had it been asked for
    EXPECT_FALSE(PopupOpen()) << "the popup waits for the story";
    EXPECT_EQ(home->popups.Opened, 0);

    Windows::IntroStory* story = root->IntroStory.GetAsync().Result().Get();
    ASSERT_NE(story, nullptr);
    story->Skip->OnClick().Invoke();
    EXPECT_FALSE(handler->IsIntroStoryDue());
    ASSERT_TRUE(RunUntil([this] { return PopupOpen(); }));
    EXPECT_EQ(home->popups.Opened, 1);
    EXPECT_FALSE(home->tutorial.IsTutorialActive(Names::Welcome));

    Windows::PrivacyPolicyWindow* popup = root->PrivacyPolicy.GetAsync().Result().Get();
    ASSERT_NE(popup, nullptr);
    popup->OnAgree();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(Player().Stats->PrivacyPolicyAccepted);
    EXPECT_EQ(saves.Saves, 1);
    EXPECT_TRUE(home->tutorial.IsTutorialActive(Names::Welcome));
    EXPECT_FALSE(root->IntroStory.IsOpen());
}

// A record that agreed but was never told the story (the story's window failed at an earlier
// start, or an older game let the agreement come first): the story is told, and the welcome that
// the scene's load began under it is begun again, for its step to wait for the story.
TEST_F(FirstStartHandlers, AnAgreedRecordStillHearsTheStoryAndTheWelcomeBeginsAgainOverIt) {
    Player().Stats->PrivacyPolicyAccepted = true;
    Start();
    ASSERT_TRUE(home->tutorial.IsTutorialActive(Names::Welcome)) << "the menu's tutorials at the load";
    ASSERT_TRUE(RunUntil([this] { return root->IntroStory.IsOpen(); }));
    Step(2);
    EXPECT_TRUE(Player().IntroCompleted);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"show Welcome!", "show Welcome!"}));
    EXPECT_TRUE(home->tutorial.IsTutorialActive(Names::Welcome));
    EXPECT_EQ(home->popups.Opened, 0) << "no popup for a record that agreed";
}

TEST_F(FirstStartHandlers, ARecordAlreadyToldTheStoryGetsThePopupAtOnce) {
    Player().IntroCompleted = true;
    Start();
    EXPECT_FALSE(handler->IsIntroStoryDue());
    ASSERT_TRUE(RunUntil([this] { return PopupOpen(); }));
    EXPECT_FALSE(root->IntroStory.IsOpen());
    EXPECT_EQ(home->popups.Opened, 1);
}

} // namespace
} // namespace Game::UI::Testing
