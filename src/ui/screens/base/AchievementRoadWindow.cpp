/*
 * Shows the achievement road as a column of tier rows, highest tier first, each with a progress
 * bar, a reward and a claim button. The first SetUp creates the rows one by one from a template;
 * later calls refill them, and each call ends by scrolling to the tier to look at. A click on a
 * claim button goes to the handler by tier id, and SetTierClaimed marks the row.
 */
#include "ui/screens/base/AchievementRoadWindow.h"

#include <algorithm>

#include "runtime/Log.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/AchievementRoadHandler.h"

namespace Game::UI::Windows::AchievementRoad {

namespace {

/// part / whole; a whole of no width is full once the part is reached and empty before.
float Ratio(double part, double whole) {
    if (whole == 0) return part >= 0 ? 1.F : 0.F;
    return static_cast<float>(part / whole);
}

// A missing path is logged and gives a null reference, so the row is still made without that part.
template <class T>
Engine::Ref<T> Part(Engine::SceneObject& root, std::string_view path) {
    Engine::SceneObject* object = root.Find(path);
    if (!object) {
        Runtime::Log::Warning("achievement tier lacks " + std::string(path));
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
        return object;
    else
        return object->GetComponent<T>();
}

} // namespace

// A middle row's bar has its own goal at the centre: it starts at the middle of the tier's range
// and ends at the middle of the next one's. For a tier of 100 to 200 followed by 200 to 400, 150
// cups give 0, 175 give 0.25, 200 give 0.5, 250 give 0.75 and 300 give 1.
float TierProgress(const TierData& tier, const TierData* next, std::int64_t amount) {
    // Doubles: a cups count near the top of its range must not wrap in the subtraction.
    const auto a = static_cast<double>(amount);
    const double min = tier.MinAmount;
    const double goal = tier.TierAmount;
    // Widened before the subtraction, so that distant 32-bit goals cannot overflow.
    const std::int64_t range = std::int64_t{tier.TierAmount} - tier.MinAmount;
    const double d = static_cast<double>(range);
    // Halves of a range are whole cups, as the road counts them.
    const std::int64_t half = range / 2;
    const double h = static_cast<double>(half);
    float fill = 0;
    if (a < min) {
        fill = 0;
    } else if (tier.First && a <= goal) {
        // No row lies below the first, so its whole range goes into the lower half: 50 cups on 0
        // to 100 give 0.25.
        fill = d == 0 ? 1.F : Ratio(a - min, d) * 0.5F;
    } else if (tier.Last || !next) {
        // Nothing follows the top goal, so the bar stops at its centre. Below half the range the
        // ratio is negative (130 cups on 100 to 200 give -0.2), and the final clamp turns it into
        // 0.
        fill = a >= goal ? 0.5F : Ratio(a - min - h, d);
    } else {
        const double nmin = next->MinAmount;
        const std::int64_t nextRange = std::int64_t{next->TierAmount} - next->MinAmount;
        const double nd = static_cast<double>(nextRange);
        const std::int64_t nextHalf = nextRange / 2;
        if (a >= nmin + static_cast<double>(nextHalf))
            fill = 1;
        else if (a < min + h)
            fill = 0;
        else if (a >= goal)
            fill = Ratio(a - nmin, nd) + 0.5F;
        else
            fill = Ratio(a - min - h, d);
    }
    return std::clamp(fill, 0.F, 1.F);
}

void AchievementRoadWindow::Construct(Handlers::AchievementRoadHandler& handler,
                                      Services::IPopupCommandListener& popupCommandListener,
                                      Engine::AssetLoader& loader, Atlas::SpriteAtlasRegistry& atlases,
                                      Runtime::FrameLoop& loop) {
    // Only addresses are kept, so these objects must outlive their use here. Before this step
    // CreateTier has no loader and makes no rows.
    _handler = &handler;
    _loop = &loop;
    _popupCommandListener = &popupCommandListener;
    _loader = &loader;
    _atlases = &atlases;
}

void AchievementRoadWindow::Awake() {
    if (CloseButton) CloseButton->OnClick().AddPermanent([this] { Close(); });
}

Runtime::Task<> AchievementRoadWindow::SetUp(std::vector<TierData> data, std::int64_t currentProgress,
                                             std::int64_t lastSeen, std::int64_t /*max*/) {
    _currentAmount = currentProgress;
    _displayAmount = lastSeen;
    // Turns null if the window is destroyed during a wait below; it must be checked after each
    // wait before a member is touched.
    Engine::Ref<AchievementRoadWindow> self = this;
    // _tiers stays empty until the rows are finished, so _creating is what keeps a second SetUp,
    // arriving during the waits, from building them twice.
    if (_tiers.empty() && !_creating) {
        _creating = true;
        std::vector<TierItem> made;
        for (const TierData& tier : data) {
            std::optional<TierItem> item = co_await CreateTier(tier);
            if (!self) co_return;
            // The rows made so far are kept; if there are none, the next SetUp tries again.
            if (!item) break;
            // Not awaited, so a slow icon does not hold up the next row. The task has its own copy
            // of the item, since `made` may move its elements as it grows.
            Runtime::Forget(SetTierVisuals(*item));
            made.push_back(*item);
        }
        _tiers = std::move(made);
        _creating = false;
        // The new rows are laid out in the next frame; the scroll below needs their sizes.
        if (_loop) co_await _loop->NextFrame();
        if (!self) co_return;
    }
    // The same table gives the same tiers every time; a shorter list fills what it covers.
    const std::size_t count = std::min(_tiers.size(), data.size());
    // The tier above row i sits at i - 1 and the top row has none, so `data` must come highest
    // tier first.
    for (std::size_t i = count; i-- > 0;) {
        _tiers[i].Data = data[i];
        SetTierClaimState(_tiers[i]);
        SetTierProgress(_tiers[i], i > 0 ? &_tiers[i - 1] : nullptr, _currentAmount);
    }
    TrySetText(SliderAmount, std::to_string(_currentAmount));
    ScrollToCurrent();
}

Runtime::Task<std::optional<TierItem>> AchievementRoadWindow::CreateTier(const TierData& data) {
    Engine::SceneObject* area = TierArea.Get();
    if (!_loader || !area || !area->GetScene()) co_return std::nullopt;
    Engine::Ref<Engine::SceneObject> object =
        co_await _loader->InstantiateAsync(std::string(TierTemplate), area->GetScene(), TierArea);
    if (!object) co_return std::nullopt;
    Engine::SceneObject& root = *object;
    TierItem tier{.Object = object, .Data = data};
    tier.Progress = Part<Engine::Image>(root, "ProgressBar/Progress");
    tier.ProgressRect = Part<Engine::RectTransform>(root, "ProgressBar");
    tier.TierAmount = Part<Engine::Label>(root, "TierBubble/Tier");
    tier.Active = Part<Engine::SceneObject>(root, "TierBubble/Active");
    tier.InActive = Part<Engine::SceneObject>(root, "TierBubble/InActive");
    tier.NextGoal = Part<Engine::SceneObject>(root, "TierBubble/InActive/Text");
    tier.RewardIcon = Part<Engine::Image>(root, "RewardArea/Reward/Icon");
    tier.RewardAmount = Part<Engine::Label>(root, "RewardArea/Reward/Amount");
    tier.Claim = Part<Engine::SceneObject>(root, "RewardArea/Claim");
    tier.ClaimBtn = Part<CustomButton>(root, "RewardArea/Claim");
    tier.Claimed = Part<Engine::SceneObject>(root, "RewardArea/Claimed");
    tier.Cups = Part<Engine::Label>(root, "Holder/Amount");
    if (CustomButton* button = tier.ClaimBtn.Get()) {
        button->SetButtonName("achievementRoad_claim_" + std::to_string(data.Id));
        // Wired for a tier still below its goal too, because a later SetUp can show the button
        // without creating the row again.
        if (data.State != TierState::Claimed) {
            // Copied, as `data` refers to an element of SetUp's list, which the click callback
            // outlives.
            const std::int32_t id = data.Id;
            button->OnClick().AddPermanent([this, id] { ClaimClicked(id); });
        }
    }
    co_return tier;
}

Runtime::Task<> AchievementRoadWindow::SetTierVisuals(TierItem tier) {
    const std::string goal = std::to_string(tier.Data.TierAmount);
    TrySetText(tier.RewardAmount, std::to_string(tier.Data.Reward.Count));
    TrySetText(tier.Cups, goal);
    TrySetText(tier.TierAmount, goal);
    TrySetActive(tier.NextGoal, tier.Data.Next);
    if (!_atlases) co_return;
    Engine::SpritePtr sprite = co_await _atlases->LoadSprite(
        Handlers::AchievementRoadHandler::GetRewardVisual(tier.Data.Reward.Type));
    TrySetSprite(tier.RewardIcon, sprite);
}

// None shows InActive alone; Claim shows the button with Active; Claimed shows its mark with
// Active.
void AchievementRoadWindow::SetTierClaimState(TierItem& tier) {
    const TierState state = tier.Data.State;
    TrySetActive(tier.Claim, state == TierState::Claim);
    TrySetActive(tier.Claimed, state == TierState::Claimed);
    TrySetActive(tier.InActive, state == TierState::None);
    TrySetActive(tier.Active, state != TierState::None);
}

void AchievementRoadWindow::SetTierProgress(TierItem& current, const TierItem* next, std::int64_t amount) {
    if (Engine::Image* image = current.Progress.Get())
        image->SetFillAmount(TierProgress(current.Data, next ? &next->Data : nullptr, amount));
}

void AchievementRoadWindow::ClaimClicked(std::int32_t id) {
    if (_handler) _handler->ClaimTier(id);
}

// The pointer leads into _tiers, so it must not be kept across a SetUp that fills the list. An
// unknown id gives null.
TierItem* AchievementRoadWindow::TryGetTierById(std::int32_t id) {
    auto found =
        std::find_if(_tiers.begin(), _tiers.end(), [id](const TierItem& tier) { return tier.Data.Id == id; });
    return found == _tiers.end() ? nullptr : &*found;
}

void AchievementRoadWindow::SetTierClaimed(std::int32_t id) {
    TierItem* tier = TryGetTierById(id);
    if (!tier) return;
    tier->Data.State = TierState::Claimed;
    // Active is left alone, since Claim and Claimed both show it.
    TrySetActive(tier->Claimed, true);
    TrySetActive(tier->Claim, false);
}

void AchievementRoadWindow::Close() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(this);
}

void AchievementRoadWindow::ScrollToCurrent() {
    Engine::ScrollView* scroll = ScrollRect.Get();
    if (!scroll || !scroll->Content || !scroll->Viewport || _tiers.empty()) return;
    // The lowest tier waiting to be claimed; without one, the lowest the cups have not passed (the
    // top one when every goal is behind).
    std::optional<std::size_t> focus;
    for (std::size_t i = _tiers.size(); i-- > 0 && !focus;)
        if (_tiers[i].Data.State == TierState::Claim) focus = i;
    for (std::size_t i = _tiers.size(); i-- > 0 && !focus;)
        if (_tiers[i].Data.TierAmount > _currentAmount) focus = i;
    const Engine::RectTransform* row =
        _tiers.front().Object ? _tiers.front().Object->GetComponent<Engine::RectTransform>() : nullptr;
    const float rowHeight = row ? row->SizeDelta.y : 0;
    const float viewport = scroll->Viewport->Size().y;
    const float content = rowHeight * static_cast<float>(_tiers.size());
    // Centres the row and keeps the scroll within the content. With ten rows of 200 and a viewport
    // of 600, row 4 gives 200 * 4.5 - 300 = 600, row 0 gives -200, raised to 0, and row 9 gives
    // 1600, cut to 1400. The inner max keeps the upper bound from falling below 0 when the rows do
    // not fill the viewport.
    const float offset = std::clamp(rowHeight * (static_cast<float>(focus.value_or(0)) + 0.5F) - viewport / 2,
                                    0.F, std::max(0.F, content - viewport));
    scroll->Content->SetAnchoredPosition({scroll->Content->AnchoredPosition.x, offset});
}

void AchievementRoadWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AchievementRoadWindow>("AchievementRoadWindow",
                                             [](Engine::FieldList<AchievementRoadWindow>& f) {
                                                 f.Add("tierArea", &AchievementRoadWindow::TierArea);
                                                 f.Add("sliderAmount", &AchievementRoadWindow::SliderAmount);
                                                 f.Add("closeButton", &AchievementRoadWindow::CloseButton);
                                                 f.Add("scrollRect", &AchievementRoadWindow::ScrollRect);
                                             });
}

} // namespace Game::UI::Windows::AchievementRoad
