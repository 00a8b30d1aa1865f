/*
 * Tells the component registry about the engine's own component types: the name a YAML file uses
 * for each, and the fields it may set. RegisterEngine is the way in; its lambdas list the fields
 * type by type, and both kinds of label take their text fields from one shared template. The value
 * readers turn a scalar into an animation controller or clip, and the enum tables pair enum values
 * with their words. The setters listed here run later, when the template library applies a file's
 * components, so a bad value shows up while a template is built and not at registration.
 */
#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/HiddenArtRelease.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace mox::core {
using namespace Engine;
// These tables sit in mox::core because a variable template can be specialised only in a namespace
// that encloses it. They also come before RegisterEngine, since a specialisation must be declared
// ahead of the first use that would instantiate it.
template <>
inline constexpr auto EnumMembers<CanvasScaler::ScaleMode> =
    std::array{EnumMember{CanvasScaler::ScaleMode::ScaleWithScreen, "ScaleWithScreen"},
               EnumMember{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"}};
// The quoted words belong to the file format: an enumerator can be renamed in C++ without touching
// a file as long as its word here stays the same.
template <>
inline constexpr auto EnumMembers<FontRole> =
    std::array{EnumMember{FontRole::Title, "Title"}, EnumMember{FontRole::Text, "Text"}};
template <>
inline constexpr auto EnumMembers<HorizontalAlign> =
    std::array{EnumMember{HorizontalAlign::Left, "Left"}, EnumMember{HorizontalAlign::Center, "Center"},
               EnumMember{HorizontalAlign::Right, "Right"}};
// The middle value is "Middle" here but "Center" in HorizontalAlign, so the two tables' words
// cannot be swapped.
template <>
inline constexpr auto EnumMembers<VerticalAlign> =
    std::array{EnumMember{VerticalAlign::Top, "Top"}, EnumMember{VerticalAlign::Middle, "Middle"},
               EnumMember{VerticalAlign::Bottom, "Bottom"}};
template <>
inline constexpr auto EnumMembers<LayoutDirection> =
    std::array{EnumMember{LayoutDirection::Row, "Row"}, EnumMember{LayoutDirection::Column, "Column"},
               EnumMember{LayoutDirection::Grid, "Grid"}};
template <>
inline constexpr auto EnumMembers<LayoutAlign> =
    std::array{EnumMember{LayoutAlign::Start, "Start"}, EnumMember{LayoutAlign::Center, "Center"},
               EnumMember{LayoutAlign::End, "End"}};
} // namespace mox::core

namespace Engine {

// Reads a controller field from its path. Without Content in the context it gives null, but only
// after the node's shape has been checked, so a malformed value is still reported.
template <>
struct ValueReader<std::shared_ptr<const AnimatorController>> {
    static std::shared_ptr<const AnimatorController> Read(const YAML::Node& node, ReadContext& context,
                                                          SceneObject&) {
        if (!node.IsScalar()) throw context.Error(node, "needs the path of an animation controller");
        if (!context.Content) return nullptr;
        try {
            return AnimatorController::Load(*context.Content, node.Scalar());
        } catch (const ContentError& error) {
            // Rethrown through the context, so that the message also carries the place that named
            // the controller and not just what Load said.
            throw context.Error(node, error.what());
        }
    }
};

/// A clip by the controller file that holds it and the state that plays it:
/// "Animations/Popup#Show".
template <>
struct ValueReader<std::shared_ptr<const AnimationClip>> {
    // In "Animations/Popup#Show" the first '#' is at index 16: the 16 characters before it are the
    // controller's path and "Show" is the state. Because the split is at the first '#', a state
    // name may contain another one but a path may not.
    static std::shared_ptr<const AnimationClip> Read(const YAML::Node& node, ReadContext& context,
                                                     SceneObject& owner) {
        // A node that is not a scalar becomes an empty string; that has no '#', so the check below
        // refuses it with the same message.
        const std::string text = node.IsScalar() ? node.Scalar() : std::string();
        const std::size_t hash = text.find('#');
        // Both halves must be present: "#Show" fails on hash == 0, and "Animations/Popup#" fails
        // because hash + 1 and the size are both 17.
        if (hash == std::string::npos || hash == 0 || hash + 1 == text.size())
            throw context.Error(node, "a clip is named \"<controller>#<state>\"");
        // Wrapped in a node so that the controller reader above can do the loading, with its own
        // null and error cases.
        YAML::Node path(text.substr(0, hash));
        const std::shared_ptr<const AnimatorController> controller =
            ValueReader<std::shared_ptr<const AnimatorController>>::Read(path, context, owner);
        // A null controller, which the reader gives when there is no Content, becomes a null clip
        // and not an error.
        if (!controller) return nullptr;
        const AnimatorState* state = controller->Find(std::string_view(text).substr(hash + 1));
        if (!state) throw context.Error(node, "the controller has no state " + text.substr(hash + 1));
        return state->Clip;
    }
};

/// The text style's fields, shared by canvas and world labels.
template <class T>
static void DescribeText(FieldList<T>& f) {
    f.Custom("text", [](T& t, const YAML::Node& n, ReadContext& c) {
        t.SetText(ValueReader<std::string>::Read(n, c, t.Owner()));
    });
    f.Custom("markup", [](T& t, const YAML::Node& n, ReadContext& c) {
        t.SetMarkup(ValueReader<std::string>::Read(n, c, t.Owner()));
    });
    // Makes one key for one member of the style. `f` is captured by reference because `style` is
    // used only during this call; `apply` is copied into the setter, which is stored and runs
    // after this function has returned.
    auto style = [&f](const char* name, auto apply) {
        f.Custom(name, [apply](T& t, const YAML::Node& n, ReadContext& c) {
            // Starts from the label's current style, changes one member and writes the whole back.
            // A template with `size: 40` and an override with `wrap: true` therefore end with
            // both; starting from a fresh TextStyle would reset the size.
            TextStyle s = t.Style();
            apply(s, n, c, t.Owner());
            t.SetStyle(s);
        });
    };
    // The value is a role from the FontRole table, Title or Text, and not the path of a font.
    style("font", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Font = ValueReader<FontRole>::Read(n, c, o);
    });
    style("size", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Size = ValueReader<float>::Read(n, c, o);
    });
    style("minSize", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.MinSize = ValueReader<float>::Read(n, c, o);
    });
    style("align", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Horizontal = ValueReader<HorizontalAlign>::Read(n, c, o);
    });
    style("valign", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Vertical = ValueReader<VerticalAlign>::Read(n, c, o);
    });
    style("wrap", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Wrap = ValueReader<bool>::Read(n, c, o);
    });
    style("outline", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Outline = ValueReader<float>::Read(n, c, o);
    });
    style("outlineColor", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.OutlineColor = ValueReader<Color>::Read(n, c, o);
    });
    style("drop", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.Drop = ValueReader<float>::Read(n, c, o);
    });
    style("lineSpacing", [](TextStyle& s, const YAML::Node& n, ReadContext& c, SceneObject& o) {
        s.LineSpacing = ValueReader<float>::Read(n, c, o);
    });
    // The text colour has its own setter on the component, while outlineColor above is a member of
    // the style.
    f.Add("color", &T::SetColor);
}

// The first string of each Register call is the type's key under `components`, and the strings
// given to Add are its field keys. Files depend on both, so changing one breaks the files that use
// it, while a C++ member can be renamed together with its pointer here. A key that is not listed
// is refused by ApplyComponents.
void ComponentRegistry::RegisterEngine(ComponentRegistry& r) {
    r.Register<Camera>("Camera", [](FieldList<Camera>& f) {
        f.Add("size", &Camera::OrthographicSize);
        f.Add("order", &Camera::Order);
        f.Add("cullingMask", &Camera::CullingMask);
        f.Add("clearColor", &Camera::ClearColor);
    });
    r.Register<RenderTexture>("RenderTexture", [](FieldList<RenderTexture>& f) {
        f.Add("width", &RenderTexture::Width);
        f.Add("height", &RenderTexture::Height);
        f.Add("source", &RenderTexture::Source);
    });
    r.Register<SpriteRenderer>("SpriteRenderer", [](FieldList<SpriteRenderer>& f) {
        f.Add("sprite", &SpriteRenderer::SetSprite);
        f.Add("color", &SpriteRenderer::SetColor);
        f.Add("fill", &SpriteRenderer::SetFill);
        f.Add("grey", &SpriteRenderer::SetGrey);
        f.Add("order", &SpriteRenderer::SortingOrder);
    });
    // The text keys are the same as Label's below, as both come from DescribeText; a text key
    // added there reaches both types, and one added here reaches world labels alone.
    r.Register<WorldLabel>("WorldLabel", [](FieldList<WorldLabel>& f) {
        DescribeText(f);
        f.Add("box", &WorldLabel::Box);
        f.Add("pivot", &WorldLabel::Pivot);
        f.Add("order", &WorldLabel::SortingOrder);
    });
    r.Register<Canvas>("Canvas", [](FieldList<Canvas>& f) {
        f.Add("order", &Canvas::SortingOrder);
        f.Add("overrideSorting", &Canvas::OverrideSorting);
    });
    r.Register<CanvasScaler>("CanvasScaler", [](FieldList<CanvasScaler>& f) {
        f.Add("mode", &CanvasScaler::SetMode);
        f.Add("scaleFactor", &CanvasScaler::SetScaleFactor);
        f.Add("referencePixelsPerUnit", &CanvasScaler::ReferencePixelsPerUnit);
    });
    r.Register<Image>("Image", [](FieldList<Image>& f) { DescribeImage(f); });
    r.Register<Label>("Label", [](FieldList<Label>& f) {
        DescribeText(f);
        f.Add("raycastTarget", &Label::RaycastTarget);
    });
    // Gate, interactable and image appear again under Toggle: a field list is typed by its
    // component, so shared keys are kept in step by hand.
    r.Register<Button>("Button", [](FieldList<Button>& f) {
        f.Add("gate", &Button::GateName);
        f.Add("interactable", &Button::SetInteractable);
        f.Add("image", &Button::TargetImage);
        f.Add("pressedSprite", &Button::PressedSprite);
        f.Add("pressedOffset", &Button::PressedOffset);
    });
    r.Register<Toggle>("Toggle", [](FieldList<Toggle>& f) {
        f.Add("gate", &Toggle::GateName);
        f.Add("interactable", &Toggle::SetInteractable);
        f.Add("image", &Toggle::TargetImage);
        f.Add("checkmark", &Toggle::Checkmark);
        // Field names are read as strings, so an unquoted `on` stays the text "on" and is not
        // taken for a boolean.
        f.Add("on", &Toggle::InitiallyOn);
    });
    r.Register<InputField>("InputField", [](FieldList<InputField>& f) {
        f.Add("label", &InputField::TextLabel);
        f.Add("placeholder", &InputField::Placeholder);
        f.Add("limit", &InputField::CharacterLimit);
        f.Add("text", &InputField::SetText);
    });
    r.Register<ScrollView>("ScrollView", [](FieldList<ScrollView>& f) {
        f.Add("content", &ScrollView::Content);
        f.Add("viewport", &ScrollView::Viewport);
        f.Add("horizontal", &ScrollView::Horizontal);
        f.Add("vertical", &ScrollView::Vertical);
        f.Add("inertia", &ScrollView::Inertia);
        f.Add("deceleration", &ScrollView::DecelerationRate);
        f.Add("wheelStep", &ScrollView::WheelStep);
    });
    // It lists no fields; a file names it with an empty value, as in `- RectMask:`, which
    // ApplyComponents accepts as a component without fields.
    r.Register<RectMask>("RectMask", [](FieldList<RectMask>&) {});
    r.Register<SafeAreaFitter>("SafeAreaFitter", [](FieldList<SafeAreaFitter>&) {});
    r.Register<LayoutGroup>("LayoutGroup", [](FieldList<LayoutGroup>& f) {
        f.Add("direction", &LayoutGroup::Direction);
        f.Add("spacing", &LayoutGroup::Spacing);
        f.Add("padding", &LayoutGroup::Padding);
        f.Add("align", &LayoutGroup::Align);
        f.Add("alignAcross", &LayoutGroup::AlignAcross);
        f.Add("expand", &LayoutGroup::ExpandChildren);
        f.Add("stretchAcross", &LayoutGroup::StretchAcross);
        f.Add("fitContent", &LayoutGroup::FitContent);
        f.Add("cellSize", &LayoutGroup::CellSize);
        f.Add("columns", &LayoutGroup::Columns);
    });
    // A clip is named as "<controller>#<state>", while the Animator below takes the controller's
    // path alone.
    r.Register<ClipPlayer>("ClipPlayer", [](FieldList<ClipPlayer>& f) {
        f.Add("clip", &ClipPlayer::Clip);
        f.Add("playOnAwake", &ClipPlayer::PlayOnAwake);
        f.Add("speed", &ClipPlayer::Speed);
    });
    r.Register<Animator>("Animator", [](FieldList<Animator>& f) {
        f.Add("controller", &Animator::Controller);
        f.Add("speed", &Animator::Speed);
    });
    // The sprite is bound to the data member, where SpriteRenderer goes through SetSprite. Each
    // end of a range is a key of its own, so an override can move one end and leave the other.
    r.Register<ParticleSystem>("ParticleSystem", [](FieldList<ParticleSystem>& f) {
        f.Add("sprite", &ParticleSystem::Sprite);
        f.Add("max", &ParticleSystem::MaxParticles);
        f.Add("rate", &ParticleSystem::Rate);
        f.Add("burst", &ParticleSystem::Burst);
        f.Add("loop", &ParticleSystem::Loop);
        f.Add("duration", &ParticleSystem::Duration);
        f.Add("playOnAwake", &ParticleSystem::PlayOnAwake);
        f.Add("worldSpace", &ParticleSystem::WorldSpace);
        f.Add("lifetimeMin", &ParticleSystem::LifetimeMin);
        f.Add("lifetimeMax", &ParticleSystem::LifetimeMax);
        f.Add("speedMin", &ParticleSystem::SpeedMin);
        f.Add("speedMax", &ParticleSystem::SpeedMax);
        f.Add("angle", &ParticleSystem::Angle);
        f.Add("spread", &ParticleSystem::Spread);
        f.Add("gravity", &ParticleSystem::Gravity);
        f.Add("startSize", &ParticleSystem::StartSize);
        f.Add("endSize", &ParticleSystem::EndSize);
        f.Add("spinMin", &ParticleSystem::SpinMin);
        f.Add("spinMax", &ParticleSystem::SpinMax);
        f.Add("startColor", &ParticleSystem::StartColor);
        f.Add("endColor", &ParticleSystem::EndColor);
        f.Add("order", &ParticleSystem::SortingOrder);
        f.Add("seed", &ParticleSystem::Seed);
    });
    r.Register<AudioSource>("AudioSource", [](FieldList<AudioSource>& f) {
        f.Add("clip", &AudioSource::Clip);
        f.Add("volume", &AudioSource::Volume);
        f.Add("loop", &AudioSource::Loop);
        f.Add("playOnAwake", &AudioSource::PlayOnAwake);
        f.Add("delay", &AudioSource::Delay);
    });
    // Its field list is kept with its class. The entry made here is also what lets the injector
    // find its Construct; without the loader it gets there, Restore returns at once and no sprite
    // comes back.
    HiddenArtRelease::Register(r);
}

} // namespace Engine
