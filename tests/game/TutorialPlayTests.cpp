// A new player's first start, played by taps: the illustrated story, paged through or skipped,
// then the privacy popup, which only agreeing closes; the consent outlives a restart, and the
// second start goes straight to the villager's welcome.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GameSession.h"
#include "PlayFolder.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;

/// The villager's welcome, which the consent starts and every start repeats until it is followed.
bool Welcomed(const Json& look) { return GameSession::TutorialText(look).starts_with("Welcome, commander!"); }

/// The texts of the labels on screen.
std::vector<std::string> Texts(const Json& look) {
    std::vector<std::string> texts;
    for (const Json& label : look["labels"])
        texts.push_back(label["text"]);
    return texts;
}
bool Shows(const Json& look, const std::string& text) {
    for (const std::string& shown : Texts(look))
        if (shown == text) return true;
    return false;
}

const std::vector<std::string> Pages = {
    "Clover Vale was a happy place. The windmill turned, the sheep grazed, and Tilly looked after the "
    "fields.",
    "Then Baron Sprokk rolled in with his wind-up tin robots, and took the windmill for himself!",
    "General Bramble called up the toy soldiers of the acorn banner, and gave you the command.",
    "Send your troops down the lane, knock down the robots' fort, and win back the vale!",
};

class FirstRun : public PlayFolder, public ::testing::WithParamInterface<bool> {
protected:
    FirstRun() : PlayFolder("first") {}
};

TEST_P(FirstRun, TheStoryThenThePrivacyPopupOnceAndTheConsentIsKept) {
    const bool pageThrough = GetParam();
    {
        GameSession game(DataDir());
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) { return GameSession::Button(look, "intro_skip").has_value(); },
            StartSeconds, 0.25))
            << game.Look().dump() << "\n"
            << game.Log();
        Json look = game.Look();
        EXPECT_TRUE(Shows(look, Pages[0])) << look["labels"].dump();
        EXPECT_FALSE(GameSession::Button(look, "privacy_agree")) << "the story lies over the popup";
        EXPECT_FALSE(HomeReady(look));
        if (pageThrough) {
            for (std::size_t page = 1; page < Pages.size(); ++page) {
                game.Do("tap intro_next");
                look = game.Look();
                EXPECT_TRUE(Shows(look, Pages[page])) << page;
                EXPECT_FALSE(Shows(look, Pages[page - 1])) << page;
            }
            game.Do("tap intro_next");
        } else {
            game.Do("tap intro_skip");
        }
        look = game.Look();
        EXPECT_FALSE(GameSession::IsOpen(look, "IntroStory"));
        // The privacy popup takes every tap until the player agrees.
        ASSERT_TRUE(game.StepUntil(
            [](const Json& seen) { return GameSession::Button(seen, "privacy_agree").has_value(); },
            StartSeconds, 0.25))
            << game.Look().dump();
        EXPECT_FALSE(HomeReady(game.Look()));
        EXPECT_FALSE(game.Record()["Stats"]["PrivacyPolicyAccepted"].get<bool>());
        game.Do("tap privacy_agree");
        ASSERT_TRUE(game.StepUntil(Welcomed, StartSeconds)) << game.Look().dump();
        const Json record = game.Record();
        EXPECT_TRUE(record["Stats"]["PrivacyPolicyAccepted"].get<bool>());
        EXPECT_TRUE(record["Stats"]["PrivacyPolicyAnalyticsAccepted"].get<bool>());
        EXPECT_TRUE(record["Stats"]["PrivacyPolicyAdvertisingAccepted"].get<bool>());
        EXPECT_TRUE(record["IntroCompleted"].get<bool>());
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "PrivacyPolicy"));
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_EQ(game.Faults(), std::vector<std::string>{});
    }
    GameSession again(DataDir());
    ASSERT_TRUE(again.StepUntil(Welcomed, StartSeconds)) << again.Look().dump() << "\n" << again.Log();
    // Long enough for either window to have loaded, had it been asked for.
    again.Do("step 3");
    const Json look = again.Look();
    EXPECT_TRUE(Welcomed(look));
    EXPECT_FALSE(GameSession::IsOpen(look, "IntroStory"));
    EXPECT_FALSE(GameSession::IsOpen(look, "PrivacyPolicy"));
    const Json record = again.Record();
    EXPECT_TRUE(record["Stats"]["PrivacyPolicyAccepted"].get<bool>());
    EXPECT_TRUE(record["IntroCompleted"].get<bool>());
    EXPECT_EQ(again.Quit(), 0);
    EXPECT_EQ(again.Faults(), std::vector<std::string>{});
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class TutorialPlay : public FirstRun {};

// From a new record to the win of 1-4, tapping only what each step leaves reachable: the
// welcome, the first battle, the first summon (whose card puts the new troop in the deck), the
// upgrades, the safe, the second summon and the two upgrade reminders, each completed once.
TEST_F(TutorialPlay, ANewPlayerIsLedFromTheFirstStartToTheWinOfTheFourthLevel) {
    const std::vector<std::string> expected = {
        "tutorial_welcome",    "tutorial_first_level", "tutorial_summon",       "tutorial_upgrade_troops",
        "tutorial_afk_income", "tutorial_summon_next", "tutorial_upgrade_next", "tutorial_upgrade_next2"};
    {
        GameSession game(DataDir());
        ASSERT_TRUE(game.PassFirstRun(StartSeconds)) << game.Look().dump();
        const std::vector<std::string> said = game.PlayAlong([&game](const Json& look) {
            if (!HomeReady(look) || !GameSession::TutorialText(look).empty()) return false;
            const Json record = game.Record();
            return record["TotalLevel"].get<int>() >= 5 && record["TutorialData"]["Completed"].size() >= 8;
        });
        const Json record = game.Record();
        EXPECT_EQ(record["TutorialData"]["Completed"].get<std::vector<std::string>>(), expected);
        EXPECT_EQ(record["Chapter"], 1);
        EXPECT_EQ(record["Level"], 5);
        // The steps were shown, in their order, with the words that go with them.
        for (const char* text :
             {"Tap the Rifleman to send him down the lane!",
              "The general is ready! Tap him to call down the rockets!", "A new troop! Put it in your deck.",
              "Stronger already! Once more!", "Come back often and tap it to collect them!",
              "Stronger troops, faster wins!"})
            EXPECT_TRUE(Contains(said, text)) << text;
        const auto at = [&](const std::string& text) { return std::find(said.begin(), said.end(), text); };
        EXPECT_LT(at("Tap Play to meet them on the lane!"),
                  at("This is the lane. Our camp is on the left, and we must hold it."));
        // The first summon's troop went into the deck, so its own tutorial was never needed.
        const Json& deck = record["DeckData"]["Decks"][0]["Units"];
        EXPECT_EQ(deck[1]["Id"], 2);
        EXPECT_EQ(game.Quit(), 0);
        EXPECT_EQ(game.Faults(), std::vector<std::string>{});
    }
    GameSession again(DataDir());
    ASSERT_TRUE(again.StepUntil(HomeReady, StartSeconds)) << again.Look().dump();
    again.Do("step 2");
    EXPECT_TRUE(GameSession::TutorialText(again.Look()).empty()) << "nothing is left to teach on 1-5";
    EXPECT_EQ(again.Record()["TutorialData"]["Completed"].get<std::vector<std::string>>(), expected);
    EXPECT_EQ(again.Quit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Story, FirstRun, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PagedThrough" : "Skipped";
                         });

} // namespace
} // namespace Game::Testing
