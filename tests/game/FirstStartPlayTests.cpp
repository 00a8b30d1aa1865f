// A new player's first start, whatever frame the agreement to the privacy policy comes in: the
// story, the popup and the villager's welcome come in their windows' own time, and a tap on Agree
// may land in any frame of that. Every such start must tell the story, take the agreement and
// reach the welcome, and never leave the player with nothing that answers.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"

namespace Game::Testing {
namespace {

/// One frame of the play driver.
constexpr double Frame = 0.01;
/// The most frames after the home screen's first frame that a tap is tried in.
constexpr int MostFrames = 80;

bool Welcomed(const Json& look) { return GameSession::TutorialText(look).starts_with("Welcome, commander!"); }

bool StoryUp(const Json& look) { return GameSession::IsOpen(look, "IntroStory"); }

class FirstStart : public PlayFolder {
protected:
    FirstStart() : PlayFolder("firststart") {}
};

/// What one first start showed.
struct Seen {
    bool Agreed = false;     // the early tap agreed
    bool Story = false;      // the story was on screen with a button that answers
    bool StuckStory = false; // the story was on screen with nothing on it that answers
    bool Welcome = false;
};

/// Plays on from wherever the start is, as a player who skips the story and agrees, until the
/// welcome speaks (or the story has been held under it for a few seconds).
void PlayToTheWelcome(GameSession& game, Seen& seen) {
    double stuck = 0;
    for (double waited = 0; waited <= StartSeconds && stuck < 5; waited += 0.05) {
        const Json look = game.Look();
        if (Welcomed(look) && !StoryUp(look)) {
            seen.Welcome = true;
            return;
        }
        if (GameSession::Button(look, "intro_skip")) {
            seen.Story = true;
            game.Do("tap intro_skip");
            continue;
        }
        if (StoryUp(look) && Welcomed(look)) {
            seen.StuckStory = true;
            stuck += 0.05;
        }
        if (GameSession::Button(look, "privacy_agree")) {
            game.Do("tap privacy_agree");
            continue;
        }
        game.Do("step 0.05");
    }
}

/// Where the popup's Agree button stands, from a first start played up to the popup.
std::pair<int, int> AgreePlace(const std::filesystem::path& dataDir) {
    GameSession game(dataDir);
    for (double waited = 0; waited <= StartSeconds; waited += 0.05) {
        const Json look = game.Look();
        if (const auto agree = GameSession::Button(look, "privacy_agree")) {
            EXPECT_EQ(game.Quit(), 0);
            return {(*agree)["x"].get<int>(), (*agree)["y"].get<int>()};
        }
        game.Do(GameSession::Button(look, "intro_skip") ? "tap intro_skip" : "step 0.05");
    }
    ADD_FAILURE() << "the privacy popup never came\n" << game.Log();
    return {-1, -1};
}

// A player who taps where Agree stands in each frame from the home screen's first frame until the
// story is up, whatever each tap meets: the home screen, the popup, or the story coming over it.
TEST_F(FirstStart, ATapOnAgreeInAnyFrameStillTellsTheStoryAndReachesTheWelcome) {
    const auto [x, y] = AgreePlace(Root() / "place");
    ASSERT_GE(x, 0);
    const std::string tap = "tap " + std::to_string(x) + " " + std::to_string(y);
    int agreedEarly = 0;
    for (int frames = 0; frames <= MostFrames; ++frames) {
        const std::string at =
            "tap on Agree's place " + std::to_string(frames) + " frames after the home screen";
        GameSession game(Root() / std::to_string(frames));
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) {
                for (const Json& button : look["buttons"])
                    if (button["name"] == "battle_play") return true;
                return false;
            },
            StartSeconds, Frame))
            << at << "\n"
            << game.Log();
        if (frames > 0) game.Do("step " + std::to_string(frames * Frame));
        const bool storyWasUp = StoryUp(game.Look());
        game.Do(tap);
        Seen seen;
        seen.Agreed = game.Record()["Stats"]["PrivacyPolicyAccepted"].get<bool>();
        if (seen.Agreed) ++agreedEarly;
        PlayToTheWelcome(game, seen);
        EXPECT_FALSE(seen.StuckStory) << at << ": the story lay over the welcome with its buttons held";
        EXPECT_TRUE(seen.Story) << at << ": the story was never told";
        EXPECT_TRUE(seen.Welcome) << at << ": the welcome never came\n" << game.Look().dump();
        const Json record = game.Record();
        EXPECT_TRUE(record["Stats"]["PrivacyPolicyAccepted"].get<bool>()) << at;
        EXPECT_TRUE(record["IntroCompleted"].get<bool>()) << at;
        EXPECT_EQ(record["TutorialData"]["Completed"].size(), 0U) << at << ": no tutorial ended on its own";
        EXPECT_EQ(game.Quit(), 0) << at;
        EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << at;
        // From the frame the story is up every later tap meets it the same way.
        if (storyWasUp || HasFailure()) break;
    }
    RecordProperty("taps that agreed before the story was told", agreedEarly);
}

} // namespace
} // namespace Game::Testing
