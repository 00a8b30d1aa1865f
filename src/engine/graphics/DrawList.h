#pragma once
/// The frame's geometry, in output pixels, ready for SDL_RenderGeometry: one vertex and one index
/// buffer, cut into commands that share a texture, inside passes that share a target. Consecutive
/// quads from the same atlas page join one command, so the number of draw calls follows the number
/// of page changes, not the number of sprites. Clipping is done on the quads themselves (for
/// axis-aligned ones), so a clipped scroll list batches with its surroundings.
#include <optional>
#include <vector>

#include <SDL2/SDL_render.h>

namespace Engine {

struct DrawCommand {
    SDL_Texture* Texture = nullptr;
    int FirstIndex = 0;
    int IndexCount = 0;
};

struct RenderPass {
    SDL_Texture* Target = nullptr; // null: the window
    std::optional<SDL_Color> Clear;
    SDL_Rect ClearRect{0, 0, 0, 0}; // empty: the whole target
    std::size_t FirstCommand = 0;
    std::size_t CommandCount = 0;
};

class DrawList {
public:
    void Clear();
    void BeginPass(SDL_Texture* target, std::optional<SDL_Color> clear, SDL_Rect clearRect = {0, 0, 0, 0});

    /// Quads from here on are cut to `clip` (pixels); nothing: not cut.
    void SetClip(std::optional<SDL_FRect> clip) { _clip = clip; }
    [[nodiscard]] std::optional<SDL_FRect> Clip() const { return _clip; }

    /// An axis-aligned quad; `uv` in 0..1 of the texture, in the same corner order as `rect`.
    void AddRect(SDL_Texture* texture, SDL_FRect rect, SDL_FRect uv, SDL_Color color);
    /// Any quad: corners top-left, top-right, bottom-right, bottom-left.
    void AddQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
                 SDL_Color color);

    void Submit(SDL_Renderer* renderer) const;

    [[nodiscard]] std::size_t CommandCount() const noexcept { return _commands.size(); }
    [[nodiscard]] std::size_t QuadCount() const noexcept { return _indices.size() / 6; }
    [[nodiscard]] const std::vector<SDL_Vertex>& Vertices() const noexcept { return _vertices; }

private:
    void Append(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<RenderPass> _passes;
    std::optional<SDL_FRect> _clip;
};

} // namespace Engine
