#include "engine/app/EngineHost.h"

#include <bit>
#include <cstdlib>
#include <malloc.h>
#include <stdexcept>
#include <thread>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Renderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "runtime/Log.h"

namespace Engine {

namespace {

// Once a host has started the video system it stays up, with its OpenGL driver, for the rest of the
// process. Unloading the driver and loading it again for a second host (a test that reopens its
// window at another size) leaves thread-local blocks of the unloaded library that the leak checker
// then trips over at exit.
void KeepVideoLoaded() {
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)kept;
}

} // namespace

EngineHost::EngineHost(HostOptions options) : _options(std::move(options)) {
    // Decoded pictures, glyph pages and file buffers come and go by the megabyte, often on the
    // loading workers. Left to itself the allocator raises its threshold for mapping a block of
    // its own to the largest block freed so far, and from then on such blocks are carved out of
    // the arenas, where they scatter and each battle left some megabytes the process never got
    // back. Fixed, every block from a megabyte up is mapped alone and returned when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (_options.Offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers come as fingers, not as a second mouse
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    KeepVideoLoaded();
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (_options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _options.Width, _options.Height, flags);
    if (!_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    _renderer = std::make_unique<Renderer>(_window, SDL_Point{_options.Width, _options.Height});
    const auto root =
        _options.AssetRoot.empty() ? Assets::FindRoot() : std::filesystem::path(_options.AssetRoot);
    _assets = std::make_unique<Assets>(_renderer->Native(), root);
    _text = std::make_unique<TextSystem>(_renderer->Native(), root / "Fonts");
    _renderer->SetTextSystem(_text.get());
    _world = std::make_unique<World>();
    _world->Extension<UiSystem>().Text = _text.get();
    _world->Extension<Graphics>().Device = _renderer->Native();
    _audio = std::make_unique<AudioSystem>(_options.Audio && !_options.Offscreen);
    UpdateUiScale();
}

EngineHost::~EngineHost() {
    _loopHooks.clear();
    _world.reset(); // components first: they hold sprites, clips and glyph layouts
    _audio.reset();
    _text.reset();
    _assets.reset();
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void EngineHost::UpdateUiScale() {
    const SDL_FRect viewport = _renderer->Viewport();
    auto& ui = _world->Extension<UiSystem>();
    ui.SetScreen(viewport);
    // Each atlas takes its 2x page once its art would draw larger than its 1x pixels can show.
    _assets->SetDisplayScale(ui.Scale());
}

void EngineHost::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _audio->PauseAll(paused);
    PauseChanged.Invoke(paused);
}

void EngineHost::ResizeWindow(int width, int height) {
    SDL_SetWindowSize(_window, width, height);
    UpdateUiScale();
    _world->MarkVisualChanged();
}

bool EngineHost::Resting() const noexcept {
    // Over half of the last 32 frames changed the picture on their own: a live scene.
    constexpr int Lively = 16;
    return _restAllowed && std::chrono::steady_clock::now() - _lastTouch > RestAfter &&
           std::popcount(_livelyFrames) < Lively;
}

void EngineHost::NoteFrameStart() { _versionAtFrameStart = _world->VisualVersion(); }

void EngineHost::RunAnimationUnlessResting() {
    const bool changed = _world->VisualVersion() != _versionAtFrameStart;
    _livelyFrames = (_livelyFrames << 1) | (changed ? 1u : 0u);
    if (!Resting()) _world->RunAnimation();
}

void EngineHost::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_USEREVENT) _lastTouch = std::chrono::steady_clock::now();
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            _minimized = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            _minimized = false;
            _world->MarkVisualChanged();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!_minimized) SetPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateUiScale();
            _world->MarkVisualChanged();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            _world->MarkVisualChanged();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            const SDL_FPoint at = _renderer->WindowToOutput(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            _input.SetMousePosition(at);
            _input.AddPointer(
                {0, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, at});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const SDL_FPoint at = _renderer->WindowToOutput(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            _input.SetMousePosition(at);
            if (event.motion.state & SDL_BUTTON_LMASK) _input.AddPointer({0, PointerPhase::Move, at});
        }
        break;
    case SDL_MOUSEWHEEL:
        _input.AddWheel(event.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const SDL_Point out = _renderer->OutputSize();
        const SDL_FPoint at{event.tfinger.x * static_cast<float>(out.x),
                            event.tfinger.y * static_cast<float>(out.y)};
        const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        _input.AddPointer({1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF), phase, at});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        _input.AddKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.keysym.mod);
        break;
    case SDL_TEXTINPUT:
        _input.AddText(event.text.text);
        break;
    default:
        break;
    }
}

void EngineHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void EngineHost::DrawIfNeeded(bool draw) {
    // A resting menu draws nothing for a long time; the replaced glyph page must not wait for it.
    if (_text) _text->ReleaseOldPages();
    if (draw && !_minimized && _renderer->NeedsDraw(*_world)) {
        _renderer->Build(*_world);
        _renderer->SubmitAndPresent();
        ++_drawn;
    }
}

void EngineHost::AttachTo(Runtime::FrameLoop& loop) {
    using Runtime::Phase;
    using Runtime::PhaseOrder;
    _loop = &loop;
    _loopHooks.clear();
    _loopHooks.push_back(loop.Add(Phase::Input, [this] {
        NoteFrameStart();
        _world->SetTimeScale(static_cast<float>(_loop->TimeScale()));
        _world->BeginFrame(static_cast<float>(_loop->RealDeltaTime()));
        _world->Extension<UiSystem>().ProcessInput(_input);
        _input.BeginFrame();
    }));
    _loopHooks.push_back(loop.Add(
        Phase::Initialization, [this] { _world->RunStarts(); }, PhaseOrder::AfterWaits));
    _loopHooks.push_back(loop.Add(
        Phase::Update, [this] { _world->RunUpdate(); }, PhaseOrder::AfterWaits));
    _loopHooks.push_back(loop.Add(Phase::Animation, [this] { RunAnimationUnlessResting(); }));
    _loopHooks.push_back(loop.Add(Phase::LateUpdate, [this] { _world->RunLateUpdate(); }));
    _loopHooks.push_back(loop.Add(
        Phase::PostLateUpdate, [this] { _world->Extension<UiSystem>().UpdateLayout(); },
        PhaseOrder::AfterWaits));
    _loopHooks.push_back(loop.Add(Phase::Draw, [this] { DrawIfNeeded(_drawRequested); }));
    _loopHooks.push_back(loop.Add(
        Phase::EndOfFrame, [this] { _world->EndOfFrame(); }, PhaseOrder::AfterWaits));
}

bool EngineHost::RunFrame(float seconds, bool draw) {
    auto run = [](const std::function<void()>& phase) {
        if (phase) phase();
    };
    PumpEvents();
    if (_loop) {
        _drawRequested = draw;
        _loop->RunFrame(seconds);
        return !_quit;
    }
    NoteFrameStart();
    _world->BeginFrame(seconds);
    auto& ui = _world->Extension<UiSystem>();
    ui.ProcessInput(_input);
    _input.BeginFrame();
    run(_phases.Input);
    run(_phases.Startup);
    _world->RunStarts();
    run(_phases.Update);
    _world->RunUpdate();
    RunAnimationUnlessResting();
    run(_phases.Animation);
    _world->RunLateUpdate();
    run(_phases.LateUpdate);
    ui.UpdateLayout();
    run(_phases.PostLateUpdate);
    DrawIfNeeded(draw);
    run(_phases.EndOfFrame);
    _world->EndOfFrame();
    return !_quit;
}

void EngineHost::Run() {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration<double>(1.0 / std::max(1, _options.TargetFps));
    auto last = Clock::now();
    auto next = last + period;
    _restAllowed = true;
    _lastTouch = last;
    while (!_quit) {
        if (_minimized) {
            // Nothing to draw: sleep in the event queue instead of spinning.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
            last = Clock::now();
            next = last + period;
            continue;
        }
        const auto now = Clock::now();
        const float seconds =
            static_cast<float>(std::min(0.1, std::chrono::duration<double>(now - last).count()));
        last = now;
        if (now < _rushUntil) {
            // A short nap, not a frame period: the workers this load waits for get the processor.
            const bool drawDue = now >= next;
            if (!RunFrame(seconds, drawDue)) break;
            if (drawDue) next = now + period;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        if (!RunFrame(seconds)) break;
        const auto after = Clock::now();
        if (after < next) std::this_thread::sleep_for(next - after);
        next += period;
        if (Clock::now() >
            next + period * 4) // far behind (a breakpoint, a slow disk): do not race to catch up
            next = Clock::now() + period;
    }
}

bool EngineHost::Screenshot(const std::string& path) {
    _world->Extension<UiSystem>().UpdateLayout();
    const bool ok = _renderer->SaveScreenshot(*_world, path);
    ++_drawn;
    return ok;
}

} // namespace Engine
