/*
 * Connects the home screen's buttons to the battle, arena, safe and map actions and keeps its
 * views in step with player data. Construct stores the services, Awake attaches the handlers,
 * subscribes and draws the first state, and OnDestroy ends the subscriptions. After that, messages
 * and the observed energy value redraw single parts, while MoveToNextLevelSequence plays the step
 * from a finished level to the next and ends by redrawing the play and arena buttons.
 */
#include "ui/screens/home/HomeWindow.h"

#include <stdexcept>

#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/HomeHandler.h"
#include "ui/screens/home/HomeTexts.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Windows {

using Currency::CurrencyType;
using Shared::Entities::Game::LocationId;

namespace {

/// Calls a function with every value the observed number takes.
class EnergyObserver final : public mox::core::IObserver<std::int64_t> {
public:
    explicit EnergyObserver(std::function<void(std::int64_t)> next) : _next(std::move(next)) {}
    void OnNext(const std::int64_t& value) override { _next(value); }
    // An error or the end of the stream changes nothing on screen: the last energy value drawn
    // stays.
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    std::function<void(std::int64_t)> _next;
};

} // namespace

void HomeWindow::Construct(Runtime::IPublisher<BattlePlay>& playBattlePublisher,
                           Runtime::ISubscriber<IdleCoinsChanged>& idleCoinsSubscriber,
                           Runtime::ISubscriber<ChapterChanged>& chapterChangedSubscriber,
                           Services::PlayerData::PlayerDataStore& playerDataStore,
                           Services::LevelDataService& levelDataService,
                           Services::IdleSafeService& idleSafeService, Handlers::HomeHandler& homeHandler,
                           CurrencyTweens& currencyTweens,
                           Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                           Services::ArenaService& arenaService,
                           Services::PlayerCurrencyService& playerCurrency, ILocalization& localization,
                           Runtime::FrameLoop& loop) {
    // Only addresses are kept, so the services have to outlive their use by this window.
    _playBattlePublisher = &playBattlePublisher;
    _idleCoinsSubscriber = &idleCoinsSubscriber;
    _chapterChangedSubscriber = &chapterChangedSubscriber;
    _playerDataStore = &playerDataStore;
    _levelDataService = &levelDataService;
    _idleSafeService = &idleSafeService;
    _homeHandler = &homeHandler;
    _currencyTweens = &currencyTweens;
    _currencyChangedSubscriber = &currencyChangedSubscriber;
    _arenaService = &arenaService;
    _playerCurrency = &playerCurrency;
    _localization = &localization;
    _loop = &loop;
}

void HomeWindow::Awake() {
    // Construct sets all the pointers together, so testing one is enough to tell whether it ran.
    // Without it the subscriptions below would go through null pointers.
    if (!_playBattlePublisher) throw std::logic_error("HomeWindow woke before it was injected");
    if (MapButton) MapButton->OnClick().AddPermanent([this] { OnMap(); });
    // The view and the button inside it are separate scene references, so either can be missing.
    if (PlayButton && PlayButton->PlayButton)
        PlayButton->PlayButton->OnClick().AddPermanent([this] { OnPlay(); });
    if (SafeButton && SafeButton->SafeButton)
        SafeButton->SafeButton->OnClick().AddPermanent([this] { OnSafeClicked(); });
    if (ArenaPlayButton && ArenaPlayButton->PlayArenaButton)
        ArenaPlayButton->PlayArenaButton->OnClick().AddPermanent([this] { OnArena(); });

    // The observer's callback captures this window, which is why the subscription is stored and
    // disposed in OnDestroy.
    _energyObserver.emplace(_currencyTweens->GetOrCreateDisplayValue(CurrencyType::Energy)
                                .Value.Subscribe(std::make_shared<EnergyObserver>(
                                    [this](std::int64_t value) { RenderEnergy(value); })));

    _subscriptions.push_back(_idleCoinsSubscriber->Subscribe(
        [this](const IdleCoinsChanged& message) { OnIdleSafeUpdate(message); }));
    _subscriptions.push_back(
        _chapterChangedSubscriber->Subscribe([this](const ChapterChanged&) { OnChapterChanged(); }));

    // The messages report only later changes, so the window draws its first state from the
    // services itself.
    SetPlayButtonView(CurrentLocation());
    SetArenaButtonView();
    SetSafeButtonView();
    InitializeEnergy();

    _subscriptions.push_back(_currencyChangedSubscriber->Subscribe(
        [this](const Services::CurrencyChanged& changed) { OnCurrencyChanged(changed); }));
}

void HomeWindow::OnDestroy() {
    // These callbacks all point back to this window, so they are released here, before a later
    // value or message could reach a destroyed object.
    if (_energyObserver) _energyObserver->Dispose();
    _energyObserver.reset();
    _subscriptions.clear();
}

LocationId HomeWindow::CurrentLocation() const {
    // The record is read anew on each call and dereferenced directly, so player data has to be
    // present before Awake, which already asks for the location.
    const auto& record = *_playerDataStore->PlayerData();
    return {record.Chapter, record.Level};
}

void HomeWindow::SetPlayButtonView(LocationId level) {
    const std::int32_t cost = _levelDataService->GetEnergyCost(level);
    // A negative cost marks a level that cannot be offered, so the end marker replaces the play
    // button. A cost of 0 still counts as playable and is shown as "0".
    if (cost < 0) {
        if (PlayButton) PlayButton->DisablePlayButton();
        TrySetActive(ReachedEnd, true);
        return;
    }
    if (PlayButton)
        PlayButton->SetButtonState(
            _levelDataService->IsBossLevel(level), std::to_string(cost),
            HomeTexts::Get(_localization, HomeTexts::LevelName,
                           {std::to_string(level.Chapter), std::to_string(level.Level)}));
    TrySetActive(ReachedEnd, false);
}

void HomeWindow::SetArenaButtonView() {
    if (!ArenaPlayButton) return;
    ArenaPlayButton->SetButtonState(
        _arenaService->IsArenaUnlocked(),
        HomeTexts::Get(_localization, HomeTexts::ArenaUnlocksAfter,
                       {std::to_string(Services::ArenaService::UnlocksAfterChapter),
                        std::to_string(Services::ArenaService::UnlocksAfterChapterLevel)}));
}

void HomeWindow::SetSafeButtonView() {
    if (!SafeButton) return;
    // Amount, cap and finish time are all read from the service here, so this is the full refresh;
    // the countdown text follows in the view's next updates.
    SafeButton->UpdateVisuals(_idleSafeService->GetCurrentAmount(), _idleSafeService->GetMaxAmount());
    SafeButton->SetFillTime(_idleSafeService->GetFillFinishTime());
}

// The first number comes from the player's actual count; later ones come from the display value
// observed in Awake.
void HomeWindow::InitializeEnergy() { RenderEnergy(_playerCurrency->GetCount(CurrencyType::Energy)); }

void HomeWindow::RenderEnergy(std::int64_t energy) {
    if (!PlayButton) return;
    // Both variants are updated, including the hidden one, so switching between regular and boss
    // never reveals an old number.
    if (PlayButton->EnergyRegular) PlayButton->EnergyRegular->RenderEnergy(energy);
    if (PlayButton->EnergyBoss) PlayButton->EnergyBoss->RenderEnergy(energy);
}

void HomeWindow::OnCurrencyChanged(const Services::CurrencyChanged& changed) {
    // Only energy changes matter here, and they only make the panels check their refill state; the
    // number itself is drawn through the observer.
    if (changed.Operation.Currency.Type != CurrencyType::Energy || !PlayButton) return;
    if (PlayButton->EnergyRegular) PlayButton->EnergyRegular->CheckIfRefillNeedsUpdate();
    if (PlayButton->EnergyBoss) PlayButton->EnergyBoss->CheckIfRefillNeedsUpdate();
}

void HomeWindow::OnChapterChanged() { SetPlayButtonView(CurrentLocation()); }

void HomeWindow::OnIdleSafeUpdate(const IdleCoinsChanged& message) {
    // The message brings the amount and cap but no finish time, so the countdown keeps its
    // previous target until SetSafeButtonView runs.
    if (SafeButton) SafeButton->UpdateVisuals(message.Amount, message.Max);
}

void HomeWindow::OnPlay() {
    // The location is taken from the player's record at the moment of the click, not from the
    // label on the button.
    const LocationId location = CurrentLocation();
    _playBattlePublisher->Publish(BattlePlay{.Chapter = location.Chapter, .Level = location.Level});
}

void HomeWindow::OnArena() { _homeHandler->OnPlayArenaBattle(); }

void HomeWindow::OnArenaTutorial() { _homeHandler->PlayArenaBattle(); }

void HomeWindow::OnSafeClicked() { _idleSafeService->OnIdleSafeClicked(); }

void HomeWindow::OnMap() { Runtime::Forget(_homeHandler->OpenMap()); }

Runtime::Task<> HomeWindow::MoveToNextLevelSequence(LocationId levelFrom) {
    // Local copies keep the animation steps on the same scene objects across the waits, even if
    // the window's references change meanwhile.
    Engine::Ref<LandsWindow> lands = Lands;
    Engine::Ref<Engine::Animator> pinAnimation = UserPinAnimation;
    Engine::Ref<PlayButtonView> playButton = PlayButton;
    Services::LevelDataService& levels = *_levelDataService;

    const bool finishedBoss = levels.IsBossLevel(levelFrom);
    // Without a lands window the waits are skipped, but the pin clips and the button update still
    // run.
    if (lands)
        co_await lands->PlayLevelAnimation(levelFrom, finishedBoss ? LandLevel::LevelAnimation::BossCompleted
                                                                   : LandLevel::LevelAnimation::Completed);

    // Only the level number goes up: chapter 2, level 4 leads to chapter 2, level 5. The chapter
    // stays the same, and a negative cost for that level means there is nothing to move to.
    const LocationId next{levelFrom.Chapter, levelFrom.Level + 1};
    if (levels.GetEnergyCost(next) < 0) {
        // The campaign's last level: the pin stays and the same level is offered again, as after a restart.
        if (lands)
            co_await lands->PlayLevelAnimation(levelFrom, finishedBoss ? LandLevel::LevelAnimation::BossLanded
                                                                       : LandLevel::LevelAnimation::Landed);
        SetPlayButtonView(CurrentLocation());
        SetArenaButtonView();
        co_return;
    }
    // The moving clip starts before the wait and the idle clip after it, so the pin's animation
    // covers the whole journey.
    NamedClips::Play(pinAnimation.Get(), ANIM_USER_PIN_MOVING);
    const bool nextBoss = levels.IsBossLevel(next);
    if (lands) co_await lands->MoveUserPinToNextLevel(next);

    NamedClips::Play(pinAnimation.Get(), ANIM_USER_PIN_IDLE);
    if (lands)
        co_await lands->PlayLevelAnimation(next, nextBoss ? LandLevel::LevelAnimation::BossLanded
                                                          : LandLevel::LevelAnimation::Landed);

    // The clip follows the change of button variant. From a regular level to a boss it is the "to
    // boss" clip, from a boss to a regular level the "to regular" one; when both levels are of the
    // same kind, the default stays.
    std::string_view clip = ANIM_AFTER_LEVEL_COMPLETED;
    if (!finishedBoss && nextBoss) clip = ANIM_AFTER_LEVEL_COMPLETED_TO_BOSS;
    if (finishedBoss && !nextBoss) clip = ANIM_AFTER_LEVEL_COMPLETED_TO_REGULAR;
    if (playButton) NamedClips::Play(playButton->ButtonAnimation.Get(), clip);

    // The button is filled from the level just reached, not from the player's record. The clip
    // above is not awaited, so the new labels appear as it starts.
    SetPlayButtonView(next);
    SetArenaButtonView();
}

void HomeWindow::Register(Engine::ComponentRegistry& registry) {
    // The child views are registered along with the window, so one call makes known every button
    // view its fields refer to.
    PlayButtonView::Register(registry);
    ArenaPlayButtonView::Register(registry);
    SafeButtonView::Register(registry);
    HudEnergyPanel::Register(registry);
    registry.Register<HomeWindow>("HomeWindow", [](Engine::FieldList<HomeWindow>& f) {
        // The quoted name is the key used in the template and can differ from the member, as here;
        // renaming the member leaves the key intact, while changing the string breaks the link to
        // existing templates.
        f.Add("playButtonView", &HomeWindow::PlayButton);
        f.Add("safeButtonView", &HomeWindow::SafeButton);
        f.Add("arenaPlayButtonView", &HomeWindow::ArenaPlayButton);
        f.Add("mapButton", &HomeWindow::MapButton);
        f.Add("landsWindow", &HomeWindow::Lands);
        f.Add("userPinAnimation", &HomeWindow::UserPinAnimation);
        f.Add("reachedEnd", &HomeWindow::ReachedEnd);
    });
}

} // namespace Game::UI::Windows
