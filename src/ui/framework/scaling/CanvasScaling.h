#pragma once
/// The arithmetic that fits the interface to the screen, apart from any scene: the canvas's scale
/// factor, the aspect correction that sizes the main menu's section pages, the rescaling of scene
/// objects outside the canvas to the same scale, and the anchors that fit rectangles to the safe
/// area. Everything is measured in pixels, y up from the screen's bottom-left corner, and in single
/// precision unless a double is named. Each rule is applied once, when its object wakes or starts;
/// none follows later changes of the screen.
///
/// The aspect correction was made for a reference canvas taller than wide (its constant is the
/// width / height of 9:16); on the landscape canvas it is far below 1, and the scene data that uses
/// it (the reference width and the section pages) is set with that in mind.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game::UI {

/// A rectangle of pixels, y up, from its lower-left corner.
struct ScreenRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class CanvasScaling {
public:
    CanvasScaling() = delete;

    static constexpr glm::vec2 DefaultReferenceResolution{1024, 576};
    static constexpr float DefaultReferencePixelsPerUnit = 55;
    /// The width / height that needs no correction.
    static constexpr double Asp16V9 = 0.5627;
    /// The reference of objects outside the canvas that name none of their own.
    static constexpr glm::vec2 DefaultObjectReference{2560, 1440};

    /// `value` kept to 4 decimals of its fraction however small it is: v + 1 rounded to 4 places
    /// (halves to even) in double, then in single precision minus 1. 0.31652 gives 0.3165 and
    /// 0.00004 gives 0.
    [[nodiscard]] static float CustomRound(double value);

    /// The interface's scale factor: the smaller of width / reference x and height / reference y.
    /// The height is the screen's full height: the safe-area offset that could reduce it is that of
    /// the safe area with its lower edge moved to 0, which is always 0, so the safe area is left to
    /// the fitting below.
    [[nodiscard]] static float Scale(glm::vec2 screenPixels,
                                     glm::vec2 referenceResolution = DefaultReferenceResolution);

    /// The aspect correction for a camera of `aspect` (width / height): the smaller of 1 and
    /// CustomRound(0.5627 / CustomRound(aspect)). 2/3 gives 0.844, 0.75 gives 0.7503, 0.5625 and
    /// anything narrower 1.
    [[nodiscard]] static double AspectCorrection(float aspect);

    /// The width of every section page: CustomRound(reference width / correction).
    [[nodiscard]] static float PreferredWidth(float referenceWidth, double aspectCorrection);

    /// How an object outside the canvas follows the interface's scale.
    struct ObjectSettings {
        bool UnifiedScaling = false;
        bool IgnoreSafeArea = false;
        bool CustomReference = false;
        glm::vec2 CustomReferenceSize{0, 0};
    };

    /// What the object's local scale and position are divided by: (Fx, Fy, Fz) with
    /// Fy = Ry x scale / Ha and Fx = Rx x scale / Wa (Fx = Fy when unified), where (Wa, Ha) is the
    /// safe area with its lower edge moved to 0 (its top kept), or the camera's pixel size when the
    /// safe area is ignored. Fz divides the scale's z; the position's z is divided by Fy when
    /// unified and left as it is otherwise (PositionZDivisor).
    [[nodiscard]] static glm::vec3 ObjectFactors(const ObjectSettings& settings, float uiScale,
                                                 ScreenRect safeArea, glm::vec2 cameraPixels);
    [[nodiscard]] static float PositionZDivisor(const ObjectSettings& settings, glm::vec3 factors) {
        return settings.UnifiedScaling ? factors.y : 1.0f;
    }

    /// The anchors (lower left, upper right, as fractions of the canvas) that fit a rectangle to
    /// the safe area with its left edge moved to 0 (its right edge kept): bottom, top and right
    /// insets apply, a left one never does.
    struct Anchors {
        glm::vec2 Min{0, 0};
        glm::vec2 Max{1, 1};
        friend bool operator==(const Anchors&, const Anchors&) = default;
    };
    [[nodiscard]] static Anchors SafeAreaAnchors(ScreenRect safeArea, glm::vec2 canvasPixels);
};

} // namespace Game::UI
