#pragma once
/// Fits the interface to the screen, on the main canvas: when it wakes it gives the engine's canvas
/// scaler a constant pixel size of GetScale() output pixels per unit, and the main menu's section
/// pages the width that the screen's aspect asks for. It acts once; a later change of the screen
/// is followed by the engine (UiSystem::SetScaleFactor), not by this component.
///
/// Scene fields: scaler (the engine's CanvasScaler; the object's own, added when missing),
/// referencePixelsPerUnit (55), shouldUseSafeLayoutOffset (true), referenceResolution
/// ([1024, 576]), sections (the section pages' rectangles).
///
/// CanvasReference makes the main canvas's scaler reachable from anything that wakes later (an
/// object outside the canvas that follows the interface's scale). Scene field: canvasScaler.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/scaling/CanvasScaling.h"

namespace Game::UI {

class MOXCanvasScaler final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "MOXCanvasScaler"; }

    static constexpr double Asp16V9 = CanvasScaling::Asp16V9;

    /// The interface's scale factor for the screen as it is now.
    [[nodiscard]] float GetScale() const;
    /// The width given to every section page when the scaler woke.
    [[nodiscard]] float PreferedWidth() const noexcept { return _preferedWidth; }
    /// The last aspect correction computed by any scaler.
    [[nodiscard]] static double Diff() noexcept { return _diff; }

    static void Register(Engine::ComponentRegistry& registry);

    Engine::Ref<Engine::CanvasScaler> Scaler;
    float ReferencePixelsPerUnit = CanvasScaling::DefaultReferencePixelsPerUnit;
    /// Kept for the scene's data: the offset it would take off the height is always 0 (see
    /// CanvasScaling::Scale).
    bool ShouldUseSafeLayoutOffset = true;
    glm::vec2 ReferenceResolution = CanvasScaling::DefaultReferenceResolution;
    std::vector<Engine::Ref<Engine::RectTransform>> Sections;

protected:
    void Awake() override;

private:
    static inline double _diff = 1;
    float _preferedWidth = CanvasScaling::DefaultReferenceResolution.x;
};

class CanvasReference final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "CanvasReference"; }

    /// The canvas reference that woke last, or null (none woke, or it is gone).
    [[nodiscard]] static CanvasReference* Instance() noexcept { return _instance.Get(); }

    Engine::Ref<MOXCanvasScaler> CanvasScaler;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override { _instance = this; }

private:
    static inline Engine::Ref<CanvasReference> _instance;
};

} // namespace Game::UI
