#pragma once
/// The engine's side of the application: the window, the renderer, the world, input, sound and
/// the frame. One frame: input, start-up, update, animation, late update, layout, drawing (only
/// when something on screen changed and the window is not minimised), end of frame.
/// Offscreen hosts (`Offscreen`) use SDL's offscreen video driver: a real OpenGL renderer with no
/// display, stepped by the caller's virtual clock.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/Event.h"
#include "engine/scene/World.h"
#include "runtime/FrameLoop.h"

namespace Engine {

class Renderer;
class TextSystem;
class Assets;
class AudioSystem;

struct HostOptions {
    int Width = 1280;
    int Height = 640;
    bool Offscreen = false;
    bool Resizable = true;
    bool Audio = true;
    int TargetFps = 60;
    std::string Title = "Varnox";
    /// The built content; empty: found beside the executable (../assets) or by VARNOX_ASSETS.
    std::string AssetRoot;
};

/// Hooks that the application's frame loop runs between the engine's phases.
struct FramePhases {
    std::function<void()> Input, Startup, Update, Animation, LateUpdate, PostLateUpdate, EndOfFrame;
};

class EngineHost {
public:
    explicit EngineHost(HostOptions options);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    [[nodiscard]] World& GetWorld() noexcept { return *_world; }
    [[nodiscard]] Renderer& GetRenderer() noexcept { return *_renderer; }
    [[nodiscard]] Input& GetInput() noexcept { return _input; }
    [[nodiscard]] TextSystem& Text() noexcept { return *_text; }
    [[nodiscard]] Assets& GetAssets() noexcept { return *_assets; }
    [[nodiscard]] AudioSystem& Audio() noexcept { return *_audio; }
    [[nodiscard]] SDL_Window* Window() const noexcept { return _window; }
    [[nodiscard]] const HostOptions& Options() const noexcept { return _options; }

    void SetPhases(FramePhases phases) { _phases = std::move(phases); }

    /// Runs the engine's phases as callbacks of the application's frame loop, so that scene
    /// components, the container's ticks and the tasks' waits share one frame. From then on
    /// RunFrame runs the loop's frame. Unsubscribed when the host goes.
    void AttachTo(Runtime::FrameLoop& loop);

    /// Runs one frame of `seconds`; false once the window asked to close.
    bool RunFrame(float seconds, bool draw = true);
    /// Frames in real time at the target rate, sleeping between them, until closed.
    void Run();
    void RequestQuit() noexcept { _quit = true; }

    /// Draws the current frame and writes it as PNG.
    bool Screenshot(const std::string& path);
    /// Frames in which the picture was drawn, since start.
    [[nodiscard]] std::uint64_t DrawnFrames() const noexcept { return _drawn; }

    /// The application's pause callback: true when minimised or out of focus, false when back.
    Event<bool> PauseChanged;
    void SetPaused(bool paused);
    [[nodiscard]] bool Paused() const noexcept { return _paused; }

    /// Resizes the window (the tests' way of doing what a person's mouse does).
    void ResizeWindow(int width, int height);

private:
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void UpdateUiScale();
    void DrawIfNeeded(bool draw);

    HostOptions _options;
    SDL_Window* _window = nullptr;
    std::unique_ptr<World> _world;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<TextSystem> _text;
    std::unique_ptr<Assets> _assets;
    std::unique_ptr<AudioSystem> _audio;
    Input _input;
    FramePhases _phases;
    Runtime::FrameLoop* _loop = nullptr;
    std::vector<Runtime::Subscription> _loopHooks;
    bool _drawRequested = true;
    bool _quit = false;
    bool _paused = false;
    bool _minimized = false;
    std::uint64_t _drawn = 0;
};

} // namespace Engine
