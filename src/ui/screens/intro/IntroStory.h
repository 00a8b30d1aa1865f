#pragma once
/// The illustrated story a new player is told on the first start: a few pages, one at a time, a
/// button to turn the page (the last one closes the story) and one to skip it. The home screen's
/// handler shows it once per player record.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "runtime/Subscription.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Windows {

class IntroStory final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "IntroStory"; }

    /// Shows the current page and hides the others.
    void SetStory();
    /// The next page; past the last one, the story closes.
    void OnContinue();
    /// Closes the story where it stands.
    void OnClose();

    [[nodiscard]] std::int32_t CurrentStory() const noexcept { return _currentStory; }

    std::vector<Engine::Ref<Engine::SceneObject>> StorySequence;
    Engine::Ref<CustomButton> Continue;
    Engine::Ref<CustomButton> Skip;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    std::int32_t _currentStory = 0;
    Runtime::Subscription _continue;
    Runtime::Subscription _skip;
};

} // namespace Game::UI::Windows
