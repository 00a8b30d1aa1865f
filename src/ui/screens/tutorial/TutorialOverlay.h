#pragma once
/// The tutorial overlay: the scene window that draws one tutorial step over the whole interface,
/// a speech bubble with the villager or the villain beside it, a tapping hand, frames that light
/// up the elements the step is about, an arrow and a next button. It draws exactly what one view
/// record says; each record redraws everything, so the window keeps no state of its own. Once
/// shown by the first step it stays active; the empty record hides its parts instead.
///
/// Positions and sizes are in the window's own space, about its centre: the overlay's parts are
/// anchored at the window's pivot, and the step presenter converts every target into that space.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "config/MetaGameRecords.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "runtime/Task.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::Services {
class TutorialService;
}
namespace Game::UI::Atlas {
class SpriteAtlasRegistry;
}

namespace Game::UI::Windows {

/// One placed overlay part. The default is the absent part: inactive, zero-sized, at the centre.
struct ObjectPosition {
    bool Active = false;
    glm::vec2 Position{0, 0};
    glm::vec2 Size{0, 0};
    /// Euler angles in degrees; the interface turns only about z.
    glm::vec3 Rotation{0, 0, 0};
    /// The target's image, which a highlight copies so that the target shows through the dimming.
    Engine::Ref<Engine::Image> Visual;
};

/// The turn of an object on screen: its own and its parents' turns added up, in degrees.
[[nodiscard]] float WorldRotation(const Engine::SceneObject& object);
/// Turns `object` so that it stands at `degrees` on screen, whatever its parents' turns.
void SetWorldRotation(Engine::SceneObject& object, float degrees);
/// Writes a placement onto an element: its turn, its size and then its position.
void ApplyPlacement(Engine::RectTransform& rect, const ObjectPosition& placement);

class TutorialTextBoxView;

/// The whole view of one step.
struct TutorialViewRecord {
    TutorialType Type = TutorialType::None;
    ObjectPosition TextData;
    ObjectPosition PointerData;
    /// Absent: the step lights nothing up.
    std::optional<std::vector<ObjectPosition>> HighLightData;
    ObjectPosition ArrowData;
    std::string Text;
    std::int32_t Character = 0;
    std::int32_t DialoguePosition = 0;
    std::int32_t CharacterPose = 0;
    bool Background = false;
    bool HasButton = false;
};

/// The speech bubble, on the left or the right of the screen, with its speaker beside it, and
/// the dimming behind the whole overlay.
class TutorialTextBoxView final : public Engine::Component {
public:
    enum class DialogueCharacter : std::int32_t {
        Villager = 0,
        Villain = 1
    };
    enum class DialoguePosition : std::int32_t {
        Left = 0,
        Right = 1
    };
    static constexpr std::string_view CharactersAtlas = "dialogue_characters";

    [[nodiscard]] std::string_view TypeName() const override { return "TutorialTextBoxView"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    void SetData(const TutorialViewRecord& state);
    /// Hides `image` until the speaker's picture for `pose` has arrived, then shows it; a picture
    /// that never arrives leaves the image invisible.
    Runtime::Task<> SetCharacterSprite(std::int32_t character, std::int32_t pose,
                                       Engine::Ref<Engine::Image> image);
    /// "villager", "villain", or "" for a character the game does not know.
    [[nodiscard]] static std::string GetCharacterAddress(std::int32_t character);
    /// The speaker's sprite name for a pose: "dialogue_villain_3".
    [[nodiscard]] static std::string CharacterSpriteName(std::int32_t character, std::int32_t pose);

    Engine::Ref<Engine::SceneObject> Background;
    Engine::Ref<Engine::SceneObject> LeftCharacter;
    Engine::Ref<Engine::Image> LeftCharImage;
    Engine::Ref<Engine::Label> LeftText;
    Engine::Ref<Engine::RectTransform> SpeechBubbleLeft;
    Engine::Ref<Engine::SceneObject> RightCharacter;
    Engine::Ref<Engine::Image> RightCharImage;
    Engine::Ref<Engine::Label> RightText;
    Engine::Ref<Engine::RectTransform> SpeechBubbleRight;

    static void Register(Engine::ComponentRegistry& registry);

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    /// Bumped by every load, so that of two loads into one image only the later one shows.
    std::uint64_t _loads = 0;
};

/// The tapping hand (or the arrow): one rectangle moved onto its target.
class TutorialPointerView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TutorialPointerView"; }
    void SetData(const ObjectPosition& placement);
    Engine::Ref<Engine::RectTransform> Pointer;
    static void Register(Engine::ComponentRegistry& registry);
};

class TutorialArrowView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TutorialArrowView"; }
    void SetData(const ObjectPosition& placement);
    Engine::Ref<Engine::RectTransform> Pointer;
    static void Register(Engine::ComponentRegistry& registry);
};

/// A frame over one target. Over the dimming it is drawn with the target's own picture so that
/// the target stands out; without the dimming the target shows as it is, with its bars and
/// labels, and the frame alone marks it.
class TutorialHighlightView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TutorialHighlightView"; }
    void SetData(const ObjectPosition& placement, bool dimmed = true);
    Engine::Ref<Engine::RectTransform> Frame;
    Engine::Ref<Engine::Image> Visual;
    static void Register(Engine::ComponentRegistry& registry);
};

class TutorialWindow final : public Engine::Component {
public:
    using UpdateTutorial = TutorialViewRecord;
    /// The next button's name, which the click gate lets through on a step that shows it.
    static constexpr std::string_view NextStepButton = "tutorial_nextStep";

    [[nodiscard]] std::string_view TypeName() const override { return "TutorialWindow"; }
    void Construct(Game::Services::TutorialService& tutorialService) { _tutorialService = &tutorialService; }

    /// Draws one step; the empty record (type None) hides every part.
    void UpdateTutorialData(const UpdateTutorial& state);

    Engine::Ref<TutorialPointerView> PointerView;
    Engine::Ref<TutorialTextBoxView> TextView;
    Engine::Ref<Engine::SceneObject> HighlightContainer;
    /// As many as one step can light up; further entries are not drawn.
    std::vector<Engine::Ref<TutorialHighlightView>> HighlightViews;
    Engine::Ref<TutorialArrowView> ArrowView;
    Engine::Ref<CustomButton> Button;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    /// The next button advances the active tutorial.
    void Awake() override;

private:
    Game::Services::TutorialService* _tutorialService = nullptr;
    Runtime::Subscription _next;
};

} // namespace Game::UI::Windows
