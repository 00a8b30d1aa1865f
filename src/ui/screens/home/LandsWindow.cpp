/*
 * Draws the campaign path from the player record: it sets each cell's state, keeps the pin on the
 * current cell and shows one land with its landscape. Awake and each chapter change run
 * UpdateLandsState, which ends in OnLand; Update calls OnLand again when the path starts or stops
 * being drawn. OnLand drops the other landscapes and starts an asynchronous load, which checks on
 * arrival whether its picture is still wanted. While _walking is set, MoveUserPinToNextLevel alone
 * moves the pin; otherwise Update holds it on _pinCell.
 */
#include "ui/screens/home/LandsWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

using Shared::Entities::Game::LocationId;

// ---- Named clips

bool NamedClips::Has(const Engine::Animator* animator, std::string_view clip) {
    // A missing animator or controller counts as having no clip, so Play and PlayAndWait can be
    // given an unset reference.
    return animator && animator->Controller && animator->Controller->Find(clip) != nullptr;
}

bool NamedClips::Play(Engine::Animator* animator, std::string_view clip) {
    if (!Has(animator, clip)) return false;
    animator->Play(clip);
    return true;
}

Runtime::Task<> NamedClips::PlayAndWait(Runtime::FrameLoop& loop, Engine::Ref<Engine::Animator> animator,
                                        std::string_view clip) {
    if (!Play(animator.Get(), clip)) co_return;
    // A clip of 0.75 seconds waits 750 milliseconds. One of unknown length counts as zero, so it
    // starts but is not waited for.
    const float seconds = animator->StateLength(clip).value_or(0);
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000.0f);
    if (milliseconds > 0) co_await loop.DelayMilliseconds(milliseconds, Runtime::TimeKind::Scaled);
}

// ---- One cell

void LandLevel::SetState(LandLevelState state) {
    _state = state;
    // Every visual is written on each call, so those of the previous state go away. Current and
    // None match no line here and leave all of them off.
    TrySetActive(CompleteVisuals, state == LandLevelState::Complete);
    TrySetActive(CompleteBossVisuals, state == LandLevelState::CompleteBoss);
    TrySetActive(LockedVisuals, state == LandLevelState::Locked);
    TrySetActive(BossVisuals, state == LandLevelState::Boss);
    TrySetActive(CurrentVisuals, false);
}

// A cell without a marker object of its own offers its own position instead.
glm::vec2 LandLevel::GetPosition() const {
    return UserPosition ? UserPosition->WorldPosition() : Owner().WorldPosition();
}

Runtime::Task<> LandLevel::PlayAnimation(LevelAnimation playAnim) {
    switch (playAnim) {
    case LevelAnimation::Completed:
        return PlayAndWaitAnimation(ANIM_COMPLETED);
    case LevelAnimation::BossCompleted:
        return PlayAndWaitAnimation(ANIM_BOSSCOMPLETED);
    case LevelAnimation::Landed:
        return PlayAndWaitAnimation(ANIM_LANDED);
    case LevelAnimation::BossLanded:
        return PlayAndWaitAnimation(ANIM_LANDED_BOSS);
    case LevelAnimation::None:
        break;
    }
    // Callers await the result, so None still returns a task, one with nothing to wait for.
    return Runtime::Start([]() -> Runtime::Task<> { co_return; });
}

Runtime::Task<> LandLevel::PlayAndWaitAnimation(std::string_view animationName) {
    // This method is not a coroutine itself, so the exception reaches the caller at the call and
    // not at a later await.
    if (!_loop) throw std::logic_error("LandLevel was used before it was injected");
    return NamedClips::PlayAndWait(*_loop, Animation, animationName);
}

// ---- The path

void LandsWindow::Construct(Runtime::ISubscriber<ChapterChanged>& chapterChangedSubscriber,
                            Services::PlayerData::PlayerDataStore& playerDataStore,
                            Services::LevelDataService& levelDataService, Runtime::FrameLoop& loop,
                            Engine::AssetLoader& loader) {
    _chapterChangedSubscriber = &chapterChangedSubscriber;
    _playerDataStore = &playerDataStore;
    _levelDataService = &levelDataService;
    _loop = &loop;
    _loader = &loader;
}

void LandsWindow::Awake() {
    if (!_chapterChangedSubscriber) throw std::logic_error("LandsWindow woke before it was injected");
    for (const Engine::Ref<Land>& land : Lands) {
        if (!land) continue;
        for (const Engine::Ref<LandLevel>& level : land->Levels)
            // A cell's tap only sounds: the path shows progress, it does not choose levels.
            if (level && level->Button) level->Button->OnClick().AddPermanent([] {});
    }
    _chapterChanged =
        _chapterChangedSubscriber->Subscribe([this](const ChapterChanged&) { UpdateLandsState(); });
    // Set before the first redraw because OnLand loads a landscape only while _drawn is true.
    // Otherwise the first picture would wait until Update noticed the change.
    _drawn = Drawn();
    UpdateLandsState();
}

// The walk starts at the path's own object and climbs to the root, so one disabled canvas at any
// height is enough to count as not drawn.
bool LandsWindow::Drawn() const {
    if (!Owner().ActiveInHierarchy()) return false;
    for (const Engine::SceneObject* at = &Owner(); at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<Engine::Canvas>(); canvas && !canvas->Enabled())
            return false;
    return true;
}

void LandsWindow::OnDestroy() {
    // The subscription's callback captures this window, so it is dropped first; then the pending
    // loads, which also use the window's members, are destroyed.
    _chapterChanged = {};
    _landscapeLoads.DestroyAll();
}

void LandsWindow::PlacePin(LandLevel& cell) {
    // Remembered even without a pin, and read by Update, which corrects the position once the
    // layout has moved the cell.
    _pinCell = &cell;
    if (!UserPin) return;
    MovePinTo(cell.GetPosition());
    TrySetActive(UserPin, true);
    if (cell.Label) TrySetText(UserPinLabel, cell.Label->Text());
}

// UserPin is used here without a test, so callers check it first. If the world move shifts the
// local position from x 10 to x 40, the anchored position gains 30 as well.
void LandsWindow::MovePinTo(glm::vec2 world) {
    const glm::vec2 before = UserPin->LocalPosition();
    UserPin->SetWorldPosition(world);
    // The layout places the pin by its anchored position: move that by the same amount, so the
    // next layout pass leaves the pin where it is.
    if (Engine::RectTransform* rect = UserPin->Rect())
        rect->SetAnchoredPosition(rect->AnchoredPosition + (UserPin->LocalPosition() - before));
}

void LandsWindow::Update() {
    if (const bool drawn = Drawn(); drawn != _drawn) {
        _drawn = drawn;
        // Covers both directions: when drawing stops, OnLand lets the landscape go, and when it
        // resumes, OnLand loads it again for the record's current chapter.
        OnLand(_playerDataStore->PlayerData()->Chapter);
    }
    // A cell's place is known only once the layout has run: until the pin walks, it follows.
    if (_walking || !_pinCell || !UserPin) return;
    const glm::vec2 target = _pinCell->GetPosition();
    // The tolerance avoids rewriting the position every frame over rounding: an offset of (0.004,
    // 0.005) sums to 0.009 and is left alone.
    if (glm::vec2 delta = UserPin->WorldPosition() - target; std::abs(delta.x) + std::abs(delta.y) > 0.01f)
        MovePinTo(target);
}

void LandsWindow::LateUpdate() {
    Engine::RectTransform* rect = Owner().Rect();
    const Engine::SceneObject* parent = Owner().Parent();
    if (!rect || !parent || !parent->Rect() || DesignSize.x <= 0 || DesignSize.y <= 0) return;
    const glm::vec2 room = parent->Rect()->Size();
    // A parent that has no size yet would give a scale of zero, so the old scale stays until there
    // is one.
    if (room.x <= 0 || room.y <= 0) return;
    // Cover is the scale that fills both axes, and the second term caps it so that no more than
    // the margin is cut from either side. With the default sizes, a 1280 by 720 room gives a cover
    // of 1.25 but a cap of 1280 / 1136, about 1.127, which wins. A 1600 by 720 room gives 1.389
    // against a cap of 1.408, so cover wins.
    const float cover = std::max(room.x / DesignSize.x, room.y / DesignSize.y);
    const float scale = std::min(cover, room.x / std::max(1.0f, DesignSize.x - 2 * CropMargin));
    if (std::abs(Owner().LocalScale().x - scale) > 1e-4f) Owner().SetLocalScale({scale, scale});
}

void LandsWindow::UpdateLandsState() {
    const auto& record = *_playerDataStore->PlayerData();
    for (const Engine::Ref<Land>& land : Lands) {
        if (!land) continue;
        for (const Engine::Ref<LandLevel>& cell : land->Levels) {
            if (!cell) continue;
            const bool boss = _levelDataService->IsBossLevel({land->LandId, cell->LevelId});
            // Only the level number is compared here, not the chapter. At level 5, cells numbered
            // 4 are complete and those numbered 6 locked in every land, while a cell numbered 5
            // becomes current only in the record's chapter and keeps its state elsewhere. OnLand
            // then shows just the record's land.
            if (cell->LevelId < record.Level) {
                cell->SetState(boss ? LandLevel::LandLevelState::CompleteBoss
                                    : LandLevel::LandLevelState::Complete);
            } else if (cell->LevelId > record.Level) {
                cell->SetState(boss ? LandLevel::LandLevelState::Boss : LandLevel::LandLevelState::Locked);
            } else if (land->LandId == record.Chapter) {
                cell->SetState(LandLevel::LandLevelState::Current);
                PlacePin(*cell);
            }
        }
    }
    OnLand(record.Chapter);
}

namespace {

// "lands/first" gives "lands", and an address without a slash is returned whole. The result is a
// view into the argument, which must outlive it.
std::string_view AtlasOf(std::string_view address) { return address.substr(0, address.find('/')); }

} // namespace

void LandsWindow::OnLand(std::int32_t landId) {
    for (const Engine::Ref<Land>& land : Lands)
        if (land) TrySetActive(land->LandWindow ? land->LandWindow : &land->Owner(), land->LandId == landId);
    if (!_loader) return;
    Land* shown = nullptr;
    for (const Engine::Ref<Land>& land : Lands)
        if (land && land->LandId == landId) shown = land.Get();
    // While the path is not drawn nothing is kept, so even the current land's picture goes.
    DropLandscapes(_drawn ? shown : nullptr);
    // A land that already has its sprite, or whose load is the pending one, is not loaded again,
    // which makes repeated calls for the same chapter harmless.
    if (!shown || !_drawn || shown->LandscapeSprite.empty() || !shown->Landscape ||
        shown->Landscape->GetSprite() || _loadingLandscape.Get() == shown)
        return;
    _loadingLandscape = shown;
    _landscapeLoads.Forget(ShowLandscape(_loadingLandscape));
}

void LandsWindow::DropLandscapes(const Land* kept) {
    if (!_loader) return;
    // An atlas goes unless the kept land's picture shares it.
    for (const Engine::Ref<Land>& land : Lands) {
        // A land with no sprite set is skipped, so an atlas is released only for a picture that
        // was actually taken off.
        if (!land || land.Get() == kept || !land->Landscape || !land->Landscape->GetSprite()) continue;
        // The image gives up its sprite before the atlas behind it is released.
        land->Landscape->SetSprite(nullptr);
        const std::string_view atlas = AtlasOf(land->LandscapeSprite);
        if (!kept || AtlasOf(kept->LandscapeSprite) != atlas) _loader->Content().ReleaseAtlas(atlas);
    }
}

Runtime::Task<> LandsWindow::ShowLandscape(Engine::Ref<Land> land) {
    // Copied because the address is needed after the await, when the land may have changed or
    // gone.
    const std::string address = land->LandscapeSprite;
    Engine::SpritePtr sprite = co_await _loader->LoadSpriteAsync(address);
    // Cleared only if it still names this land: a later OnLand may have put another land's load
    // there, and that mark must survive.
    if (_loadingLandscape.Get() == land.Get()) _loadingLandscape = nullptr;
    if (!land || !land->Landscape) co_return;
    // The player may have moved to another chapter, or into a battle, meanwhile.
    const Engine::SceneObject* window = land->LandWindow ? land->LandWindow.Get() : &land->Owner();
    if (window->ActiveSelf() && _drawn) {
        land->Landscape->SetSprite(std::move(sprite));
        co_return;
    }
    // The sprite handle is let go before its atlas, in the same order as in DropLandscapes.
    sprite.reset();
    _loader->Content().ReleaseAtlas(AtlasOf(address));
    // Asks again for the record's chapter, so a land that is shown but has neither a picture nor a
    // pending load gets one.
    if (_drawn) OnLand(_playerDataStore->PlayerData()->Chapter);
}

// Returns null when the chapter or the level has no cell; the position lookup, the pin walk and
// the clip player all rely on that to do nothing.
LandLevel* LandsWindow::TryGetLevel(LocationId level) const {
    for (const Engine::Ref<Land>& land : Lands) {
        if (!land || land->LandId != level.Chapter) continue;
        for (const Engine::Ref<LandLevel>& cell : land->Levels)
            if (cell && cell->LevelId == level.Level) return cell.Get();
    }
    return nullptr;
}

std::optional<glm::vec2> LandsWindow::TryGetLevelPosition(LocationId level) const {
    if (const LandLevel* cell = TryGetLevel(level)) return cell->GetPosition();
    return std::nullopt;
}

Runtime::Task<> LandsWindow::MoveUserPinToNextLevel(LocationId levelToMoveTo) {
    // Read once, so the walk heads for a fixed point even if the layout shifts the cell meanwhile.
    const std::optional<glm::vec2> target = TryGetLevelPosition(levelToMoveTo);
    if (!target || !UserPin) co_return;
    Runtime::FrameLoop& loop = *_loop;
    Engine::Ref<Engine::SceneObject> pin = UserPin;
    const Engine::Curve curve = MoveCurve;
    Engine::Ref<LandLevel> cell = TryGetLevel(levelToMoveTo);
    const glm::vec2 start = pin->WorldPosition();
    // Without this flag Update would pull the pin back to the old cell on every frame of the walk.
    _walking = true;
    // The destructor clears the flag however the coroutine ends, including when it is destroyed in
    // the middle of the walk. On a normal end it runs after _pinCell has changed, so Update never
    // returns the pin to the old cell.
    struct WalkEnd {
        LandsWindow* Path;
        ~WalkEnd() { Path->_walking = false; }
    } walkEnd{this};
    // The default curve lasts 0.9 seconds. The loop stops once that time is reached, so the last
    // step may fall just short of the target, and Update then closes the gap from the new
    // _pinCell. A curve of zero length takes no steps and leaves the whole move to Update.
    for (double elapsed = 0; elapsed < curve.Duration(); elapsed += loop.DeltaTime()) {
        // Clamped so that a curve that overshoots cannot carry the pin past either end. Half way
        // from x 100 to x 300 puts it at 200.
        const float fraction = std::clamp(curve.Evaluate(static_cast<float>(elapsed)), 0.0f, 1.0f);
        MovePinTo(start + (*target - start) * fraction);
        co_await loop.NextFrame(Runtime::Phase::Update);
    }
    // The pin stands on its new cell from now on.
    _pinCell = cell;
    if (cell && cell->Label) TrySetText(UserPinLabel, cell->Label->Text());
}

Runtime::Task<> LandsWindow::PlayLevelAnimation(LocationId level, LandLevel::LevelAnimation anim) {
    LandLevel* cell = TryGetLevel(level);
    if (!cell) co_return;
    // Finishes only when the cell's clip has run its length, which lets a caller put the clips and
    // the pin's walk in sequence.
    co_await cell->PlayAnimation(anim);
}

// Registers the cell and land components along with the window, so this one call covers the whole
// path.
void LandsWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<LandLevel>("LandLevel", [](Engine::FieldList<LandLevel>& f) {
        f.Add("levelId", &LandLevel::LevelId);
        f.Add("button", &LandLevel::Button);
        f.Add("completeVisuals", &LandLevel::CompleteVisuals);
        f.Add("completeBossVisuals", &LandLevel::CompleteBossVisuals);
        f.Add("currentVisuals", &LandLevel::CurrentVisuals);
        f.Add("lockedVisuals", &LandLevel::LockedVisuals);
        f.Add("bossVisuals", &LandLevel::BossVisuals);
        f.Add("userPosition", &LandLevel::UserPosition);
        f.Add("animation", &LandLevel::Animation);
        f.Add("label", &LandLevel::Label);
    });
    registry.Register<Land>("Land", [](Engine::FieldList<Land>& f) {
        f.Add("landId", &Land::LandId);
        f.Add("levels", &Land::Levels);
        f.Add("landWindow", &Land::LandWindow);
        f.Add("landscape", &Land::Landscape);
        f.Add("landscapeSprite", &Land::LandscapeSprite);
    });
    registry.Register<LandsWindow>("LandsWindow", [](Engine::FieldList<LandsWindow>& f) {
        f.Add("lands", &LandsWindow::Lands);
        f.Add("userPin", &LandsWindow::UserPin);
        f.Add("userPinLabel", &LandsWindow::UserPinLabel);
        f.Add("designSize", &LandsWindow::DesignSize);
        f.Add("cropMargin", &LandsWindow::CropMargin);
    });
}

} // namespace Game::UI::Windows
