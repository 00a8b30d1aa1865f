#pragma once
/// The frame's geometry, in output pixels, ready for SDL_RenderGeometry: one vertex and one index
/// buffer, cut into commands that share a texture, inside passes that share a target. A quad joins
/// the latest command of its atlas page that it can be moved back to without changing the picture:
/// one that no quad drawn after it overlaps. So a crowd whose sprites come from two pages, drawn far
/// to near, takes a few draw calls, not one per page change, while overlapping sprites keep their
/// order. Clipping is done on the quads themselves (for axis-aligned ones), so a clipped scroll list
/// batches with its surroundings.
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
    [[nodiscard]] std::size_t QuadCount() const noexcept { return _quads.size(); }
    [[nodiscard]] const std::vector<SDL_Vertex>& Vertices() const noexcept { return _vertices; }
    /// The commands in drawing order, their index ranges laid out.
    [[nodiscard]] const std::vector<DrawCommand>& Commands() const;

private:
    /// A quad's bounds in pixels and its place in its command's chain.
    struct Quad {
        float X0, Y0, X1, Y1;
        int FirstVertex;
        int Next; // the next quad of the same command, or -1
    };
    /// A command's quads while the list is built, and the bounds around all of them.
    struct Batch {
        int First, Last;
        float X0, Y0, X1, Y1;
    };
    void Append(SDL_Texture* texture, const SDL_Vertex (&corners)[4]);
    [[nodiscard]] bool Overlaps(const Batch& batch, const Quad& quad) const;
    void LayOut() const;

    std::vector<SDL_Vertex> _vertices;
    std::vector<Quad> _quads;
    std::vector<Batch> _batches;
    mutable std::vector<int> _indices;
    mutable std::vector<DrawCommand> _commands;
    mutable bool _laidOut = true;
    std::vector<RenderPass> _passes;
    std::optional<SDL_FRect> _clip;
};

} // namespace Engine
