/*
 * Connects the scene's input rows to the preview's operations and shows the preview's reports in a
 * label. Register tells the scene loader how to fill the rows, whose controls sit in nested
 * structs and are found by child path. Awake then subscribes to the preview and to the buttons; a
 * click reads the texts at that moment and starts an operation, whose result comes back through
 * Reported into Show.
 */
#include "battle/presentation/preview/WarfrayPreviewHud.h"

#include <functional>
#include <string>

namespace Game::Battle::Preview {

namespace {

using Hud = WarfrayPreviewHud;

/// A scene field that is a child path to a component kept in one of the HUD's rows.
template <class X>
void RowField(Engine::FieldList<Hud>& fields, std::string name, std::function<Engine::Ref<X>&(Hud&)> slot) {
    // A member pointer of the HUD cannot reach into a nested row struct, so the slot function
    // returns the reference to fill. The path is only queued here and is resolved when the
    // callback receives the found object.
    fields.Custom(std::move(name), [slot](Hud& hud, const YAML::Node& node, Engine::ReadContext& context) {
        Engine::Ref<Hud> keep = &hud;
        context.Refs.push_back({context.File, node.Mark().line + 1, node.as<std::string>(""), &hud.Owner(),
                                [slot, keep](Engine::SceneObject* found) {
                                    Hud* owner = keep.Get();
                                    // With the HUD gone there is nothing left to fill, so the
                                    // reference counts as resolved.
                                    if (!owner) return true;
                                    X* component = found->GetComponent<X>();
                                    slot(*owner) = component;
                                    // False tells the resolver that the object exists but carries
                                    // no component of the wanted type.
                                    return component != nullptr;
                                },
                                "component", context.TemplateRoot});
    });
}

// A field that is not set reads as empty text, so the preview judges it like any other input.
std::string TextOf(const Engine::Ref<Engine::InputField>& field) {
    const Engine::InputField* input = field.Get();
    return input ? input->Text() : std::string();
}

} // namespace

void WarfrayPreviewHud::Register(Engine::ComponentRegistry& registry) {
    registry.Register<Hud>("WarfrayPreviewHud", [](Engine::FieldList<Hud>& f) {
        f.Add("warfrayPreview", &Hud::_warfrayPreview);
        RowField<Engine::InputField>(f, "levelChapter",
                                     [](Hud& h) -> auto& { return h._setLevel.FirstInput; });
        RowField<Engine::InputField>(f, "levelNumber",
                                     [](Hud& h) -> auto& { return h._setLevel.SecondInput; });
        RowField<Engine::Button>(f, "levelLoad", [](Hud& h) -> auto& { return h._setLevel.Activate; });
        RowField<Engine::Toggle>(f, "spawnBot", [](Hud& h) -> auto& { return h._spawnUnit.Toggle; });
        RowField<Engine::InputField>(f, "spawnType", [](Hud& h) -> auto& { return h._spawnUnit.FirstInput; });
        RowField<Engine::InputField>(f, "spawnSet", [](Hud& h) -> auto& { return h._spawnUnit.SecondInput; });
        RowField<Engine::InputField>(f, "spawnId", [](Hud& h) -> auto& { return h._spawnUnit.ThirdInput; });
        RowField<Engine::Button>(f, "spawnActivate", [](Hud& h) -> auto& { return h._spawnUnit.Activate; });
        RowField<Engine::InputField>(f, "animationTrigger",
                                     [](Hud& h) -> auto& { return h._setAnimation.Input; });
        RowField<Engine::Button>(f, "animationPlay",
                                 [](Hud& h) -> auto& { return h._setAnimation.Activate; });
        f.Add("message", &Hud::_message);
        f.Add("messageColor", &Hud::_messageColor);
        f.Add("errorColor", &Hud::_errorColor);
    });
}

void WarfrayPreviewHud::Awake() {
    WarfrayPreview* preview = _warfrayPreview.Get();
    if (!preview) throw Engine::ContentError("WarfrayPreviewHud: warfrayPreview names no WarfrayPreview");
    _reports = preview->Reported.Subscribe([this](const PreviewMessage& message) { Show(message); });
    // Shows a report raised before this subscription existed, which would otherwise never reach
    // the label.
    Show(preview->LastMessage());

    // The handlers hold a reference they check on each click, so a click after the preview has
    // gone does nothing.
    const Engine::Ref<WarfrayPreview> target = preview;
    // Buttons are optional, unlike the preview itself: a row without one simply has no handler.
    if (Engine::Button* load = _setLevel.Activate.Get())
        _clicks.push_back(load->Clicked.Subscribe([this, target] {
            if (WarfrayPreview* at = target.Get())
                Runtime::Forget(at->LoadLevel(TextOf(_setLevel.FirstInput), TextOf(_setLevel.SecondInput)));
        }));
    if (Engine::Button* spawn = _spawnUnit.Activate.Get())
        _clicks.push_back(spawn->Clicked.Subscribe([this, target] {
            WarfrayPreview* at = target.Get();
            if (!at) return;
            const Engine::Toggle* bot = _spawnUnit.Toggle.Get();
            // A missing toggle counts as off, which spawns for the player's side.
            Runtime::Forget(at->SpawnUnit(bot && bot->IsOn(), TextOf(_spawnUnit.FirstInput),
                                          TextOf(_spawnUnit.SecondInput), TextOf(_spawnUnit.ThirdInput)));
        }));
    if (Engine::Button* play = _setAnimation.Activate.Get())
        _clicks.push_back(play->Clicked.Subscribe([this, target] {
            if (WarfrayPreview* at = target.Get()) at->SetAnimation(TextOf(_setAnimation.Input));
        }));
}

void WarfrayPreviewHud::Show(const PreviewMessage& message) const {
    Engine::Label* label = _message.Get();
    // The label is optional too; without it messages are dropped.
    if (!label) return;
    label->SetText(message.Text);
    label->SetColor(message.Error ? _errorColor : _messageColor);
}

} // namespace Game::Battle::Preview
