#pragma once
/// The achievement road: a vertical road of tiers, highest at the top, each with its cups goal,
/// its reward and a claim button, and between the tiers bars that fill with the player's cups.
/// The base screen builds the tier list and opens it; the achievement road handler grants a claim
/// and marks the tier claimed here while the road is open.
///
/// The tier items are made on the first set-up and reused: their claim states and bars follow
/// every opening, while the reward pictures, goal labels and next-goal marks keep what the first
/// opening showed, and a tier claimed before the first opening never gets a claim action.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/base/AchievementRoadTypes.h"

namespace Game::Services {
class IPopupCommandListener;
}
namespace Game::UI::Handlers {
class AchievementRoadHandler;
}

namespace Game::UI::Windows::AchievementRoad {

/// One tier on the road, with the parts of its object.
struct TierItem {
    Engine::Ref<Engine::SceneObject> Object;
    TierData Data;
    Engine::Ref<Engine::Image> Progress;
    Engine::Ref<Engine::Label> TierAmount;
    Engine::Ref<Engine::SceneObject> Active;
    Engine::Ref<Engine::SceneObject> InActive;
    Engine::Ref<Engine::Image> RewardIcon;
    Engine::Ref<Engine::Label> RewardAmount;
    Engine::Ref<Engine::SceneObject> Claim;
    Engine::Ref<Engine::SceneObject> Claimed;
    Engine::Ref<CustomButton> ClaimBtn;
    Engine::Ref<Engine::Label> Cups;
    Engine::Ref<Engine::SceneObject> NextGoal;
    Engine::Ref<Engine::RectTransform> ProgressRect;
};

/// The fill of a tier's bar at `amount` cups. Each bar runs from the middle of its own range (from
/// its bottom for the lowest tier) to the middle of the next tier's range and reads 0.5 at its own
/// goal. `next` is the tier above, none for the highest. A range of no width (two tiers with the
/// same goal) is full once the cups reach its goal and empty below. Always within [0, 1].
[[nodiscard]] float TierProgress(const TierData& tier, const TierData* next, std::int64_t amount);

class AchievementRoadWindow final : public Engine::Component {
public:
    /// Where each tier item is made from.
    static constexpr std::string_view TierTemplate = "Prefabs/Base/Tier";

    [[nodiscard]] std::string_view TypeName() const override { return "AchievementRoadWindow"; }
    void Construct(Handlers::AchievementRoadHandler& handler,
                   Services::IPopupCommandListener& popupCommandListener, Engine::AssetLoader& loader,
                   Atlas::SpriteAtlasRegistry& atlases, Runtime::FrameLoop& loop);

    /// Fills the road: `data` runs from the highest tier to the lowest, `currentProgress` is the
    /// player's cups. The tiers are made on the first call, which so ends in a later frame.
    /// `lastSeen` and `max` are kept for the road's own use; they change nothing shown.
    Runtime::Task<> SetUp(std::vector<TierData> data, std::int64_t currentProgress, std::int64_t lastSeen,
                          std::int64_t max);
    /// Shows the tier as claimed; an id without a tier is ignored.
    void SetTierClaimed(std::int32_t id);
    void ClaimClicked(std::int32_t id);
    void Close();

    /// The first tier item of that id, or null.
    [[nodiscard]] TierItem* TryGetTierById(std::int32_t id);
    [[nodiscard]] const std::vector<TierItem>& Tiers() const noexcept { return _tiers; }
    [[nodiscard]] std::int64_t CurrentAmount() const noexcept { return _currentAmount; }
    [[nodiscard]] std::int64_t DisplayAmount() const noexcept { return _displayAmount; }

    /// Scene fields.
    Engine::Ref<Engine::SceneObject> TierArea;
    Engine::Ref<Engine::Label> SliderAmount;
    Engine::Ref<CustomButton> CloseButton;
    Engine::Ref<Engine::ScrollView> ScrollRect;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Runtime::Task<std::optional<TierItem>> CreateTier(const TierData& data);
    Runtime::Task<> SetTierVisuals(TierItem tier);
    static void SetTierClaimState(TierItem& tier);
    static void SetTierProgress(TierItem& current, const TierItem* next, std::int64_t amount);
    /// Brings the lowest tier waiting for its claim (else the next goal) to the middle of the list.
    void ScrollToCurrent();

    Handlers::AchievementRoadHandler* _handler = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    std::vector<TierItem> _tiers;
    bool _creating = false;
    std::int64_t _currentAmount = 0;
    std::int64_t _displayAmount = 0;
};

} // namespace Game::UI::Windows::AchievementRoad
