#pragma once
/// The developer preview's HUD: three rows of inputs that drive the preview, and a line that says
/// what the last one did or why it did nothing.
///
/// - level: chapter and level, and the load button;
/// - spawn: the robot toggle (off: the player's units), the unit type (1 base, 2 troop, 3 general),
///   the visual set (for a robot: the chapter whose robots to choose from) and the id, and the
///   spawn button;
/// - animation: a trigger name ("attack" plays the whole attack), and the play button.
///
/// The buttons start the preview's operations and do not wait for them.
#include <string_view>
#include <vector>

#include "battle/presentation/preview/WarfrayPreview.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "runtime/Subscription.h"

namespace Game::Battle::Preview {

class WarfrayPreviewHud final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "WarfrayPreviewHud"; }

    /// Two text fields and a button.
    struct DoubleInput {
        Engine::Ref<Engine::InputField> FirstInput;
        Engine::Ref<Engine::InputField> SecondInput;
        Engine::Ref<Engine::Button> Activate;
    };
    /// A toggle, three text fields and a button.
    struct ToggleNTripleInput {
        Engine::Ref<Engine::Toggle> Toggle;
        Engine::Ref<Engine::InputField> FirstInput;
        Engine::Ref<Engine::InputField> SecondInput;
        Engine::Ref<Engine::InputField> ThirdInput;
        Engine::Ref<Engine::Button> Activate;
    };
    /// One text field and a button.
    struct SingleInput {
        Engine::Ref<Engine::InputField> Input;
        Engine::Ref<Engine::Button> Activate;
    };

    // Scene fields.
    Engine::Ref<WarfrayPreview> _warfrayPreview;
    DoubleInput _setLevel;
    ToggleNTripleInput _spawnUnit;
    SingleInput _setAnimation;
    /// The answer line, and its colours for news and for refusals.
    Engine::Ref<Engine::Label> _message;
    Engine::Color _messageColor = Engine::Color::White();
    Engine::Color _errorColor = Engine::Color::White();

    /// The scene fields' names in template files.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void Show(const PreviewMessage& message) const;

    Runtime::Subscription _reports;
    std::vector<Runtime::Subscription> _clicks;
};

} // namespace Game::Battle::Preview
