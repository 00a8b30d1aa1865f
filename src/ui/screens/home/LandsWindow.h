#pragma once
/// The campaign path of the home screen: one land per chapter, each a landscape with a cell per
/// level, and the player's pin on the current level. Only the current chapter's land is shown.
/// The path is display only; a cell's tap just sounds. It redraws when it wakes and whenever the
/// campaign moves to another chapter; between those only the level-finished sequence of the home
/// screen plays the cells' clips and walks the pin.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/Animation.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/config/LevelDataService.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/home/ChapterCompletedWindow.h"
#include "values/BattleValues.h"

namespace Game::UI::Windows {

/// Plays a named clip of an animator when it has one and waits its length in game time; returns
/// at once otherwise. The path's cells, the pin and the play button play their clips through it.
class NamedClips {
public:
    NamedClips() = delete;
    [[nodiscard]] static bool Has(const Engine::Animator* animator, std::string_view clip);
    /// Starts the clip; false (and nothing happens) when there is none of that name.
    static bool Play(Engine::Animator* animator, std::string_view clip);
    static Runtime::Task<> PlayAndWait(Runtime::FrameLoop& loop, Engine::Ref<Engine::Animator> animator,
                                       std::string_view clip);
};

/// One level's cell on the path.
class LandLevel final : public Engine::Component {
public:
    enum class LandLevelState : std::int32_t {
        None = 0,
        Complete = 1,
        Current = 2,
        Locked = 3,
        Boss = 4,
        CompleteBoss = 5
    };
    enum class LevelAnimation : std::int32_t {
        None = 0,
        Completed = 1,
        BossCompleted = 2,
        Landed = 3,
        BossLanded = 4
    };
    static constexpr std::string_view ANIM_LANDED = "Landed";
    static constexpr std::string_view ANIM_LANDED_BOSS = "BossLanded";
    static constexpr std::string_view ANIM_COMPLETED = "Completed";
    static constexpr std::string_view ANIM_BOSSCOMPLETED = "BossCompleted";

    [[nodiscard]] std::string_view TypeName() const override { return "LandLevel"; }
    void Construct(Runtime::FrameLoop& loop) { _loop = &loop; }

    /// Shows the visuals of the state. The current level shows none of its own: the pin stands on it.
    void SetState(LandLevelState state);
    [[nodiscard]] LandLevelState State() const noexcept { return _state; }
    /// Where the pin stands on this cell, in world units.
    [[nodiscard]] glm::vec2 GetPosition() const;
    Runtime::Task<> PlayAnimation(LevelAnimation playAnim);
    Runtime::Task<> PlayAndWaitAnimation(std::string_view animationName);

    /// The level number within its chapter.
    std::int32_t LevelId = 0;
    Engine::Ref<CustomButton> Button;
    Engine::Ref<Engine::SceneObject> CompleteVisuals;
    Engine::Ref<Engine::SceneObject> CompleteBossVisuals;
    Engine::Ref<Engine::SceneObject> CurrentVisuals;
    Engine::Ref<Engine::SceneObject> LockedVisuals;
    Engine::Ref<Engine::SceneObject> BossVisuals;
    Engine::Ref<Engine::SceneObject> UserPosition;
    Engine::Ref<Engine::Animator> Animation;
    /// The cell's number, which the pin repeats while it stands on the cell.
    Engine::Ref<Engine::Label> Label;

private:
    Runtime::FrameLoop* _loop = nullptr;
    LandLevelState _state = LandLevelState::None;
};

/// One chapter's part of the path.
class Land final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "Land"; }

    /// The chapter number.
    std::int32_t LandId = 0;
    std::vector<Engine::Ref<LandLevel>> Levels;
    /// The chapter's scene object, shown only while it is the current chapter.
    Engine::Ref<Engine::SceneObject> LandWindow;
    /// The landscape behind the path and its sprite's address. The picture is loaded while the
    /// land is shown and let go while it is not: each is a screenful of art, and only one shows.
    Engine::Ref<Engine::Image> Landscape;
    std::string LandscapeSprite;
};

class LandsWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "LandsWindow"; }
    void Construct(Runtime::ISubscriber<ChapterChanged>& chapterChangedSubscriber,
                   Services::PlayerData::PlayerDataStore& playerDataStore,
                   Services::LevelDataService& levelDataService, Runtime::FrameLoop& loop,
                   Engine::AssetLoader& loader);

    /// Every cell's state and the pin from the live record's chapter and level.
    void UpdateLandsState();
    /// Shows the land of `landId` alone, its landscape loaded and the others' let go.
    void OnLand(std::int32_t landId);
    [[nodiscard]] LandLevel* TryGetLevel(Shared::Entities::Game::LocationId level) const;
    [[nodiscard]] std::optional<glm::vec2>
    TryGetLevelPosition(Shared::Entities::Game::LocationId level) const;
    /// Walks the pin along the move curve to the cell of `levelToMoveTo`; nothing without a cell.
    Runtime::Task<> MoveUserPinToNextLevel(Shared::Entities::Game::LocationId levelToMoveTo);
    Runtime::Task<> PlayLevelAnimation(Shared::Entities::Game::LocationId level,
                                       LandLevel::LevelAnimation anim);

    std::vector<Engine::Ref<Land>> Lands;
    Engine::Ref<Engine::SceneObject> UserPin;
    /// The pin's copy of the number of the cell it stands on (the pin covers the cell's own).
    Engine::Ref<Engine::Label> UserPinLabel;
    /// The lands' drawn size: they are scaled to fill the screen's width, cutting at most
    /// `CropMargin` from either side when the screen is wider than that.
    glm::vec2 DesignSize{1152, 576};
    float CropMargin = 8;
    /// The pin walk: the fraction of the way over time; its last key's time is the walk's length.
    Engine::Curve MoveCurve{{{0, 0}, {0.9f, 1}}, Engine::CurveMode::Smooth};

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    /// Also keeps the current land's landscape only while the path's canvas draws: it goes while
    /// a battle hides the menu and comes back with it.
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Puts the pin on the cell now and keeps it there while the layout settles.
    void PlacePin(LandLevel& cell);
    void MovePinTo(glm::vec2 world);
    Runtime::Task<> ShowLandscape(Engine::Ref<Land> land);
    /// Takes the landscapes off every land except `kept`, letting their atlases go.
    void DropLandscapes(const Land* kept);
    /// Active, and no canvas above switched off.
    [[nodiscard]] bool Drawn() const;

    Runtime::ISubscriber<ChapterChanged>* _chapterChangedSubscriber = nullptr;
    Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Services::LevelDataService* _levelDataService = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    Runtime::TaskGroup _landscapeLoads;
    Engine::Ref<Land> _loadingLandscape;
    bool _drawn = false;
    Runtime::Subscription _chapterChanged;
    Engine::Ref<LandLevel> _pinCell;
    bool _walking = false;
};

} // namespace Game::UI::Windows
