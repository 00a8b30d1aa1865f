/*
 * Turns a world's cameras and overlays into one draw list and plays it through SDL. Build fills
 * the list and notes the visual version and output size it was built for, which NeedsDraw compares
 * later; SubmitAndPresent sends the list as last built, so Build has to run first. Cameras with a
 * target come before the window's passes, so their textures are finished when the window shows
 * them. The vectors that are sorted are members, which lets them keep their memory between frames.
 */
#include "engine/graphics/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL2/SDL_image.h>
#include <dlfcn.h>

#include "engine/graphics/Camera.h"
#include "runtime/Log.h"

// Mesa keeps a few allocations for the life of the process and is unloaded before the leak
// checker looks, so its frames cannot be named and every sanitized run would report them. Keep
// its libraries loaded to the end and leave their own allocations out; ours are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:_dri.so\nleak:libLLVM\nleak:"
           "libdbus\nleak:libX11\n";
}

namespace Engine {

// The local static runs the lambda once per process, however many renderers are made. A library
// that cannot be loaded is skipped, since the result of dlopen is not looked at.
static void KeepGraphicsDriverLoaded() {
    static const bool once = [] {
        for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                    "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        return true;
    }();
    (void)once;
}

Renderer::Renderer(SDL_Window* window, SDL_Point designSize) : _window(window), _design(designSize) {
    KeepGraphicsDriverLoaded();
    // SDL reads the hint while creating the renderer, so it has to be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer one of any kind will do, as long as it can draw into
    // textures, which the camera targets need.
    if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) throw std::runtime_error(std::string("cannot create the renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

SDL_Point Renderer::OutputSize() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
    return size;
}

// Example: a 1280x720 design in a 1000x1000 output. The output is narrower than 16:9, so w stays
// 1000 and h becomes 562.5, floored to 562; y is floor(438 / 2) = 219, which leaves bars above and
// below.
SDL_FRect Renderer::Viewport() const {
    const SDL_Point out = OutputSize();
    const float designAspect = static_cast<float>(_design.x) / static_cast<float>(std::max(_design.y, 1));
    float w = static_cast<float>(out.x), h = static_cast<float>(out.y);
    if (w / std::max(h, 1.0f) > designAspect)
        w = h * designAspect;
    else
        h = w / designAspect;
    // Whole pixels, so that glyphs and 1x art land on the pixel grid.
    w = std::floor(w);
    h = std::floor(h);
    return {std::floor((static_cast<float>(out.x) - w) * 0.5f),
            std::floor((static_cast<float>(out.y) - h) * 0.5f), w, h};
}

// The two sizes differ on high-density displays: with a window 800 wide and an output of 1600, x =
// 100 becomes 200. The result counts from the output's corner, not from the letterboxed
// viewport's.
SDL_FPoint Renderer::WindowToOutput(SDL_FPoint point) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const SDL_Point out = OutputSize();
    return {point.x * static_cast<float>(out.x) / static_cast<float>(std::max(ww, 1)),
            point.y * static_cast<float>(out.y) / static_cast<float>(std::max(wh, 1))};
}

// A resize moves the letterbox without touching the world, so the size is compared as well as the
// version.
bool Renderer::NeedsDraw(const World& world) const {
    const SDL_Point size = OutputSize();
    return world.VisualVersion() != _drawnVersion || size.x != _drawnSize.x || size.y != _drawnSize.y;
}

void Renderer::EmitCamera(Camera& camera, const CameraView& view) {
    camera.SetLastView(view);
    auto& graphics = camera.GetWorld().Extension<Graphics>();
    _sorted.clear();
    // Far outside the view (by more than the view's own size, which covers the spread of a
    // particle system around its emitter) is not drawn: the portrait studio off to the side
    // stays out of the lane's camera, and the lane out of the studio's.
    const glm::vec2 reach{view.Viewport.w / view.PixelsPerUnit * 1.5f,
                          view.Viewport.h / view.PixelsPerUnit * 1.5f};
    for (WorldRenderer* renderer : graphics.Renderers) {
        // Example: a viewport 1280 pixels wide at 2 pixels per unit shows 640 units, 320 to each
        // side of the centre, and reach.x is 960. The test uses the object's position alone, so a
        // picture reaching further than that from its origin can vanish while part of it should be
        // in view.
        const glm::vec2 offset = renderer->Owner().WorldPosition() - view.Center;
        if (std::abs(offset.x) > reach.x || std::abs(offset.y) > reach.y) continue;
        // The layer picks one bit of the mask: layer 3 is drawn when bit 3 is set. The & 31 keeps
        // the shift within 32 bits, so layer 35 tests bit 3 too.
        if ((camera.CullingMask >> (renderer->Owner().Layer & 31) & 1u) != 0)
            _sorted.push_back(
                {renderer->Owner().WorldDepth(), renderer->SortingOrder, renderer->Sequence(), renderer});
    }
    // std::sort keeps no order among equals, so Sequence settles ties of depth and order; without
    // it such sprites could swap places between frames.
    std::sort(_sorted.begin(), _sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.Depth != b.Depth) return a.Depth > b.Depth; // far first
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Sequence < b.Sequence;
    });
    DrawContext context{_list, _text, view.PixelsPerUnit};
    // Cuts the camera's quads to its viewport, so that nothing spills onto the bars. It is lifted
    // after the loop, or the overlays would be cut to the last camera's view.
    _list.SetClip(view.Viewport);
    for (const Entry& entry : _sorted)
        entry.Target->Emit(context, view);
    _list.SetClip(std::nullopt);
}

void Renderer::Build(World& world) {
    _list.Clear();
    auto& graphics = world.Extension<Graphics>();
    // Sorted as a copy, so the world's own list keeps the order in which cameras were added.
    _cameras.assign(graphics.Cameras.begin(), graphics.Cameras.end());
    std::sort(_cameras.begin(), _cameras.end(), [](Camera* a, Camera* b) { return a->Order < b->Order; });
    for (Camera* camera : _cameras) {
        if (!camera->Target) continue;
        const SDL_FRect output{0, 0, static_cast<float>(camera->Target->Width()),
                               static_cast<float>(camera->Target->Height())};
        // A target keeps its pixels from the last frame, so it is cleared even when the camera
        // names no colour; transparent then, so that what lies behind an image showing it stays
        // visible.
        std::optional<SDL_Color> clear;
        if (camera->ClearColor)
            clear = camera->ClearColor->ToSdl();
        else
            clear = SDL_Color{0, 0, 0, 0};
        _list.BeginPass(camera->Target->Native(), clear);
        EmitCamera(*camera, camera->ViewFor(output));
    }
    const SDL_FRect viewport = Viewport();
    // Blackens the whole window first, which colours the bars and covers a world with no camera.
    // Each window camera with a clear colour then clears its own rectangle only; one without draws
    // over what is already there.
    _list.BeginPass(nullptr, SDL_Color{0, 0, 0, 255});
    for (Camera* camera : _cameras) {
        if (camera->Target) continue;
        const CameraView view = camera->ViewFor(viewport);
        if (camera->ClearColor) {
            _list.BeginPass(nullptr, camera->ClearColor->ToSdl(),
                            SDL_Rect{static_cast<int>(view.Viewport.x), static_cast<int>(view.Viewport.y),
                                     static_cast<int>(view.Viewport.w), static_cast<int>(view.Viewport.h)});
        }
        EmitCamera(*camera, view);
    }
    _overlays.assign(graphics.Overlays.begin(), graphics.Overlays.end());
    // Insertion sort: stable without the buffer std::stable_sort takes each frame.
    for (std::size_t i = 1; i < _overlays.size(); ++i)
        for (std::size_t k = i; k > 0 && _overlays[k - 1]->OverlayOrder() > _overlays[k]->OverlayOrder(); --k)
            std::swap(_overlays[k - 1], _overlays[k]);
    // Overlays get their viewport in output pixels, so one unit is one pixel here.
    DrawContext context{_list, _text, 1};
    for (IOverlay* overlay : _overlays)
        overlay->EmitOverlay(context, viewport);
    // Read after emitting, so a version raised while the list was being built counts as drawn and
    // asks for no further frame.
    _drawnVersion = world.VisualVersion();
    _drawnSize = OutputSize();
}

void Renderer::SubmitAndPresent() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _list.Submit(_renderer);
    SDL_RenderPresent(_renderer);
}

bool Renderer::SaveScreenshot(World& world, const std::string& path) {
    Build(world);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _list.Submit(_renderer);
    const SDL_Point size = OutputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    // The pixels have to be read before SDL_RenderPresent, after which the back buffer's content
    // is undefined. If the surface could not be made, the read is skipped and ok is false.
    bool ok = shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (ok) {
        // The window has no use for alpha; a PNG viewer would show a half-covered pixel as see-through.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* pixels = static_cast<Uint8*>(shot->pixels);
        // Rows are stepped by pitch, which may be wider than 4 bytes per pixel; alpha is the
        // fourth byte of RGBA32.
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                pixels[static_cast<std::ptrdiff_t>(y) * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) Runtime::Log::Error("Screenshot " + path + " failed: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    // Shown even when saving failed: Build has already marked this frame as drawn, so NeedsDraw
    // would not ask for it again.
    SDL_RenderPresent(_renderer);
    return ok;
}

} // namespace Engine
