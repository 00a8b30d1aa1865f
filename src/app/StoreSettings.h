#pragma once
/// The desktop store's settings: the sandbox's listing of the game's store products and its key.
/// Neither is a real store's: the sandbox charges nothing and talks to nobody.
#include "platform/store/SandboxStore.h"

#include <filesystem>

namespace Game::App {

/// The sandbox over `dataFolder`, with the test settings of the environment applied.
mox::platform::store::SandboxSettings StoreSandboxSettings(const std::filesystem::path& dataFolder);

} // namespace Game::App
