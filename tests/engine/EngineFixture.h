/*
 * Gives engine tests a live host with one scene, and short calls to build UI, feed pointer input
 * and advance time. Opening a host makes the scene that the builders add to, and pointer events
 * queued on the host's input are followed by a step so that a frame can handle them. The scene and
 * the references the builders return belong to the current host's world, so they are good only
 * until the host is replaced or destroyed.
 */
#pragma once
/// An offscreen host (a real OpenGL renderer with no display) and small builders for the tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/EngineHost.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace Engine::Testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Open(1280, 640); }

    void Open(int width, int height) {
        // The old host goes before its successor is built, so two never exist at once; the scene
        // pointer is replaced at the end.
        host.reset();
        HostOptions options;
        options.Width = width;
        options.Height = height;
        options.Offscreen = true;
        host = std::make_unique<EngineHost>(options);
        scene = &host->GetWorld().CreateScene("Test");
    }

    World& world() { return host->GetWorld(); }
    UiSystem& ui() { return world().Extension<UiSystem>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            host->RunFrame(0.01f, false);
    }

    SceneObject& MakeCanvas(std::string name, int order = 0) {
        SceneObject& root = scene->CreateRoot(std::move(name));
        root.AddComponent<Canvas>().SortingOrder = order;
        return root;
    }

    /// An element with fixed size, its pivot at `at` (units from the parent's bottom-left corner).
    static RectTransform& Place(SceneObject& object, glm::vec2 at, glm::vec2 size) {
        RectTransform& rect = RectTransform::On(object);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.Pivot = {0.5f, 0.5f};
        rect.AnchoredPosition = at;
        rect.SizeDelta = size;
        // The fields above are written directly, so the layout has to be told that they changed.
        rect.MarkDirty();
        return rect;
    }

    Image& MakeImage(SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size,
                     Color color = Color::White()) {
        SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, at, size);
        Image& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    Button& MakeButton(SceneObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
        Image& image = MakeImage(parent, std::move(name), at, size);
        return image.Owner().AddComponent<Button>();
    }

    /// Output pixels of a canvas point.
    SDL_FPoint Pixel(glm::vec2 units) { return ui().ToPixels(units); }

    void Press(int id, SDL_FPoint at) { host->GetInput().AddPointer({id, PointerPhase::Down, at}); }
    void MoveTo(int id, SDL_FPoint at) { host->GetInput().AddPointer({id, PointerPhase::Move, at}); }
    void Release(int id, SDL_FPoint at) { host->GetInput().AddPointer({id, PointerPhase::Up, at}); }
    // The step between press and release puts them in separate frames, and the last step lets the
    // release take effect before the caller checks anything.
    void Tap(SDL_FPoint at) {
        Press(0, at);
        Step();
        Release(0, at);
        Step();
    }

    std::unique_ptr<EngineHost> host;
    Scene* scene = nullptr;
};

} // namespace Engine::Testing
