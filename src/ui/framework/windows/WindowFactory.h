#pragma once
/// Makes the windows that are loaded on first use: reads a window template off the main thread and
/// creates it under a parent. The new window is injected by the world's injector (the main scene's
/// container) before it wakes. Shared by every loaded holder of UiRoot.
#include <string>

#include "engine/assets/AssetLoader.h"
#include "runtime/FrameLoop.h"

namespace Game::UI::Windows {

struct WindowFactory {
    Runtime::FrameLoop& Loop;
    Engine::AssetLoader& Loader;
};

} // namespace Game::UI::Windows
