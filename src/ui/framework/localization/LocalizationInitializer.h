#pragma once
/// Reads the texts again when its object wakes: the project's localizer is initialised afresh from
/// the Spinner language map, as the loading sequence does first thing. A scene that can be started
/// on its own (a test scene) carries one so that its labels are translated. Labels that woke before
/// keep their texts. Without a localizer (nothing injected) it does nothing.
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "ui/framework/localization/Localization.h"

namespace Game::UI {

class LocalizationInitializer final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "LocalizationInitializer"; }

    void Construct(ILocalization& localization) { _localization = &localization; }

    static void Register(Engine::ComponentRegistry& registry) {
        registry.Register<LocalizationInitializer>("LocalizationInitializer",
                                                   [](Engine::FieldList<LocalizationInitializer>&) {});
    }

protected:
    void Awake() override {
        if (_localization) _localization->Initialize(ILocalization::LocalizationType::Spinner);
    }

private:
    ILocalization* _localization = nullptr;
};

} // namespace Game::UI
