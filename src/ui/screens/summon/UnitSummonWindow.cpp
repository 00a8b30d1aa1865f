/*
 * Takes payment for regular and special summons and stages the reveal of the troop. A tap goes to
 * the summon service, and a paid result redraws the balances and queues ClaimFlow, which blocks
 * input, plays the scene and its banner, opens the info popup for a new troop and unblocks.
 * Currency messages keep the labels and button states current between taps. Because the window can
 * vanish during an await, the reveal coroutines hold a Ref to it and test it before touching its
 * members again. Construct must run before Awake.
 */
#include "ui/screens/summon/UnitSummonWindow.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/extensions/NumberExtensions.h"
#include "runtime/Log.h"
#include "services/notifications/NotificationBubbleService.h"
#include "services/tutorial/TutorialService.h"
#include "services/units/DeckService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/common/CommonTasks.h"
#include "ui/framework/queue/AnimationNode.h"
#include "ui/framework/queue/AnimationQueueService.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"

namespace Game::UI::Windows::Summon {

namespace {

using Currency::CurrencyType;
using Currency::PlayerCurrency;
namespace Tutorials = Services::Tutorials;

std::string_view ResultName(Services::SummonResult result) {
    switch (result) {
    case Services::SummonResult::Unknown:
        return "Unknown";
    case Services::SummonResult::Summoned:
        return "Summoned";
    case Services::SummonResult::Duplicate:
        return "Duplicate";
    case Services::SummonResult::NotEnoughCurrency:
        return "NotEnoughCurrency";
    case Services::SummonResult::UnitNotFound:
        return "UnitNotFound";
    case Services::SummonResult::ConfigNotFound:
        return "ConfigNotFound";
    }
    return "Unknown";
}

// A duplicate counts as paid too: both results refresh the balances and get a reveal, while every
// other one stops before that.
bool Paid(Services::SummonResult result) {
    return result == Services::SummonResult::Summoned || result == Services::SummonResult::Duplicate;
}

} // namespace

void UnitSummonWindow::Construct(Services::PlayerCurrencyService& playerCurrencyService,
                                 Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                                 Services::SummonService& summonService, UiRoot& uiRoot,
                                 Queue::AnimationQueueService& animationQueueService,
                                 Services::TutorialService& tutorialService,
                                 Handlers::TroopsHandler& troopsHandler,
                                 Services::NotificationBubbleService& notificationBubbleService,
                                 Services::IPopupCommandListener& popupCommandListener,
                                 Services::DeckService& deckService, Runtime::FrameLoop& loop,
                                 IUiSounds& sounds) {
    _playerCurrencyService = &playerCurrencyService;
    _currencyChangedSubscriber = &currencyChangedSubscriber;
    _summonService = &summonService;
    _uiRoot = &uiRoot;
    _animationQueueService = &animationQueueService;
    _tutorialService = &tutorialService;
    _troopsHandler = &troopsHandler;
    _notificationBubbleService = &notificationBubbleService;
    _popupCommandListener = &popupCommandListener;
    _deckService = &deckService;
    _loop = &loop;
    _sounds = &sounds;
}

void UnitSummonWindow::Awake() {
    // This one pointer stands for the whole injection, as Construct sets them all together; the
    // subscription below already dereferences another of them.
    if (!_summonService) throw std::logic_error("UnitSummonWindow woke before it was injected");
    _currencySubscription = _currencyChangedSubscriber->Subscribe(
        [this](const Services::CurrencyChanged& change) { HandleCurrencyChange(change); });
    if (_regularSummonButton) _regularSummonButton->OnClick().AddPermanent([this] { SummonRegular(); });
    if (_specialSummonButton) _specialSummonButton->OnClick().AddPermanent([this] { SummonSpecial(); });
    if (_closeButton) _closeButton->OnClick().AddPermanent([this] { Close(); });
    TrySetActive(_newBanner, false);
    TrySetActive(_duplicateBanner, false);
}

void UnitSummonWindow::SetState() {
    SetGemText();
    SetRegularSummonText();
    SetSpecialSummonText();
}

void UnitSummonWindow::SetGemText() {
    TrySetText(_gems, mox::core::extensions::PrettyString(
                          _playerCurrencyService->GetCount(CurrencyType::Gems), GroupingThreshold));
}

// Shared by both kinds of summon. The balance label counts `tickets`, while affordability is
// measured in the currency of `cost` itself. Holding exactly the price is enough: with a cost of
// 10, a count of 10 shows `active` and hides `gray`, and 9 does the reverse.
void UnitSummonWindow::SetSummonText(const PlayerCurrency& cost, CurrencyType tickets,
                                     Engine::Ref<Engine::Label> balance,
                                     Engine::Ref<Engine::SceneObject> active,
                                     Engine::Ref<Engine::SceneObject> gray,
                                     Engine::Ref<Common::SimpleCurrencyItem> price) {
    TrySetText(balance, mox::core::extensions::PrettyString(_playerCurrencyService->GetCount(tickets),
                                                            GroupingThreshold));
    const bool affordable = _playerCurrencyService->GetCount(cost.Type) >= cost.Count;
    TrySetActive(active, affordable);
    TrySetActive(gray, !affordable);
    if (Common::SimpleCurrencyItem* item = price.Get()) item->SetUp(cost);
}

void UnitSummonWindow::SetRegularSummonText() {
    SetSummonText(_summonService->GetRegularSummonCost(), CurrencyType::SummonRegular, _regularSummonCurrency,
                  _activeRegularSummon, _grayRegularSummon, _regularSummonPrice);
}

void UnitSummonWindow::SetSpecialSummonText() {
    SetSummonText(_summonService->GetSpecialSummonCost(), CurrencyType::SummonSpecial, _specialSummonCurrency,
                  _activeSpecialSummon, _graySpecialSummon, _specialSummonPrice);
}

// The message only selects what to redraw; the figures are read afresh from the currency service,
// so the amount it carries is not used. Other currencies change nothing here.
void UnitSummonWindow::HandleCurrencyChange(const Services::CurrencyChanged& change) {
    switch (change.Operation.Currency.Type) {
    case CurrencyType::Gems:
        SetGemText();
        break;
    case CurrencyType::SummonRegular:
        SetRegularSummonText();
        break;
    case CurrencyType::SummonSpecial:
        SetSpecialSummonText();
        break;
    default:
        break;
    }
}

// Reads the cost at the moment of the tap and hands it to the service. The gray state is not
// consulted, so refusing a tap is left to the service's result: an unpaid one brings no redraw and
// no reveal, just the log line.
void UnitSummonWindow::SummonRegular() {
    const PlayerCurrency cost = _summonService->GetRegularSummonCost();
    const Services::SummonOutcome outcome = _summonService->TrySummonRegular(cost);
    if (Paid(outcome.Result)) {
        // The tutorial moves on at payment, not after the reveal, which may still be waiting in
        // the queue.
        _tutorialService->ProceedToNextStep(Tutorials::Summon);
        _tutorialService->ProceedToNextStep(Tutorials::SummonNext);
        SetState();
        ShowSummonClaim(false, outcome.Result, outcome.Unit);
    }
    Runtime::Log::Message("Summon regular : " + std::string(ResultName(outcome.Result)));
}

// Same path as the regular summon, but without tutorial steps or a log entry.
void UnitSummonWindow::SummonSpecial() {
    const PlayerCurrency cost = _summonService->GetSpecialSummonCost();
    const Services::SummonOutcome outcome = _summonService->TrySummonSpecial(cost);
    if (!Paid(outcome.Result)) return;
    SetState();
    ShowSummonClaim(true, outcome.Result, outcome.Unit);
}

// Queues the reveal instead of awaiting it, so everything the reveal needs is captured by value
// and does not depend on this call's locals.
void UnitSummonWindow::ShowSummonClaim(bool special, SummonResult result, UnitData summonedUnit) {
    auto node = Queue::AnimationNode::Make(summonedUnit);
    Engine::Ref<UnitSummonWindow> self = this;
    // A lambda coroutine reads its captures through the lambda object, so that object must stay
    // alive until the flow ends. ClaimFlow takes its arguments by value and keeps its own copies.
    node->Node = std::make_shared<Queue::UnCancellableAnimationAction>(
        [self, special, result, summonedUnit]() -> Runtime::Task<> {
            if (UnitSummonWindow* window = self.Get())
                co_await window->ClaimFlow(special, result, summonedUnit);
        });
    _animationQueueService->AddNodeToRoot(node);
}

Runtime::Task<> UnitSummonWindow::ClaimFlow(bool special, SummonResult result, UnitData unit) {
    // Taken before the first await: the unblocking at the end must still work when the window, and
    // its members with it, are gone.
    Engine::Ref<UnitSummonWindow> self = this;
    UiRoot& blocker = *_uiRoot;
    Runtime::FrameLoop& loop = *_loop;
    co_await Common::CommonTasks::BlockInput(blocker, true);
    // Whatever happens to the reveal, the screen is given back: a model that fails to load must
    // not leave the player in front of a blocked popup.
    std::exception_ptr failure;
    // C++ forbids co_await inside a catch handler, so the exception is kept and thrown again only
    // after input is unblocked.
    try {
        if (self) co_await ShowSummonAnimation(special, result, unit);
        co_await Common::CommonTasks::Delay(loop, RevealSeconds);
        // Tested again, since the window may have gone during the delay. A duplicate ends here
        // with its banner and opens no info popup.
        if (self && result == SummonResult::Summoned) {
            // Read before the popup opens and used twice: a full deck lights the Troops bubble and
            // opens the popup as SummonClaim; one with room opens it as SummonUse, without a
            // bubble.
            const bool full = _deckService->IsCurrentDeckFull();
            if (full)
                _notificationBubbleService->SetNotificationBubble(Services::Menu::SectionType::Troops, true);
            using OpenType = Troops::UnitInfo::OpenType;
            co_await _troopsHandler->OpenTroopInfo(unit.Type, unit.Id, nullptr,
                                                   full ? OpenType::SummonClaim : OpenType::SummonUse);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Common::CommonTasks::BlockInput(blocker, false);
    if (failure) std::rethrow_exception(failure);
}

// Each banner follows its own result, so at most one is asked to show, and passing Unknown hides
// both, which clears an earlier verdict.
void UnitSummonWindow::ShowVerdict(SummonResult result) {
    TrySetActive(_newBanner, result == SummonResult::Summoned);
    TrySetActive(_duplicateBanner, result == SummonResult::Duplicate);
}

// A missing scene, or a window lost while fetching it, throws, as does a troop without a model;
// ClaimFlow catches it, unblocks input and rethrows. A window lost later just ends the sequence.
Runtime::Task<> UnitSummonWindow::ShowSummonAnimation(bool /*special*/, SummonResult result,
                                                      UnitData unitData) {
    Engine::Ref<UnitSummonWindow> self = this;
    Runtime::FrameLoop& loop = *_loop;
    Engine::Ref<SummoningScene> scene = co_await _uiRoot->SummoningScene.GetAsync();
    if (!scene || !self) throw std::runtime_error("The summoning scene is not there");
    TrySetActive(_stageIdle, false);
    ShowVerdict(SummonResult::Unknown);
    if (Engine::Image* picture = _renderTexture.Get()) {
        scene->ShowOn(*picture);
        TrySetActive(&picture->Owner(), true);
    }
    // Returns with the troop near the top of its fall, not on the floor, which is why the landing
    // time of 0.35 seconds is waited out separately below.
    co_await scene->Open(unitData.Id);
    if (!self) co_return;
    // The verdict and its sound come as the troop touches down.
    co_await Common::CommonTasks::Delay(loop, SummoningScene::LandingSeconds);
    if (!self) co_return;
    ShowVerdict(result);
    _sounds->PlaySound(result == SummonResult::Summoned ? NewTroopSound : DuplicateSound, 0);
}

void UnitSummonWindow::Close() { Runtime::Forget(CloseAsync()); }

Runtime::Task<> UnitSummonWindow::CloseAsync() {
    _popupCommandListener->ClosePopup(Engine::Ref<Engine::Component>(this));
    ShowVerdict(SummonResult::Unknown);
    // Taken before the first await; from there on no member is touched, so the steps below can
    // finish after the popup is destroyed.
    UiRoot& uiRoot = *_uiRoot;
    Services::TutorialService& tutorials = *_tutorialService;
    Engine::Ref<SummoningScene> scene = co_await uiRoot.SummoningScene.GetAsync();
    Engine::Ref<BaseWindow> base = co_await uiRoot.Base.GetAsync();
    // Awaited, so the summoning stage has dropped its model and been deactivated before the hero
    // tower is told to open.
    if (scene) co_await scene->Close();
    if (base) Runtime::Forget(base->OpenHeroTowerScene());
    tutorials.ProceedToNextStep(Tutorials::Summon);
    tutorials.ProceedToNextStep(Tutorials::SummonNext);
    Engine::Ref<FooterWindow> footer = co_await uiRoot.Footer.GetAsync();
    if (footer) footer->SetNotifications();
}

// The strings are the names under which the scene data fills these fields, so a name has to change
// in both places.
void UnitSummonWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<UnitSummonWindow>("UnitSummonWindow", [](Engine::FieldList<UnitSummonWindow>& f) {
        f.Add("gems", &UnitSummonWindow::_gems);
        f.Add("regularSummonCurrency", &UnitSummonWindow::_regularSummonCurrency);
        f.Add("specialSummonCurrency", &UnitSummonWindow::_specialSummonCurrency);
        f.Add("regularSummonPrice", &UnitSummonWindow::_regularSummonPrice);
        f.Add("specialSummonPrice", &UnitSummonWindow::_specialSummonPrice);
        f.Add("closeButton", &UnitSummonWindow::_closeButton);
        f.Add("regularSummonButton", &UnitSummonWindow::_regularSummonButton);
        f.Add("specialSummonButton", &UnitSummonWindow::_specialSummonButton);
        f.Add("activeRegularSummon", &UnitSummonWindow::_activeRegularSummon);
        f.Add("grayRegularSummon", &UnitSummonWindow::_grayRegularSummon);
        f.Add("activeSpecialSummon", &UnitSummonWindow::_activeSpecialSummon);
        f.Add("graySpecialSummon", &UnitSummonWindow::_graySpecialSummon);
        f.Add("renderTexture", &UnitSummonWindow::_renderTexture);
        f.Add("stageIdle", &UnitSummonWindow::_stageIdle);
        f.Add("newBanner", &UnitSummonWindow::_newBanner);
        f.Add("duplicateBanner", &UnitSummonWindow::_duplicateBanner);
        f.Add("tutorialSummonRegular", &UnitSummonWindow::TutorialSummonRegular);
        f.Add("tutorialCloseSummon", &UnitSummonWindow::TutorialCloseSummon);
    });
}

} // namespace Game::UI::Windows::Summon
