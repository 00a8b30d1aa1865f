#pragma once
/// Turns a world into pictures with SDL's OpenGL renderer. The game keeps the shape it was
/// started with: a resized window shows the picture scaled to fit, with black bars (letterbox).
/// Building (the draw list, on the processor) and submitting (the draw calls) are separate, so
/// that a frame in which nothing changed costs neither, and the benchmark can time the first.
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_video.h>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"

namespace Engine {

class Renderer {
public:
    /// Renders into `window`, keeping the aspect of `designSize`.
    Renderer(SDL_Window* window, SDL_Point designSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] SDL_Renderer* Native() const noexcept { return _renderer; }
    [[nodiscard]] SDL_Point OutputSize() const;
    /// The letterboxed rectangle of the game inside the window, in pixels.
    [[nodiscard]] SDL_FRect Viewport() const;
    /// Window pixels (as mouse events report them) to output pixels.
    [[nodiscard]] SDL_FPoint WindowToOutput(SDL_FPoint point) const;

    void SetTextSystem(TextSystem* text) noexcept { _text = text; }

    /// True when the picture on screen is not the world's current one.
    [[nodiscard]] bool NeedsDraw(const World& world) const;
    /// Builds the frame's draw list: cameras into their targets, then the overlays.
    void Build(World& world);
    /// Sends the built list to the graphics card and shows it.
    void SubmitAndPresent();
    /// Builds, submits and writes the window's picture as PNG; false (and a log line) on failure.
    bool SaveScreenshot(World& world, const std::string& path);

    [[nodiscard]] const DrawList& LastList() const noexcept { return _list; }
    [[nodiscard]] std::size_t LastDrawCalls() const noexcept { return _list.CommandCount(); }

private:
    void EmitCamera(Camera& camera, const CameraView& view);

    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    SDL_Point _design;
    TextSystem* _text = nullptr;
    DrawList _list;
    std::uint64_t _drawnVersion = 0;
    SDL_Point _drawnSize{0, 0};
    struct Entry {
        float Depth;
        int Order;
        std::uint32_t Sequence;
        WorldRenderer* Target;
    };
    std::vector<Entry> _sorted;
    std::vector<Camera*> _cameras;
    std::vector<IOverlay*> _overlays;
};

} // namespace Engine
