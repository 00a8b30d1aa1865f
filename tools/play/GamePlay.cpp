/*
 * Puts the real game behind the interface the play driver talks to. OptionsOf points the game at
 * the context's clock, random numbers and registry of pending work, and the other methods pass the
 * driver's questions on to the game. The record and the UI root can be absent, and the queries
 * that use them then answer null, an empty list or false.
 */
#include "GamePlay.h"

#include "RecordJson.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/UiRoot.h"

namespace Game::Play {

Game::App::GameOptions GamePlayApplication::OptionsOf(PlayContext& context) {
    Game::App::GameOptions options;
    options.DataFolder = context.Options.DataDir;
    options.Host = context.HostOptions();
    options.ServerUrl = context.Options.Server;
    options.WebUrl = context.Options.Web;
    // These three are pointers into the context, which therefore has to outlive the game.
    options.DeviceClock = &context.Clock;
    options.Random = &context.Random;
    options.Pending = &context.Pending;
    options.DebugPanel = context.Options.DebugPanel;
    return options;
}

GamePlayApplication::GamePlayApplication(PlayContext& context)
    : _context(context), _game(OptionsOf(context)) {}

Json GamePlayApplication::Record() {
    const auto* record = _game.Record();
    return record ? RecordToJson(*record) : Json(nullptr);
}

std::vector<std::string> GamePlayApplication::OpenWindows() {
    const auto* root = _game.Root();
    return root ? root->OpenWindows() : std::vector<std::string>{};
}

bool GamePlayApplication::Blocked() {
    const auto* root = _game.Root();
    return root && root->IsBlocking();
}

bool GamePlayApplication::GateAllows(std::string_view name) { return Game::UI::CustomButton::CanClick(name); }

void GamePlayApplication::Close() {
    // The frames of the close run on the driver's clock, as every other frame.
    _game.Close([this] {
        // The same order as PlayDriver::RunFrame: settle, advance, run. These frames do not count
        // towards the driver's longest frame.
        _context.Pending.WaitUntilSettled();
        _context.Clock.Advance(PlayDriver::FrameSeconds);
        _game.Host().RunFrame(static_cast<float>(PlayDriver::FrameSeconds), false);
    });
}

} // namespace Game::Play
