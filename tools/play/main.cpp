// varnox-play: the game on an offscreen window and a virtual clock, driven one command per line.
// With --test-scene it drives its own test scene instead.
#include <iostream>
#include <memory>

#include "GamePlay.h"
#include "PlayDriver.h"
#include "PreviewPlay.h"
#include "TestScene.h"
#include "runtime/Log.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = Game::Play::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        Game::Play::PlayContext context(*options);
        if (options->Preview) {
            Game::Play::PreviewPlayApplication application(context);
            Game::Play::PlayDriver driver(context, application);
            return driver.Run(std::cin, std::cout);
        }
        if (options->TestScene) {
            Game::Play::TestSceneApplication application(context);
            Game::Play::PlayDriver driver(context, application);
            return driver.Run(std::cin, std::cout);
        }
        if (context.Options.DataDir.empty())
            context.Options.DataDir = Game::App::DefaultDataFolder().string();
        std::optional<mox::platform::DataFolderLock> lock;
        if (const int refused = Game::App::LockDataFolder(context.Options.DataDir, "varnox-play", lock))
            return refused;
        Game::Play::GamePlayApplication application(context);
        Game::Play::PlayDriver driver(context, application);
        const int status = driver.Run(std::cin, std::cout);
        return status != 0 ? status : application.ExitCode();
    } catch (const Game::App::StartFailed& failure) {
        Runtime::Log::Error(std::string("varnox-play: ") + failure.what());
        return 2;
    } catch (const std::exception& error) {
        Runtime::Log::Error(std::string("varnox-play: ") + error.what());
        return 1;
    }
}
