#pragma once
/// Shows every unit of the running battle: both bases, both generals and the troops. The battle
/// simulation reports what happened in each tick; the view makes one shown unit of each spawn
/// message, queues each tick's report as it arrives and replays the queue once per engine frame:
/// it fires the units' animation triggers, plays their effects and sounds, fills their health bars,
/// flies the damage numbers up and, between ticks, walks the marching units on smoothly. While the
/// battle is paused nothing is replayed and every unit's animation and sound holds.
///
/// A unit is the template "Prefabs/Battle/Building" (a base) or "Prefabs/Battle/Unit" (any other)
/// with the unit's rig, from the visual cache, under its "Body/TroopHolder" ("Body/TowerHolder"
/// for a base). The body is what the spawn places in the lane's depth; the holder is what is
/// mirrored to face the enemy. Lane positions are scene units along x.
///
/// One battle's units, queued frames and running sequences belong to that battle only: clearing
/// the units (when the battle is left) cancels them, so that nothing of one battle reaches the
/// next battle's units, whose ids start from 1 again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "battle/runner/BattleRunnerMessages.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "runtime/Cancellation.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Random.h"
#include "runtime/Subscription.h"
#include "services/messages/BattleMessages.h"

namespace Game::Services::Audio {
class AudioHandler;
}
namespace Game::Services::PlayerData {
class PlayerDataStore;
}
namespace Game::UI {
class ILocalization;
}

namespace Game::Battle {

class Warfray;
class WarfrayAddressableHolder;

/// A depth band of spawning units: depth runs from MinZ to MaxZ (larger is further away).
struct UnitSpawnPosition {
    float MinZ = 0;
    float MaxZ = 0;
};

class BattleUnitView final : public Engine::Component {
public:
    using UnitId = Shared::Simulation::Entities::UnitId;
    using UnitEvent = Shared::Simulation::Entities::UnitEvent;
    using FrameData = Shared::Simulation::Simulation::FrameData;
    using UnitSpawnData = Game::Battle::UnitSpawnData;

    static constexpr std::string_view BuildingTemplate = "Prefabs/Battle/Building";
    static constexpr std::string_view UnitTemplate = "Prefabs/Battle/Unit";
    /// The animator triggers the rigs answer to.
    static constexpr std::string_view TriggerRun = "run";
    static constexpr std::string_view TriggerAttack = "attack";
    static constexpr std::string_view TriggerDie = "die";
    static constexpr std::string_view TriggerSpawn = "spawn";
    static constexpr std::string_view TriggerStun = "stun";
    static constexpr std::string_view TriggerWin = "win";
    static constexpr std::string_view TriggerLose = "lose";
    /// The sound of every dying unit.
    static constexpr std::string_view SoundTroopDie = "TroopDie";
    /// How deep the lane's nearest units stand (the lowest lane position).
    static constexpr float UnitZPositionMultiplier = 100;
    /// Health fractions above these show the full and the medium fill.
    static constexpr float FullHealthAbove = 0.67f;
    static constexpr float MediumHealthAbove = 0.33f;

    /// One shown unit.
    class BattleUnit {
    public:
        Shared::Simulation::Entities::UnitData Data;
        UnitId Id;
        Shared::Simulation::Commands::UnitConfigId ConfigId;
        Engine::Ref<Engine::SceneObject> Unit;
        Engine::Ref<Engine::SceneObject> HealthBar;
        /// The fill; its fill fraction is the shown fraction of health.
        Engine::Ref<Engine::SpriteRenderer> HealthBarImage;
        /// A base's health number.
        Engine::Ref<Engine::WorldLabel> HealthText;
        /// What the spawn places in the lane's depth; the rig hangs below it.
        Engine::Ref<Engine::SceneObject> Visual;
        Engine::Ref<Engine::Animator> Animator;
        Engine::Ref<Engine::SceneObject> Attack;
        Engine::Ref<Engine::SceneObject> Explosion;
        UnitEvent LastEvent;
        /// Mirrored to face left or right.
        Engine::Ref<Engine::SceneObject> TroopHolder;
        Engine::Ref<Engine::WorldLabel> HealthReduction;
        Engine::Ref<Engine::AudioSource> SoundAttack;
        Engine::Ref<Engine::AudioSource> SoundDie;
        /// Where a shot leaves the rig, when it has one ("Muzzle").
        Engine::Ref<Engine::SceneObject> Muzzle;
        /// The top of its rig above its feet, in scene units.
        float Top = 0;
        /// Where the damage number starts, in its health bar's space.
        glm::vec2 HealthReductionStart{0, 0};
        bool Dead = false;
        /// The last per-frame movement step; its sign is the facing.
        double PreviousPositionDiff = 0;
        /// Its spawn has been replayed, at ShownAt: shown as soon as its pictures are there.
        bool Shown = false;
        double ShownAt = 0;
        /// Its visual could not be loaded: it is never shown.
        bool NoVisual = false;
    };

    [[nodiscard]] std::string_view TypeName() const override { return "BattleUnitView"; }
    void Construct(Runtime::ISubscriber<GamePaused>& pauses, Game::Services::Audio::AudioHandler& audio,
                   Game::Services::PlayerData::PlayerDataStore& playerData, Game::UI::ILocalization& texts,
                   Runtime::FrameLoop& loop, Engine::AssetLoader& loader, WarfrayAddressableHolder& visuals,
                   Runtime::IRandom& random);

    // Scene fields.
    Engine::Ref<Warfray> _warfray;
    Engine::Curve _healthPosCurve;
    Engine::Curve _healthFadeCurve;
    Engine::Color _healthInfoStartColor = Engine::Color::White();
    Engine::Color _healthInfoEndColor = Engine::Color::White();
    Engine::Color _healthInfoStartGeneralColor = Engine::Color::White();
    Engine::Color _healthInfoEndGeneralColor = Engine::Color::White();
    glm::vec2 _healthInfoEndPos{0, 1};
    Engine::SpritePtr _unitHealthBarFull, _unitHealthBarMedium, _unitHealthBarLow;
    Engine::SpritePtr _towerHealthBarFull, _towerHealthBarMedium, _towerHealthBarLow;

    /// Prepares the view for a new battle (after ClearUnits) and puts the camera in front of it.
    void StartLevel();
    /// Reads the two unit templates ahead of the battle, so that a spawn builds its unit at once.
    Runtime::Task<> PrepareAsync();
    /// Starts showing a unit; it is known at once, and shown once its spawn is replayed.
    Runtime::Task<> SpawnUnit(UnitSpawnMessage data);
    void EnqueueFrameData(FrameDataMessage frame);
    [[nodiscard]] BattleUnit* GetUnit(UnitId id) const;
    void RemoveUnit(UnitId id);
    /// Forgets the battle: destroys every unit, drops its queued frames and stops its sequences.
    void ClearUnits();
    void HandlePause(const GamePaused& message);
    /// The unit's lane position becomes `position`.
    static void SetUnitPosition(BattleUnit& unit, double position);

    [[nodiscard]] std::size_t UnitCount() const noexcept { return _units.size(); }
    [[nodiscard]] std::size_t QueuedFrames() const noexcept { return _frameDatas.size(); }
    [[nodiscard]] bool IsPaused() const noexcept { return _pause; }
    [[nodiscard]] bool GameEnded() const noexcept { return _gameEnded; }
    /// The depth band of a spawn type ({0, 0} for those without one).
    [[nodiscard]] UnitSpawnPosition SpawnBand(Game::Configs::Player::UnitSpawnType type) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using UnitPtr = std::shared_ptr<BattleUnit>;

    void Replay(const FrameData& frame);
    void ReplayUnitEvent(const UnitEvent& event);
    void ReplayDamage(const Shared::Simulation::Entities::DamageEvent& damage);
    void Smooth(float deltaTime);
    /// Hangs a base's health bar over its rig, or over its general when one stands on it.
    void PlaceBaseBar(Shared::Simulation::Entities::Team team) const;

    Runtime::Task<> Spawned(UnitPtr unit, float newZPosition, Runtime::CancellationToken token);
    Runtime::Task<> Stunned(UnitPtr unit, double position, Runtime::CancellationToken token);
    Runtime::Task<> Attack(UnitPtr unit, UnitEvent unitEvent, bool ability, Runtime::CancellationToken token);
    Runtime::Task<> Die(UnitPtr unit, Runtime::CancellationToken token);
    Runtime::Task<> Finish(UnitPtr unit, bool won, Runtime::CancellationToken token);
    void TryAnimateDamageText(const UnitPtr& unit, double damage, Shared::Entities::Game::UnitType source);
    Runtime::Task<> AnimateDamageText(UnitPtr unit, double damage, Shared::Entities::Game::UnitType source,
                                      Runtime::CancellationToken token);
    /// Lets a unit's sequence run on, owned by the view; a cancelled one ends quietly, a failing
    /// one reaches the log of unobserved failures.
    void Run(Runtime::Task<> sequence) { _sequences.Forget(std::move(sequence)); }
    /// True while `unit` is still the shown unit of its id in this battle.
    [[nodiscard]] bool IsCurrent(const UnitPtr& unit) const;
    [[nodiscard]] Engine::SpritePtr FillSprite(bool tower, float fraction) const;
    void Trigger(const BattleUnit& unit, std::string_view trigger) const;
    Runtime::FrameLoop& Loop() const;

    struct IdLess {
        bool operator()(const UnitId& a, const UnitId& b) const noexcept {
            return a.Team != b.Team ? a.Team < b.Team : a.Id < b.Id;
        }
    };

    Runtime::ISubscriber<GamePaused>* _pauses = nullptr;
    Game::Services::Audio::AudioHandler* _audioHandler = nullptr;
    Game::Services::PlayerData::PlayerDataStore* _playerDataStore = nullptr;
    Game::UI::ILocalization* _texts = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    Engine::AssetLoader* _loader = nullptr;
    WarfrayAddressableHolder* _visuals = nullptr;
    Runtime::IRandom* _random = nullptr;

    Runtime::Subscription _unitPauseSubscriber;
    std::map<UnitId, UnitPtr, IdLess> _units;
    std::map<UnitId, Runtime::CancellationTokenSource, IdLess> _tokenSources;
    /// Cancelled when the battle's units are cleared: every sequence of the battle listens to it.
    Runtime::CancellationTokenSource _battle;
    /// The running sequences; they end with the view.
    Runtime::TaskGroup _sequences;
    std::map<Game::Configs::Player::UnitSpawnType, UnitSpawnPosition> _unitSpawnPositions;
    std::vector<FrameDataMessage> _frameDatas;
    std::vector<UnitPtr> _scratch;
    float _unitZPositionMultiplier = UnitZPositionMultiplier;
    bool _pause = false;
    bool _gameEnded = false;
};

} // namespace Game::Battle
