#pragma once
/// Two developers' test components that come with the screens. No flow of the game opens them.
///
/// CoinsAddWindow: its add button publishes AddCoins (30 experience), its close button Close; no
/// one listens to either yet. Scene fields: `addCoinsButton`, `closeButton`.
/// ExperienceTestWindow: a component with no fields and no behaviour.
#include <cstdint>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"

namespace Game::UI::Windows::Debug {

class CoinsAddWindow final : public Engine::Component {
public:
    static constexpr std::int64_t AddedExperience = 30;

    struct AddCoins {
        std::int64_t Experience = 0;
    };
    struct Close {};

    [[nodiscard]] std::string_view TypeName() const override { return "CoinsAddWindow"; }

    void Construct(Runtime::IPublisher<AddCoins>& addPublisher, Runtime::IPublisher<Close>& closePublisher) {
        _addPublisher = &addPublisher;
        _closePublisher = &closePublisher;
    }

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _addCoinsButton;
    Engine::Ref<Engine::Button> _closeButton;
    Runtime::IPublisher<AddCoins>* _addPublisher = nullptr;
    Runtime::IPublisher<Close>* _closePublisher = nullptr;
    Runtime::DisposableBag _clicks;
};

class ExperienceTestWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ExperienceTestWindow"; }
    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace Game::UI::Windows::Debug
