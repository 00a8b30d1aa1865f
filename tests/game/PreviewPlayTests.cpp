// The developer preview through the play driver, started with --preview: a level typed into its
// HUD, two units spawned by taps, and the scene's objects read back; bad input answered on the HUD.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;

class PreviewPlay : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("varnox-preview-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        game = std::make_unique<GameSession>(_root, GameLaunch{.Arguments = {"--preview"}});
        game->Do("step 0.2");
    }
    void TearDown() override {
        if (game) EXPECT_EQ(game->Quit(), 0);
        game.reset();
        if (!HasFailure()) fs::remove_all(_root);
    }

    /// Taps the field, clears it and types `text` into it.
    void Type(const std::string& field, const std::string& text) {
        game->Do("tap " + field);
        for (int i = 0; i < 6; ++i)
            game->Do("key Backspace");
        game->Do("type " + text);
    }
    std::string Message() {
        const Json look = game->Look();
        for (const Json& label : look["labels"])
            if (label["path"].get<std::string>().ends_with("Message/Text")) return label["text"];
        return "(no message line)";
    }
    /// The shown units' roots: the stage's children that are unit frames.
    std::vector<Json> Units() {
        std::vector<Json> units;
        const Json answer = game->Do("objects Preview/Stage/");
        for (const Json& object : answer["objects"]) {
            const std::string path = object["path"];
            if (path == "Preview/Stage/Unit" || path == "Preview/Stage/Building") units.push_back(object);
        }
        return units;
    }

    std::unique_ptr<GameSession> game;

private:
    fs::path _root;
};

TEST_F(PreviewPlay, ALevelAndTwoUnitsByTapsStandInTheScene) {
    const Json look = game->Look();
    for (const char* name :
         {"preview_chapter", "preview_level", "preview_load", "preview_robot", "preview_type", "preview_set",
          "preview_id", "preview_spawn", "preview_trigger", "preview_play"}) {
        const auto button = GameSession::Button(look, name);
        EXPECT_TRUE(button.has_value()) << name << " is missing or not reachable";
    }
    for (const Json& label : look["labels"])
        EXPECT_TRUE(label["fits"].get<bool>()) << label.dump();

    Type("preview_chapter", "1");
    Type("preview_level", "3");
    game->Do("tap preview_load");
    game->Do("step 1");
    EXPECT_EQ(Message(), "Chapter 1, level 3: Levels/CloverVale");
    bool scenery = false;
    const Json stage = game->Do("objects Preview/Stage/CloverVale");
    for (const Json& object : stage["objects"])
        scenery = scenery || object["path"] == "Preview/Stage/CloverVale";
    EXPECT_TRUE(scenery);

    // The player's rifleman, then a robot troop of chapter 1.
    Type("preview_type", "2");
    Type("preview_set", "1");
    Type("preview_id", "1");
    game->Do("tap preview_spawn");
    game->Do("step 1");
    EXPECT_EQ(Message(), "Shown: troop_player_1_1 at 8");
    game->Do("tap preview_robot");
    game->Do("tap preview_spawn");
    game->Do("step 1");
    EXPECT_EQ(Message().rfind("Shown: enemy/", 0), 0U) << Message();

    const std::vector<Json> units = Units();
    ASSERT_EQ(units.size(), 2U) << game->Do("objects Preview/Stage/").dump();
    EXPECT_FLOAT_EQ(units[0]["x"].get<float>(), 8);
    EXPECT_FLOAT_EQ(units[1]["x"].get<float>(), 9.5f);

    // The same robot again is refused, and so is a text that is not a number; nothing is added.
    game->Do("tap preview_spawn");
    game->Do("step 0.5");
    EXPECT_EQ(Message(), "That troop is shown already");
    Type("preview_id", "x");
    game->Do("tap preview_spawn");
    game->Do("step 0.5");
    EXPECT_EQ(Message(), "Id 'x' is not a whole number");
    EXPECT_EQ(Units().size(), 2U);

    Type("preview_trigger", "attack");
    game->Do("tap preview_play");
    game->Do("step 2");
    EXPECT_EQ(Message(), "'attack' on 2 of 2 units");
    EXPECT_TRUE(game->Faults().empty()) << game->Faults().front();
}

} // namespace
} // namespace Game::Testing
