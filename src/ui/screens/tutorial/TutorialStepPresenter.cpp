#include "ui/screens/tutorial/TutorialStepPresenter.h"

#include <utility>

#include <glm/gtc/epsilon.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "runtime/Cancellation.h"
#include "services/tutorial/TutorialService.h"
#include "ui/flows/HomeAnimationService.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/tutorial/TutorialAnchor.h"

namespace Game::UI::Windows {
namespace {

using Game::Configs::Tutorial::HighlightTutorialData;
using Game::Configs::Tutorial::TutorialData;
using Game::Configs::Tutorial::TutorialStep;
namespace Keys = TutorialKeys;

/// The pause screen's Resume, there only while the screen is up.
constexpr std::string_view PauseResumeButton = "pause_resume";

/// The centre of `rect` in the overlay's space: the midpoint of its bottom-left and top-right
/// corners, each carried from the element's space through the screen into the overlay's.
glm::vec2 CentreInWindow(const Engine::RectTransform& rect, const TutorialWindow& window) {
    const Engine::Box box = rect.LocalBox();
    const glm::mat3 toWindow = glm::inverse(window.Owner().WorldMatrix()) * rect.Owner().WorldMatrix();
    const glm::vec3 bottomLeft = toWindow * glm::vec3(box.Min, 1);
    const glm::vec3 topRight = toWindow * glm::vec3(box.Max, 1);
    return (glm::vec2(bottomLeft) + glm::vec2(topRight)) * 0.5f;
}

Engine::RectTransform* RectOf(const Engine::SceneObject* object) { return object ? object->Rect() : nullptr; }

/// An element over `rect`: at its centre, at its size and turn; absent for no rectangle.
ObjectPosition Place(const Engine::RectTransform* rect, const TutorialWindow& window) {
    if (!rect) return {};
    return {.Active = true,
            .Position = CentreInWindow(*rect, window),
            .Size = rect->Size(),
            .Rotation = {0, 0, WorldRotation(rect->Owner())},
            .Visual = nullptr};
}

/// The first object named `name` under `root` (itself excluded), inactive ones too.
const Engine::SceneObject* FindNamed(const Engine::SceneObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const Engine::SceneObject& child = root.Child(i);
        if (child.IsDestroying()) continue;
        if (child.Name() == name) return &child;
        if (const Engine::SceneObject* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

/// A target on a screen that marks it with an anchor of its key, or with an object of the
/// target's own name.
Engine::RectTransform* FindMarked(const Engine::SceneObject* root, std::string_view key,
                                  std::string_view name) {
    if (!root) return nullptr;
    if (TutorialAnchor* anchor = TutorialAnchor::Find(*root, key)) return anchor->Rect();
    return RectOf(FindNamed(*root, name));
}

template <class T>
const Engine::SceneObject* OwnerOf(const Engine::Ref<T>& component) {
    return component ? &component->Owner() : nullptr;
}

/// A troop card's part. The troop n of a card key is the troop with Id n.
enum class CardArea : std::uint8_t {
    Available,
    Deck
};
struct CardTarget {
    std::string_view Key;
    CardArea Area;
    std::int32_t TroopId;
    Engine::Ref<Engine::SceneObject> Troops::TroopSelectItem::*Part = nullptr;
    Engine::Ref<Engine::SceneObject> Troops::TroopButtons::*Button = nullptr;
    bool Settle;
};
using Item = Troops::TroopSelectItem;
using Buttons = Troops::TroopButtons;
const CardTarget CardTargets[] = {
    {Keys::KEY_SELECT_NEW_UNIT, CardArea::Available, 2, &Item::TutorialHighlight, nullptr, true},
    {Keys::KEY_SELECT_NEW_UNIT_BOTTOM, CardArea::Available, 2, &Item::Level, nullptr, true},
    {Keys::KEY_SELECT_NEW_UNIT_NOTIFICATION, CardArea::Available, 2, &Item::NotificationBubble, nullptr,
     true},
    {Keys::KEY_UPGRADE_UNIT_2, CardArea::Deck, 2, nullptr, &Buttons::UseButton, false},
    {Keys::KEY_UPGRADE_UNIT_3, CardArea::Deck, 3, nullptr, &Buttons::UseButton, false},
    {Keys::KEY_SELECT_UPGRADE_UNIT, CardArea::Deck, 1, &Item::TroopBackground, nullptr, true},
    {Keys::KEY_SELECT_UPGRADE_UNIT_2, CardArea::Deck, 2, &Item::TroopBackground, nullptr, true},
    {Keys::KEY_SELECT_UPGRADE_UNIT_3, CardArea::Deck, 3, &Item::TroopBackground, nullptr, true},
    {Keys::KEY_UPGRADE_UNIT_INFO, CardArea::Deck, 1, nullptr, &Buttons::InfoButton, false},
};

/// The targets on the home screen, the battle's HUD and the footer, by the windows' own fields.
struct FieldTarget {
    std::string_view Key;
    Engine::RectTransform* (*Find)(UiRoot&);
    bool Settle;
};

Engine::RectTransform* HudRect(UiRoot& ui,
                               Engine::Ref<Engine::RectTransform> Battle::Hud::WarfrayHud::*field) {
    Battle::Hud::WarfrayHud* hud = ui.WarfrayHud.GetAsync().Result().Get();
    return hud ? (hud->*field).Get() : nullptr;
}
Engine::RectTransform* FooterRect(UiRoot& ui, Engine::Ref<Engine::RectTransform> FooterWindow::*field) {
    FooterWindow* footer = ui.Footer.GetAsync().Result().Get();
    return footer ? (footer->*field).Get() : nullptr;
}
HomeWindow* Home(UiRoot& ui) { return ui.Home.GetAsync().Result().Get(); }

using Hud = Battle::Hud::WarfrayHud;
const FieldTarget FieldTargets[] = {
    {Keys::KEY_BATTLE_PLAY,
     [](UiRoot& ui) -> Engine::RectTransform* {
         HomeWindow* home = Home(ui);
         return home && home->PlayButton ? RectOf(home->PlayButton->TutorialTarget.Get()) : nullptr;
     },
     false},
    {Keys::KEY_AFK_INCOME,
     [](UiRoot& ui) -> Engine::RectTransform* {
         HomeWindow* home = Home(ui);
         return home && home->SafeButton ? RectOf(home->SafeButton->TutorialIncome.Get()) : nullptr;
     },
     false},
    {Keys::KEY_BATTLE_ARENA,
     [](UiRoot& ui) -> Engine::RectTransform* {
         HomeWindow* home = Home(ui);
         return home && home->ArenaPlayButton ? RectOf(home->ArenaPlayButton->TutorialArena.Get()) : nullptr;
     },
     false},
    {Keys::KEY_ENEMY_BASE, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialEnemyBase); }, false},
    {Keys::KEY_SEND_TROOP, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialTroop); }, false},
    {Keys::KEY_SEND_TROOP_ENERGY_BAR, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialTroopEnergyBar); },
     false},
    {Keys::KEY_ENERGY_TANK, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialEnergyTank); }, false},
    {Keys::KEY_ENERGY_TANK_LEVEL, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialEnergyTankLevel); },
     false},
    {Keys::KEY_ENERGY_FILL, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialEnergyFill); }, false},
    {Keys::KEY_ENERGY_FILL_ICON, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialEnergyFillIcon); }, false},
    {Keys::KEY_GENERAL_USE, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialGeneral); }, false},
    {Keys::KEY_GENERAL_USE_FIRE, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialGeneralFire); }, false},
    {Keys::KEY_GENERAL_USE_BAR, [](UiRoot& ui) { return HudRect(ui, &Hud::TutorialGeneralBar); }, false},
    {Keys::KEY_TROOP_SECTION, [](UiRoot& ui) { return FooterRect(ui, &FooterWindow::TutorialTroopSection); },
     true},
    {Keys::KEY_PLAY_SECTION, [](UiRoot& ui) { return FooterRect(ui, &FooterWindow::TutorialHomeSection); },
     true},
    {Keys::KEY_BASE_SECTION, [](UiRoot& ui) { return FooterRect(ui, &FooterWindow::TutorialBaseSection); },
     true},
    {Keys::KEY_BASE_SECTION_LEFT,
     [](UiRoot& ui) { return FooterRect(ui, &FooterWindow::TutorialBaseSectionLeft); }, true},
};

/// The targets of the screens that mark them by anchor or by name.
enum class MarkedWindow : std::uint8_t {
    Base,
    UnitSummon,
    UnitInfo,
    ResearchInfo
};
struct MarkedTarget {
    std::string_view Key;
    MarkedWindow Window;
    std::string_view Name;
};
const MarkedTarget MarkedTargets[] = {
    {Keys::KEY_SUMMON_PORTAL, MarkedWindow::Base, "TutorialSummonPortal"},
    {Keys::KEY_SUMMON_PORTAL_BUTTON, MarkedWindow::Base, "TutorialSummonPortalButton"},
    {Keys::KEY_SUMMON_PORTAL_NOTIFICATION, MarkedWindow::Base, "TutorialSummonPortalNotification"},
    {Keys::KEY_FUSION_GENERATOR, MarkedWindow::Base, "TutorialFusionGenerator"},
    {Keys::KEY_FUSION_GENERATOR_BUTTON, MarkedWindow::Base, "TutorialFusionGeneratorButton"},
    {Keys::KEY_REGULAR_SUMMON, MarkedWindow::UnitSummon, "TutorialSummonRegular"},
    {Keys::KEY_CLOSE_SUMMON, MarkedWindow::UnitSummon, "TutorialCloseSummon"},
    {Keys::KEY_CLAIM_TROOP, MarkedWindow::UnitInfo, "TutorialClaim"},
    {Keys::KEY_USE_TROOP, MarkedWindow::UnitInfo, "TutorialUse"},
    {Keys::KEY_UPGRADE_UNIT, MarkedWindow::UnitInfo, "TutorialUpgrade"},
    {Keys::KEY_CLOSE_UPGRADE, MarkedWindow::UnitInfo, "TutorialClose"},
    {Keys::KEY_UPGRADE_FUSION_GENERATOR, MarkedWindow::ResearchInfo, "TutorialUpgrade"},
};

template <class T>
Runtime::Task<const Engine::SceneObject*> WindowObject(IUIWindow<T>& holder) {
    Engine::Ref<T> window = co_await holder.GetAsync();
    co_return OwnerOf(window);
}

} // namespace

/// A laid-out step: queues its view when the director shows it.
class TutorialStepPresenter::PreparedStep final : public Game::Services::IPreparedTutorialStep {
public:
    PreparedStep(TutorialStepPresenter& presenter, std::uint64_t view, TutorialWindow::UpdateTutorial record)
        : _presenter(presenter), _view(view), _record(std::move(record)) {}
    void Show() override {
        if (_presenter._view == _view) _presenter._animations.MakeTutorialFlow(std::move(_record));
    }

private:
    TutorialStepPresenter& _presenter;
    std::uint64_t _view;
    TutorialWindow::UpdateTutorial _record;
};

TutorialStepPresenter::TutorialStepPresenter(
    UiRoot& uiRoot, Game::Services::HomeAnimationService& animations, Runtime::FrameLoop& loop,
    Runtime::ISubscriber<Game::Battle::GamePaused>& paused,
    Runtime::ISubscriber<Game::Battle::LocationBattleOutcome>& outcome, DirectorAccess director)
    : _uiRoot(uiRoot), _animations(animations), _loop(loop), _director(std::move(director)) {
    _pausedSubscription =
        paused.Subscribe([this](const Game::Battle::GamePaused& message) { OnPaused(message); });
    // The outcome screen ends the battle's steps: whatever gate a step left, it must be usable.
    _outcomeSubscription = outcome.Subscribe([this](const Game::Battle::LocationBattleOutcome&) {
        _gate.clear();
        CustomButton::RemoveCanClick();
    });
}

TutorialStepPresenter::~TutorialStepPresenter() = default;

void TutorialStepPresenter::OnPaused(const Game::Battle::GamePaused& paused) {
    // A step's own pause shows no pause screen; any other does (back from the background, or the
    // pause button), and its buttons must answer until the battle goes on.
    if (paused.PauseReason == Game::Battle::PauseReason::Tutorial) return;
    if (paused.Paused) {
        CustomButton::RemoveCanClick();
        _gateLifted = true;
    } else if (_gateLifted) {
        _gateLifted = false;
        CustomButton::SetCanClickEquals(_gate);
    }
}

void TutorialStepPresenter::ShowEmptyOverlay(const Engine::Ref<TutorialWindow>& window) {
    // The targets are placed in the overlay's space, which only a laid-out overlay has: the first
    // step shows it, still empty, and every step lays it out at once.
    TutorialWindow* overlay = window.Get();
    if (!overlay) return;
    if (!overlay->Owner().ActiveSelf()) {
        overlay->UpdateTutorialData({});
        overlay->Owner().SetActive(true);
    }
    Engine::SceneObject* parent = overlay->Owner().Parent();
    if (Engine::RectTransform* rect = overlay->Owner().Rect(); rect && parent && parent->Rect())
        rect->Layout(parent->Rect()->LocalBox());
}

void TutorialStepPresenter::Hide() {
    ++_view;
    _gateTap.Release();
    _gate.clear();
    CustomButton::RemoveCanClick();
    _animations.MakeTutorialFlow({});
}

ObjectPosition TutorialStepPresenter::ConvertTutorialData(const TutorialData& data) {
    return {.Active = data.Width != 0 && data.Height != 0,
            .Position = {data.X, data.Y},
            .Size = {data.Width, data.Height},
            .Rotation = {0, 0, data.Rotation},
            .Visual = nullptr};
}

ObjectPosition TutorialStepPresenter::ConvertPointerRectToObjectPosition(const Engine::RectTransform* rect,
                                                                         const TutorialWindow& window) {
    ObjectPosition placement = Place(rect, window);
    if (rect) placement.Size = PointerSize;
    return placement;
}

ObjectPosition TutorialStepPresenter::ConvertHighlightRectToObjectPosition(const Engine::RectTransform* rect,
                                                                           const TutorialWindow& window) {
    ObjectPosition placement = Place(rect, window);
    if (rect) placement.Visual = rect->Owner().GetComponent<Engine::Image>();
    return placement;
}

ObjectPosition TutorialStepPresenter::ConvertArrowRectToObjectPosition(const Engine::RectTransform* rect,
                                                                       const TutorialWindow& window) {
    return Place(rect, window);
}

Runtime::Task<> TutorialStepPresenter::WaitUntilStill(Engine::Ref<Engine::RectTransform> rect) {
    // A section that was just switched to is laid out in a later frame, and a popup grows into
    // place as it opens: a target is read once it is on screen and has stopped moving.
    std::optional<std::pair<glm::vec3, glm::vec3>> last;
    for (int frame = 0; frame < StillWaitFrames && rect; ++frame) {
        if (rect->Owner().ActiveInHierarchy()) {
            const Engine::Box box = rect->LocalBox();
            const glm::mat3 world = rect->Owner().WorldMatrix();
            const std::pair corners{world * glm::vec3(box.Min, 1), world * glm::vec3(box.Max, 1)};
            const auto same = [](const glm::vec3& a, const glm::vec3& b) {
                return glm::all(glm::epsilonEqual(a, b, 0.01f));
            };
            if (last && same(last->first, corners.first) && same(last->second, corners.second)) co_return;
            last = corners;
        }
        co_await _loop.NextFrame(Runtime::Phase::Update);
    }
}

Runtime::Task<Engine::Ref<Engine::RectTransform>>
TutorialStepPresenter::GetTutorialRectTransform(std::string key) {
    Engine::Ref<Engine::RectTransform> rect = co_await FindTutorialRectTransform(std::move(key));
    co_await WaitUntilStill(rect);
    co_return rect;
}

Runtime::Task<Engine::Ref<Engine::RectTransform>>
TutorialStepPresenter::FindTutorialRectTransform(std::string key) {
    for (const FieldTarget& target : FieldTargets) {
        if (target.Key != key) continue;
        if (target.Settle) co_await _loop.DelayFrames(2, Runtime::Phase::Update);
        co_return target.Find(_uiRoot);
    }
    for (const CardTarget& target : CardTargets) {
        if (target.Key != key) continue;
        Engine::Ref<Troops::TroopsWindow> troops = co_await _uiRoot.Troops.GetAsync();
        if (target.Settle) co_await _loop.DelayFrames(2, Runtime::Phase::Update);
        if (!troops) co_return nullptr;
        const auto findCard = [&troops, &target] {
            return target.Area == CardArea::Available ? troops->GetTutorialAvailableUnit(target.TroopId)
                                                      : troops->GetTutorialDeckUnit(target.TroopId);
        };
        // A screen that was just switched to builds its cards in the frames after.
        const Troops::TroopSelectItem* card = findCard();
        for (int frame = 0; !card && frame < StillWaitFrames && troops; ++frame) {
            co_await _loop.NextFrame(Runtime::Phase::Update);
            if (troops) card = findCard();
        }
        if (!card) co_return nullptr;
        const Engine::Ref<Engine::SceneObject>& part =
            target.Part ? card->*target.Part : card->Buttons.*target.Button;
        co_return RectOf(part.Get());
    }
    for (const MarkedTarget& target : MarkedTargets) {
        if (target.Key != key) continue;
        const Engine::SceneObject* root = nullptr;
        switch (target.Window) {
        case MarkedWindow::Base:
            root = co_await WindowObject(_uiRoot.Base);
            break;
        case MarkedWindow::UnitInfo:
            root = co_await WindowObject(_uiRoot.UnitInfo);
            break;
        case MarkedWindow::ResearchInfo:
            root = co_await WindowObject(_uiRoot.ResearchInfo);
            break;
        case MarkedWindow::UnitSummon:
            // The summon popup is found wherever the interface holds it.
            root = &_uiRoot.Owner();
            break;
        }
        co_return FindMarked(root, key, target.Name);
    }
    co_return nullptr;
}

Runtime::Task<ObjectPosition> TutorialStepPresenter::SetTutorialPointer(std::string key,
                                                                        Engine::Ref<TutorialWindow> window) {
    if (key.empty()) co_return ObjectPosition{};
    Engine::Ref<Engine::RectTransform> target = co_await GetTutorialRectTransform(std::move(key));
    if (!target || !window) co_return ObjectPosition{};
    co_return ConvertPointerRectToObjectPosition(TutorialAnchor::PointerOf(target->Owner()), *window);
}

Runtime::Task<std::optional<std::vector<ObjectPosition>>>
TutorialStepPresenter::SetTutorialHighlight(std::vector<HighlightTutorialData> highlight,
                                            Engine::Ref<TutorialWindow> window) {
    if (highlight.empty()) co_return std::nullopt;
    std::vector<ObjectPosition> placements;
    for (const HighlightTutorialData& entry : highlight)
        placements.push_back(co_await GetTutorialHighlightPosition(entry.Key, window));
    co_return placements;
}

Runtime::Task<ObjectPosition>
TutorialStepPresenter::GetTutorialHighlightPosition(std::string key, Engine::Ref<TutorialWindow> window) {
    Engine::Ref<Engine::RectTransform> target = co_await GetTutorialRectTransform(std::move(key));
    if (!target || !window) co_return ObjectPosition{};
    co_return ConvertHighlightRectToObjectPosition(target.Get(), *window);
}

Runtime::Task<ObjectPosition> TutorialStepPresenter::SetTutorialArrow(std::string key,
                                                                      Engine::Ref<TutorialWindow> window) {
    if (key.empty()) co_return ObjectPosition{};
    Engine::Ref<Engine::RectTransform> target = co_await GetTutorialRectTransform(std::move(key));
    if (!target || !window) co_return ObjectPosition{};
    co_return ConvertArrowRectToObjectPosition(TutorialAnchor::ArrowOf(target->Owner()), *window);
}

CustomButton* TutorialStepPresenter::FindButton(std::string_view name) const {
    std::vector<CustomButton*> buttons;
    _uiRoot.Owner().GetComponentsInChildren(buttons, false);
    for (CustomButton* button : buttons)
        if (button->ButtonName() == name && button->IsActiveAndEnabled() && button->Interactable())
            return button;
    return nullptr;
}

Runtime::Task<bool> TutorialStepPresenter::WaitForButton(std::string name) {
    // A popup may still be on its way in; give it a moment before the step is given up.
    for (int frame = 0; frame <= ButtonWaitFrames; ++frame) {
        if (FindButton(name)) co_return true;
        co_await _loop.NextFrame(Runtime::Phase::Update);
    }
    co_return false;
}

void TutorialStepPresenter::CloseGate(const std::string& button) {
    CustomButton::RemoveCanClick();
    _gate = button;
    // A step that comes while the pause screen is up gates nothing until the battle goes on:
    // its button is under the screen, and the screen's Resume must answer.
    _gateLifted = FindButton(PauseResumeButton) != nullptr;
    if (!_gateLifted) CustomButton::SetCanClickEquals(button);
}

Runtime::Task<> TutorialStepPresenter::WaitForTheStory(std::uint64_t view) {
    // The story lies over every screen and takes every tap: under it, a step's gate would hold the
    // story's own buttons and its picture would lie over the pages. Until the story closes there is
    // neither gate nor picture.
    _gateTap.Release();
    _gate.clear();
    CustomButton::RemoveCanClick();
    if (const TutorialWindow* overlay = _uiRoot.Tutorial.GetAsync().Result().Get();
        overlay && overlay->Owner().ActiveSelf())
        _animations.MakeTutorialFlow({});
    co_await _loop.WaitWhile([this] { return _uiRoot.IntroStory.IsOpen(); });
    if (view != _view) throw Runtime::OperationCanceled();
}

void TutorialStepPresenter::WatchGateButton(CustomButton& button, std::uint64_t view) {
    _gateTap = button.OnClick().Subscribe([this, view] {
        // The button's own work ran first: a tap that moved the tutorial on began a new view.
        if (view == _view) _watches.Forget(EndIfNotMovedOn(view));
    });
}

Runtime::Task<> TutorialStepPresenter::EndIfNotMovedOn(std::uint64_t view) {
    // Real time: a step may hold a battle, and with it the game's clock.
    co_await _loop.Delay(TapAdvanceSeconds, Runtime::TimeKind::Real);
    if (view != _view) co_return;
    Runtime::Log::Warning("the tutorial step's button " + _gate + " was tapped but could not move it on");
    EndTheActiveTutorial();
}

void TutorialStepPresenter::EndTheActiveTutorial() {
    if (Game::Services::TutorialService* director = _director ? _director() : nullptr)
        director->ForceCompleteTutorial(director->ActiveTutorial());
}

Runtime::Task<std::unique_ptr<Game::Services::IPreparedTutorialStep>>
TutorialStepPresenter::PrepareStep(TutorialStep step) {
    const std::uint64_t view = ++_view;
    const std::string& button = step.Button.Key;
    if (_uiRoot.IntroStory.IsOpen()) co_await WaitForTheStory(view);
    // The step's gate closes now, not once its picture is ready: a tap that slipped through while
    // the window loads could start what the step is there to stop, such as a battle under a step
    // that points at the home screen.
    CloseGate(button);
    const ObjectPosition text = ConvertTutorialData(step.TextBox);
    Engine::Ref<TutorialWindow> window = co_await _uiRoot.Tutorial.GetAsync();
    ShowEmptyOverlay(window);
    const ObjectPosition pointer = co_await SetTutorialPointer(step.Pointer.Key, window);
    std::optional<std::vector<ObjectPosition>> highlights =
        co_await SetTutorialHighlight(step.Highlight, window);
    const ObjectPosition arrow = co_await SetTutorialArrow(step.Arrow.Key, window);

    const bool hasButton = button == TutorialWindow::NextStepButton;
    if (!button.empty() && !hasButton && view == _view && !co_await WaitForButton(button) && view == _view) {
        // Nothing on screen could end this step; the tutorial ends here rather than lock the game.
        Runtime::Log::Warning("tutorial step waits for the button " + button + ", which cannot be pressed");
        EndTheActiveTutorial();
        throw Runtime::OperationCanceled();
    }
    // Overtaken by a later step or by the end of the tutorial: this view must leave no trace.
    if (view != _view) throw Runtime::OperationCanceled();

    _gateTap.Release();
    if (CustomButton* gated = button.empty() || hasButton ? nullptr : FindButton(button))
        WatchGateButton(*gated, view);

    // Again: the battle's end may have opened every button while the step was prepared.
    CloseGate(button);
    TutorialWindow::UpdateTutorial record{.Type = step.Type,
                                          .TextData = text,
                                          .PointerData = pointer,
                                          .HighLightData = std::move(highlights),
                                          .ArrowData = arrow,
                                          .Text = step.TextBox.Text,
                                          .Character = step.TextBox.Character,
                                          .DialoguePosition = step.TextBox.DialoguePosition,
                                          .CharacterPose = step.TextBox.CharacterPose,
                                          .Background = step.TextBox.Background,
                                          .HasButton = hasButton};
    co_return std::make_unique<PreparedStep>(*this, view, std::move(record));
}

Runtime::Task<> TutorialStepPresenter::RunAction(std::string key) {
    if (key == Keys::ACTION_OPEN_ENTER_NAME) {
        Engine::Ref<NameChangeWindow> popup = co_await _uiRoot.NameChange.GetAsync();
        if (popup) popup->Owner().SetActive(true);
    } else if (key == Keys::ACTION_PLAY_ARENA) {
        Engine::Ref<HomeWindow> home = co_await _uiRoot.Home.GetAsync();
        if (home) home->OnArenaTutorial();
    }
}

void TutorialStepPresenter::SetEnergyUpgradeArrow(bool shown) {
    Battle::Hud::WarfrayHud* hud = _uiRoot.WarfrayHud.GetAsync().Result().Get();
    if (hud && hud->EnergyUpgradePanel) hud->EnergyUpgradePanel->SetTutorialArrow(shown);
}

} // namespace Game::UI::Windows
