// varnox-play: the game on an offscreen window and a virtual clock, driven one command per line.
// Until the game's application stands behind it, it drives its own test scene.
#include <iostream>

#include "PlayDriver.h"
#include "TestScene.h"
#include "runtime/Log.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = Game::Play::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        Game::Play::PlayContext context(*options);
        Game::Play::TestSceneApplication application(context);
        Game::Play::PlayDriver driver(context, application);
        return driver.Run(std::cin, std::cout);
    } catch (const std::exception& error) {
        Runtime::Log::Error(std::string("varnox-play: ") + error.what());
        return 1;
    }
}
