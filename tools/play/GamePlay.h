#pragma once
/// The game behind the play driver: the real application on the driver's offscreen host, its
/// virtual clock (the device clock of the game and of the built-in server), its random numbers
/// and its registry of work in flight.
#include "PlayDriver.h"
#include "app/GameApplication.h"

namespace Game::Play {

class GamePlayApplication final : public IPlayApplication {
public:
    /// Throws Game::App::StartFailed when the game cannot start.
    explicit GamePlayApplication(PlayContext& context);

    [[nodiscard]] Engine::EngineHost& Host() override { return _game.Host(); }
    [[nodiscard]] Runtime::FrameLoop& Loop() override { return _game.Loop(); }
    [[nodiscard]] Json Record() override;
    [[nodiscard]] std::vector<std::string> OpenWindows() override;
    [[nodiscard]] bool Blocked() override;
    [[nodiscard]] bool GateAllows(std::string_view name) override;
    void Close() override;

    [[nodiscard]] int ExitCode() const noexcept { return _game.ExitCode(); }

private:
    static Game::App::GameOptions OptionsOf(PlayContext& context);

    PlayContext& _context;
    Game::App::GameApplication _game;
};

} // namespace Game::Play
