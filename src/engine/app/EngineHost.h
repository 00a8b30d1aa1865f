#pragma once
/// The engine's side of the application: the window, the renderer, the world, input, sound and
/// the frame. One frame: input, start-up, update, animation, late update, layout, drawing (only
/// when something on screen changed and the window is not minimised), end of frame.
/// Offscreen hosts (`Offscreen`) use SDL's offscreen video driver: a real OpenGL renderer with no
/// display, stepped by the caller's virtual clock.
/// At rest (Run's window only: no input for RestAfter, and the picture changing, if at all, only
/// through animation or now and then, as a clock label does) the looping animations hold still,
/// so a menu nobody touches is not redrawn sixty times a second. A touch, a key or a window event
/// ends the rest; a scene that changes by itself frame after frame, such as a battle, never rests.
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
    static constexpr std::chrono::seconds RestAfter{30};
    /// For `span` from now (or until StopRushing), Run runs its frames back to back and draws at
    /// most at the target rate: a load whose steps each wait for the next frame then takes as
    /// long as its work, not a frame period a step.
    void RushFrames(std::chrono::steady_clock::duration span) noexcept {
        _rushUntil = std::chrono::steady_clock::now() + span;
    }
    void StopRushing() noexcept { _rushUntil = {}; }
    /// True while the animations hold still (see the class comment).
    [[nodiscard]] bool Resting() const noexcept;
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
    void RunAnimationUnlessResting();
    void NoteFrameStart();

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
    // Rest: only the real-time loop rests. One bit a frame for the last 32 frames: set when the
    // picture changed before the animation phase (input, updates, starts).
    bool _restAllowed = false;
    std::chrono::steady_clock::time_point _lastTouch = std::chrono::steady_clock::now();
    std::uint64_t _versionAtFrameStart = 0;
    std::uint32_t _livelyFrames = 0;
    std::chrono::steady_clock::time_point _rushUntil;
};

} // namespace Engine
