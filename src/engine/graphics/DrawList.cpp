/*
 * Collects textured quads into passes and merges those that share a texture into fewer
 * SDL_RenderGeometry calls, without changing which quad covers which. AddRect and AddQuad apply
 * the clip and hand four corners to Append, which picks a command for them. The quads of a command
 * form a linked list through _quads, and _batches runs parallel to _commands with the ends and
 * bounds of each list. Indices are written only by LayOut, when Commands or Submit needs them,
 * because a later quad may still join an earlier command.
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// How far back a quad looks for a command of its page: enough for a lane of units a side, few
// enough that building the list stays linear in practice.
constexpr std::size_t LookBackCommands = 48;
constexpr int LookBackQuads = 1024;

} // namespace

void DrawList::Clear() {
    _vertices.clear();
    _quads.clear();
    _batches.clear();
    _indices.clear();
    _commands.clear();
    _laidOut = true;
    _passes.clear();
    _clip.reset();
}

void DrawList::BeginPass(SDL_Texture* target, std::optional<SDL_Color> clear, SDL_Rect clearRect) {
    // The pass begins at the current end of the commands, and Append never looks back past that
    // point, so quads do not move between passes.
    _passes.push_back({target, clear, clearRect, _commands.size(), 0});
    // A clip does not carry over into the next pass.
    _clip.reset();
}

bool DrawList::Overlaps(const Batch& batch, const Quad& quad) const {
    // The batch's bounds rule out most cases before its quads are walked one by one. Quads that
    // only touch at an edge do not overlap. Rotated quads are judged by their bounding boxes,
    // which can cost a merge but never the right order.
    if (quad.X1 <= batch.X0 || quad.X0 >= batch.X1 || quad.Y1 <= batch.Y0 || quad.Y0 >= batch.Y1)
        return false;
    for (int i = batch.First; i >= 0; i = _quads[static_cast<std::size_t>(i)].Next) {
        const Quad& other = _quads[static_cast<std::size_t>(i)];
        if (quad.X1 > other.X0 && quad.X0 < other.X1 && quad.Y1 > other.Y0 && quad.Y0 < other.Y1) return true;
    }
    return false;
}

void DrawList::Append(SDL_Texture* texture, const SDL_Vertex (&corners)[4]) {
    // A quad added before any BeginPass goes to the window, with no clearing.
    if (_passes.empty()) BeginPass(nullptr, std::nullopt);
    RenderPass& pass = _passes.back();
    // Any indices written so far are out of date once a quad is added.
    _laidOut = false;
    Quad quad{corners[0].position.x,
              corners[0].position.y,
              corners[0].position.x,
              corners[0].position.y,
              static_cast<int>(_vertices.size()),
              -1};
    for (const SDL_Vertex& corner : corners) {
        quad.X0 = std::min(quad.X0, corner.position.x);
        quad.Y0 = std::min(quad.Y0, corner.position.y);
        quad.X1 = std::max(quad.X1, corner.position.x);
        quad.Y1 = std::max(quad.Y1, corner.position.y);
    }
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    const int index = static_cast<int>(_quads.size());
    _quads.push_back(quad);

    // The latest command of this page that no later command's quad overlaps this one in.
    std::size_t joins = _commands.size();
    int looked = 0;
    // Say A and C share a page and B, added between them, has another. If C does not overlap B, it
    // can join A's command and be drawn before B with no visible difference; if it does, it needs
    // a command of its own after B.
    for (std::size_t k = _commands.size();
         k > pass.FirstCommand && _commands.size() - k < LookBackCommands;) {
        --k;
        // Tested before the overlap, because quads within one command keep their order and may
        // cover each other.
        if (_commands[k].Texture == texture) {
            joins = k;
            break;
        }
        // Each quad has six indices, so this counts the quads passed over.
        looked += _commands[k].IndexCount / 6;
        if (looked > LookBackQuads || Overlaps(_batches[k], quad)) break;
    }
    // No command can take the quad. Both vectors grow together, so that an index into one fits the
    // other, and joins now points at the new entry.
    if (joins == _commands.size()) {
        _commands.push_back({texture, 0, 0});
        _batches.push_back({index, index, quad.X0, quad.Y0, quad.X1, quad.Y1});
        ++pass.CommandCount;
    } else {
        Batch& batch = _batches[joins];
        // Linking at the tail keeps the quads of a command in the order they were added.
        _quads[static_cast<std::size_t>(batch.Last)].Next = index;
        batch.Last = index;
        batch.X0 = std::min(batch.X0, quad.X0);
        batch.Y0 = std::min(batch.Y0, quad.Y0);
        batch.X1 = std::max(batch.X1, quad.X1);
        batch.Y1 = std::max(batch.Y1, quad.Y1);
    }
    _commands[joins].IndexCount += 6;
}

void DrawList::LayOut() const {
    if (_laidOut) return;
    _indices.clear();
    for (std::size_t k = 0; k < _commands.size(); ++k) {
        _commands[k].FirstIndex = static_cast<int>(_indices.size());
        for (int i = _batches[k].First; i >= 0; i = _quads[static_cast<std::size_t>(i)].Next) {
            // Quads of one command may lie apart in the vertices, and the indices bring them
            // together. Quads 0 and 2 give 0, 1, 2, 0, 2, 3, then 8, 9, 10, 8, 10, 11.
            const int base = _quads[static_cast<std::size_t>(i)].FirstVertex;
            for (int offset : {0, 1, 2, 0, 2, 3})
                _indices.push_back(base + offset);
        }
    }
    _laidOut = true;
}

const std::vector<DrawCommand>& DrawList::Commands() const {
    LayOut();
    return _commands;
}

void DrawList::AddRect(SDL_Texture* texture, SDL_FRect rect, SDL_FRect uv, SDL_Color color) {
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.w, y1 = rect.y + rect.h;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    if (_clip) {
        const float cx0 = _clip->x, cy0 = _clip->y, cx1 = _clip->x + _clip->w, cy1 = _clip->y + _clip->h;
        // Mirrored rectangles have negative sizes, so the edges are sorted before they are
        // compared with the clip.
        const float lo_x = std::min(x0, x1), hi_x = std::max(x0, x1), lo_y = std::min(y0, y1),
                    hi_y = std::max(y0, y1);
        if (hi_x <= cx0 || lo_x >= cx1 || hi_y <= cy0 || lo_y >= cy1) return;
        // Cut each edge and move its texture coordinate in proportion (quads may be mirrored).
        auto cut = [](float& a, float& b, float& ua, float& ub, float lo, float hi) {
            const float span = b - a;
            if (span == 0) return;
            const float na = std::clamp(a, lo, hi), nb = std::clamp(b, lo, hi);
            // Texture change per pixel, taken before the edges move. An edge from 0 to 100 with u
            // from 0 to 1, cut to 25..75, gets u from 0.25 to 0.75; a mirrored edge works too, as
            // the span's sign cancels out.
            const float du = (ub - ua) / span;
            ua += (na - a) * du;
            ub += (nb - b) * du;
            a = na;
            b = nb;
        };
        cut(x0, x1, u0, u1, cx0, cx1);
        cut(y0, y1, v0, v1, cy0, cy1);
    }
    const SDL_Vertex corners[4] = {{{x0, y0}, color, {u0, v0}},
                                   {{x1, y0}, color, {u1, v0}},
                                   {{x1, y1}, color, {u1, v1}},
                                   {{x0, y1}, color, {u0, v1}}};
    Append(texture, corners);
}

void DrawList::AddQuad(SDL_Texture* texture, const SDL_FPoint (&p)[4], const SDL_FPoint (&uv)[4],
                       SDL_Color color) {
    // The comparison is exact, so a slight rotation takes the general path below, as does a quad
    // with no width or height.
    const bool axisAligned = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
                             uv[0].y == uv[1].y && uv[1].x == uv[2].x && p[0].x != p[1].x && p[1].y != p[2].y;
    if (axisAligned) {
        // Corners 0 and 2 give the whole rectangle, with a negative width or height when it is
        // mirrored.
        AddRect(texture, {p[0].x, p[0].y, p[2].x - p[0].x, p[2].y - p[0].y},
                {uv[0].x, uv[0].y, uv[2].x - uv[0].x, uv[2].y - uv[0].y}, color);
        return;
    }
    if (_clip) { // a rotated quad is kept whole or dropped
        float lo_x = p[0].x, hi_x = p[0].x, lo_y = p[0].y, hi_y = p[0].y;
        for (const auto& q : p) {
            lo_x = std::min(lo_x, q.x);
            hi_x = std::max(hi_x, q.x);
            lo_y = std::min(lo_y, q.y);
            hi_y = std::max(hi_y, q.y);
        }
        if (hi_x <= _clip->x || lo_x >= _clip->x + _clip->w || hi_y <= _clip->y ||
            lo_y >= _clip->y + _clip->h)
            return;
    }
    const SDL_Vertex corners[4] = {
        {p[0], color, uv[0]}, {p[1], color, uv[1]}, {p[2], color, uv[2]}, {p[3], color, uv[3]}};
    Append(texture, corners);
}

void DrawList::Submit(SDL_Renderer* renderer) const {
    LayOut();
    for (const RenderPass& pass : _passes) {
        SDL_SetRenderTarget(renderer, pass.Target);
        if (pass.Clear) {
            SDL_SetRenderDrawColor(renderer, pass.Clear->r, pass.Clear->g, pass.Clear->b, pass.Clear->a);
            // A clear rectangle of no width means the whole target.
            if (pass.ClearRect.w > 0) {
                // Without blending, the fill replaces the pixels, alpha included, as a real clear
                // would.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer, &pass.ClearRect);
            } else {
                SDL_RenderClear(renderer);
            }
        }
        for (std::size_t i = pass.FirstCommand; i < pass.FirstCommand + pass.CommandCount; ++i) {
            const DrawCommand& command = _commands[i];
            // Indices count from the start of the shared vertex array, so every call passes all of
            // it and only the index range differs.
            SDL_RenderGeometry(renderer, command.Texture, _vertices.data(),
                               static_cast<int>(_vertices.size()), _indices.data() + command.FirstIndex,
                               command.IndexCount);
        }
    }
    // Leaves the window as the target for whatever is drawn next.
    SDL_SetRenderTarget(renderer, nullptr);
}

} // namespace Engine
