#pragma once
/// A label whose text is translated by key: when its object wakes, it writes the text that
/// LocalizedText gives for its key and options (case, a text before and after, or a format whose
/// {0}, {1}, ... take further keys). It translates once: a later change of the localizer does not
/// reach a label that already woke. Without a localizer (nothing injected) the label keeps the
/// text its scene gave it.
///
/// Scene fields: text (the label; the object's own when left out), key, uppercased, lowercased,
/// append, prepend, multiString, multiStringFormat, multiKeys (a list of {key, translate}).
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "ui/framework/localization/Localization.h"

namespace Game::UI {

class LocalizationString final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "LocalizationString"; }

    void Construct(ILocalization& localization) { _localization = &localization; }

    Engine::Ref<Engine::Label> Text;
    std::string Key;
    TextOptions Options;

    /// Adds the component and its scene fields to `registry`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    ILocalization* _localization = nullptr;
};

} // namespace Game::UI
