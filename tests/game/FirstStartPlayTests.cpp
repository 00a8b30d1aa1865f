// A new player's first start, whatever frame the agreement to the privacy policy comes in: the
// story, the popup and the villager's welcome come in their windows' own time, and a tap on Agree
// may land in any frame of that. Every such start must tell the story, take the agreement and
// reach the welcome, and never leave the player with nothing that answers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"

namespace Game::Testing {
namespace {

/// One frame of the play driver.
constexpr double Frame = 0.01;
/// The most frames after the first start's first window that an agreement is tried in.
constexpr int MostFrames = 80;

bool Welcomed(const Json& look) { return GameSession::TutorialText(look).starts_with("Welcome, commander!"); }

bool StoryUp(const Json& look) { return GameSession::IsOpen(look, "IntroStory"); }

class FirstStart : public PlayFolder {
protected:
    FirstStart() : PlayFolder("firststart") {}
};

/// What one first start showed.
struct Seen {
    bool Agreed = false;     // the early tap reached Agree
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

TEST_F(FirstStart, AnAgreementInAnyFrameStillTellsTheStoryAndReachesTheWelcome) {
    int tried = 0;
    for (int frames = 0; frames <= MostFrames; ++frames) {
        const std::string at = "agreement tried " + std::to_string(frames) + " frames after the first window";
        GameSession game(Root() / std::to_string(frames));
        // The first frame in which the story or the popup can be answered.
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) {
                return GameSession::Button(look, "privacy_agree") || GameSession::Button(look, "intro_skip");
            },
            StartSeconds, Frame))
            << at << "\n"
            << game.Log();
        game.Do("step " + std::to_string(frames * Frame));
        Seen seen;
        const Json early = game.Look();
        if (GameSession::Button(early, "privacy_agree")) {
            // A player who taps Agree the moment it can be tapped.
            game.Do("tap privacy_agree");
            seen.Agreed = true;
            ++tried;
        }
        PlayToTheWelcome(game, seen);
        EXPECT_FALSE(seen.StuckStory) << at << ": the story lay over the welcome with its buttons held";
        EXPECT_TRUE(seen.Story) << at << ": the story was never told";
        EXPECT_TRUE(seen.Welcome) << at << ": the welcome never came\n" << game.Look().dump();
        const Json record = game.Record();
        EXPECT_TRUE(record["Stats"]["PrivacyPolicyAccepted"].get<bool>()) << at;
        EXPECT_TRUE(record["IntroCompleted"].get<bool>()) << at;
        EXPECT_EQ(game.Quit(), 0) << at;
        EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << at;
        // Once the story covers the popup there is no earlier agreement left to try.
        if (!seen.Agreed || HasFailure()) break;
    }
    RecordProperty("agreements tried before the story", tried);
}

} // namespace
} // namespace Game::Testing
