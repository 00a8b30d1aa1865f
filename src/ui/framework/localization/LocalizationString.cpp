/*
 * Reads a label's key and options from scene data, then on waking turns them into text once, so
 * every field must be filled in before Awake runs.
 */
#include "ui/framework/localization/LocalizationString.h"

#include <utility>

#include <yaml-cpp/yaml.h>

#include "engine/scene/SceneObject.h"

namespace Game::UI {

void LocalizationString::Awake() {
    if (!Text) Text = Owner().GetComponent<Engine::Label>();
    // Null when the scene names no label and the object has none either; the component then does
    // nothing.
    Engine::Label* label = Text.Get();
    if (!label || !_localization) return;
    std::string text = LocalizedText(*_localization, Key, Options);
    // An equal text is left alone, so SetText runs only for a real change.
    if (text != label->Text()) label->SetText(std::move(text));
}

namespace {

// The options sit one level below the component, out of reach of a plain member pointer as Add
// takes. Member fixes the field at compile time, and its type, stripped of the reference, picks
// the bool or string reader.
template <auto Member>
void Option(Engine::FieldList<LocalizationString>& fields, std::string name) {
    fields.Custom(std::move(name), [](LocalizationString& target, const YAML::Node& node,
                                      Engine::ReadContext& context) {
        using Value = std::remove_cvref_t<decltype(target.Options.*Member)>;
        target.Options.*Member = Engine::ValueReader<Value>::Read(node, context, target.Owner());
    });
}

} // namespace

void LocalizationString::Register(Engine::ComponentRegistry& registry) {
    registry.Register<LocalizationString>("LocalizationString", [](Engine::FieldList<LocalizationString>& f) {
        f.Add("text", &LocalizationString::Text);
        f.Add("key", &LocalizationString::Key);
        Option<&TextOptions::Uppercased>(f, "uppercased");
        Option<&TextOptions::Lowercased>(f, "lowercased");
        Option<&TextOptions::Append>(f, "append");
        Option<&TextOptions::Prepend>(f, "prepend");
        Option<&TextOptions::MultiString>(f, "multiString");
        Option<&TextOptions::MultiStringFormat>(f, "multiStringFormat");
        f.Custom("multiKeys", [](LocalizationString& target, const YAML::Node& node,
                                 Engine::ReadContext& context) {
            if (!node.IsSequence()) throw context.Error(node, "multiKeys is a list of {key, translate}");
            // Reading replaces the list, never extends it; an empty sequence leaves no keys.
            target.Options.MultiKeys.clear();
            for (const YAML::Node& entry : node) {
                if (!entry.IsMap() || !entry["key"]) throw context.Error(entry, "a multi key needs a key");
                TextOptions::MultiKey key;
                key.Key = Engine::ValueReader<std::string>::Read(entry["key"], context, target.Owner());
                // A missing entry gives an undefined node, which tests false, so Translate keeps
                // its default of false.
                if (const YAML::Node translate = entry["translate"])
                    key.Translate = Engine::ValueReader<bool>::Read(translate, context, target.Owner());
                target.Options.MultiKeys.push_back(std::move(key));
            }
        });
    });
}

} // namespace Game::UI
