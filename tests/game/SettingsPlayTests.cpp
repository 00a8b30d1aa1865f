// The settings as a player meets them, by taps and typing through the play driver: the audio
// switches kept over a restart, the consents, a support message that reaches the server, the
// privacy page, and the avatar popup on F9.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

// Each test starts from the save that SetUp writes from Player(). A restart is played by ending
// one GameSession and starting another on the same DataDir().
class SettingsPlay : public PlayFolder {
protected:
    SettingsPlay() : PlayFolder("settings") {}
    void SetUp() override {
        PlayFolder::SetUp();
        // The save has to be in the folder before a test starts its GameSession there, so it is
        // written here and not in the tests.
        GameSession::PrepareSave(DataDir(), Player());
    }

    /// A player past the first run: the privacy notice agreed with both consents, every tutorial
    /// behind them, music and sound on.
    static pd::PlayerData Player() {
        pd::PlayerData record = pd::NewPlayerRecord();
        record.IntroCompleted = true;
        // Both consents start as given, so a refusal shows up as a change from true to false.
        record.Stats->PrivacyPolicyAccepted = true;
        record.Stats->PrivacyPolicyAnalyticsAccepted = true;
        record.Stats->PrivacyPolicyAdvertisingAccepted = true;
        // With both switches on at the start, one tap on each must leave Music and Sound false.
        record.SettingData = pd::SettingData::On();
        record.TutorialData->Completed = EveryTutorial();
        return record;
    }

    // An ASSERT macro returns from the function it stands in, which is why the helpers using one
    // are void. On failure the message carries the last look and the game's log.
    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }

    /// From the home screen to the open settings popup.
    static void OpenSettings(GameSession& game) {
        // The tap needs the home screen's menu button, so any popup covering it has to be closed
        // first.
        game.TapWhenReachable("hud_menu");
        ASSERT_TRUE(
            game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "Settings"); }, 10))
            << game.Look().dump();
    }

    // Looks once and does not wait, which suits checking that a button is absent right now.
    static bool Shows(GameSession& game, const std::string& button) {
        return GameSession::Button(game.Look(), button).has_value();
    }

    /// Everything the stand-in server has written to its database, journal included.
    [[nodiscard]] std::string ServerData() const {
        // SQLite in write-ahead mode can hold fresh commits in the -wal file until a checkpoint,
        // so the main file alone might lack the newest rows. Both are read as raw bytes, and a
        // file that cannot be opened adds nothing.
        std::string bytes;
        for (const char* name : {"server.sqlite", "server.sqlite-wal"}) {
            std::ifstream in(DataDir() / name, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }
};

TEST_F(SettingsPlay, MusicAndSoundSwitchedOffStayOffAfterARestart) {
    {
        // The block ends this session before the next one starts on the same folder, so the second
        // can know the switches only from what was saved.
        GameSession game(DataDir());
        ReachHome(game);
        OpenSettings(game);
        game.TapWhenReachable("settings_music");
        game.TapWhenReachable("settings_sounds");
        // The whole object is compared, so an additional key in SettingData would fail this as
        // well.
        EXPECT_EQ(game.Record()["SettingData"], (Json{{"Music", false}, {"Sound", false}}));
        game.TapWhenReachable("settings_close");
        ASSERT_TRUE(
            game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "Settings"); }, 5));
        EXPECT_EQ(game.Quit(), 0);
        // The message is built only when the expectation fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
    }
    GameSession again(DataDir());
    ReachHome(again);
    EXPECT_EQ(again.Record()["SettingData"], (Json{{"Music", false}, {"Sound", false}}));
    OpenSettings(again);
    // Only music is tapped: it goes from the saved false to true while sound stays false, so the
    // switches work from the kept state and apart from each other.
    again.TapWhenReachable("settings_music");
    EXPECT_EQ(again.Record()["SettingData"], (Json{{"Music", true}, {"Sound", false}}));
    EXPECT_EQ(again.Quit(), 0);
}

TEST_F(SettingsPlay, ConsentsChangeOnlyOnAcceptAndARefusalIsConfirmed) {
    GameSession game(DataDir());
    ReachHome(game);
    // Reads the pair (analytics, advertising) from the record and not from the popup, so a toggle
    // that was not accepted does not show here.
    auto consents = [&game] {
        const Json stats = game.Record()["Stats"];
        return std::pair{stats["PrivacyPolicyAnalyticsAccepted"].get<bool>(),
                         stats["PrivacyPolicyAdvertisingAccepted"].get<bool>()};
    };
    // Starts from the home screen each time, because the settings close when the consent popup
    // opens and are not there to return to.
    auto openConsent = [&game] {
        OpenSettings(game);
        game.TapWhenReachable("settings_privacy");
        ASSERT_TRUE(
            game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "Consent"); }, 10));
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "Settings")) << "the settings give way";
    };

    // Toggled and left by the close button: nothing changes.
    openConsent();
    // Analytics is switched off here but never accepted, so the record must still hold true for
    // both.
    game.TapWhenReachable("consent_analytics");
    game.TapWhenReachable("consent_close");
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "Consent"); }, 5));
    EXPECT_EQ(consents(), std::pair(true, true));

    // Advertising refused: saved at once, and the warning asks before the popup goes.
    openConsent();
    game.TapWhenReachable("consent_advertising");
    game.TapWhenReachable("consent_accept");
    // The true for analytics also shows that the toggle dropped on the first visit did not carry
    // over; otherwise this accept would have saved it as false.
    EXPECT_EQ(consents(), std::pair(true, false));
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "Consent"));
    game.TapWhenReachable("consentWarning_back");
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "Consent")) << "back to the choice";
    EXPECT_FALSE(Shows(game, "consentWarning_close"));
    // No toggle is tapped after going back, so the refusal is still the choice and accepting
    // brings the warning again.
    game.TapWhenReachable("consent_accept");
    game.TapWhenReachable("consentWarning_close");
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "Consent"); }, 5));
    EXPECT_EQ(consents(), std::pair(true, false));

    // Both given again: the popup closes at once.
    openConsent();
    // Advertising was saved as false, so this one tap gives it again. With nothing refused there
    // is no warning to answer before the popup closes.
    game.TapWhenReachable("consent_advertising");
    game.TapWhenReachable("consent_accept");
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "Consent"); }, 5));
    EXPECT_EQ(consents(), std::pair(true, true));
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
}

TEST_F(SettingsPlay, ASupportMessageReachesTheServer) {
    GameSession game(DataDir());
    ReachHome(game);
    OpenSettings(game);
    game.TapWhenReachable("settings_support");
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "Support"); }, 10));
    EXPECT_FALSE(GameSession::IsOpen(game.Look(), "Settings"));

    game.TapWhenReachable("support_email");
    game.Do("type player@example.com");
    game.TapWhenReachable("support_message");
    // "Too short" is nine characters with its space, and the popup staying open is the sign that
    // it was not sent.
    game.Do("type Too short");
    game.TapWhenReachable("support_send");
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "Support")) << "nine characters are not sent";

    game.TapWhenReachable("support_message");
    // The typing is added to the text already in the field: "Too short" and "er, my troops are
    // lost" become "Too shorter, my troops are lost".
    game.Do("type er, my troops are lost");
    game.TapWhenReachable("support_send");
    ASSERT_TRUE(game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "Support"); }, 5))
        << game.Look()["labels"].dump();
    // The popup closing does not prove that the message has arrived, so the game runs on a little
    // before it quits and the database is read.
    game.Do("step 2");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();

    const std::string stored = ServerData();
    // The message is looked for as form-encoded JSON, where %40 stands for the @ and + for a
    // space. Finding the joined sentence shows that the second typing extended the first.
    EXPECT_NE(stored.find(
                  "%7B%22Email%22%3A%22player%40example.com%22%2C%22Message%22%3A%22Too+shorter%2C+my+troops+"
                  "are+lost%22%7D"),
              std::string::npos)
        << "the server has no such support message";
}

TEST_F(SettingsPlay, ThePrivacyPageOpensAtTheWebAddress) {
    GameSession game(DataDir());
    ReachHome(game);
    OpenSettings(game);
    game.TapWhenReachable("settings_terms");
    const std::string log = game.Log();
    // The text stops at the colon before the port, so the test holds whatever port the server got.
    const auto line = log.find("Web page (no desktop to open it on): http://127.0.0.1:");
    ASSERT_NE(line, std::string::npos) << log;
    // The search starts at the line found above, so an earlier mention of the path does not count.
    EXPECT_NE(log.find("/privacy", line), std::string::npos);
    EXPECT_TRUE(GameSession::IsOpen(game.Look(), "Settings")) << "the settings stay open";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(SettingsPlay, F9OpensTheAvatarPopupAndAChoiceKeepsNothing) {
    GameSession game(DataDir());
    ReachHome(game);
    const Json before = game.Record();
    game.Do("key F9");
    ASSERT_TRUE(
        game.StepUntil([](const Json& look) { return GameSession::IsOpen(look, "AvatarChange"); }, 10))
        << game.Look().dump();
    for (int id = 1; id <= 9; ++id)
        EXPECT_TRUE(Shows(game, "avatarChange_avatar" + std::to_string(id))) << id;
    game.TapWhenReachable("avatarChange_avatar4");
    game.TapWhenReachable("avatarChange_choose");
    ASSERT_TRUE(
        game.StepUntil([](const Json& look) { return !GameSession::IsOpen(look, "AvatarChange"); }, 5));
    // Only Identity is compared, so other parts of the record may change while the game runs
    // without failing this.
    EXPECT_EQ(game.Record()["Identity"], before["Identity"]);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
}

} // namespace
} // namespace Game::Testing
