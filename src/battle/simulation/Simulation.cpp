#include "battle/simulation/Simulation.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace Shared::Simulation {

namespace {

using Entities::FrameResult;
using Entities::SpawnResult;
using Entities::Team;
using Entities::UnitId;
using Shared::Entities::Game::UnitType;
using State = Simulation::UnitState;
using Action = Entities::UnitEvent::UnitAction;

// The stun thresholds, as fractions of MaxHealth. A hit stuns when it takes health from above one
// of them to below it; landing exactly on one does not.
constexpr double UpperStunThreshold = 0.66;
constexpr double LowerStunThreshold = 0.33;
constexpr double StunSeconds = 1.5;
constexpr double RightEnergyEveryTick = 5000;
// A walk this short counts as arrived.
constexpr double ArrivedDistance = 0.01;
// How far past its own base a unit stops when its target stands behind that base.
constexpr double BaseMargin = 0.1;
// Distances closer than this are a tie, which a troop wins over a base.
constexpr double TargetTieDistance = 0.01;

// value held to [min, max]; a range whose ends are the wrong way round is a broken set-up.
double ClampOrThrow(double value, double min, double max, const char* what) {
    if (min > max) throw SimulationError(what);
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// The smaller of the two; NaN wins, and -0 is smaller than +0.
double Min(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (a == b) return std::signbit(a) ? a : b;
    return a < b ? a : b;
}

// Two decimals, halves to even.
double RoundTo2Decimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// Towards 0, held at the ends of the 32-bit range; NaN is 0.
std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

bool IsGone(State state) { return state == State::None || state == State::Dead; }

} // namespace

bool Simulation::UnitTarget::operator==(const UnitTarget& other) const {
    if (!(Target == other.Target)) return false;
    return MeetingPoint == other.MeetingPoint || (std::isnan(MeetingPoint) && std::isnan(other.MeetingPoint));
}

int Simulation::Comparer::operator()(const Unit& a, const Unit& b) const {
    const bool aGone = IsGone(a.State);
    const bool bGone = IsGone(b.State);
    if (aGone || bGone) return aGone == bGone ? 0 : (aGone ? 1 : -1);
    if (a.UnitId.Team != b.UnitId.Team) return 0;
    if (a.Position == b.Position) return 0;
    switch (a.UnitId.Team) {
    case Team::Right:
        return a.Position < b.Position ? -1 : 1;
    case Team::Left:
        return a.Position > b.Position ? -1 : 1;
    default:
        return 0;
    }
}

// ---- Sides and slots ------------------------------------------------------------------------

Simulation::TeamSetup::TeamSetup(Entities::Team team, const PlayerGameData& data)
    : Units(InitialSlots),
      Team(team),
      BaseUpgradeLevel(data.InitialBaseLevel),
      Energy(static_cast<double>(data.InitialEnergy)),
      NextSpawn(data.Units.size(), Ticks::min()) {}

Simulation::Unit& Simulation::TeamSetup::GetUnit() {
    // Ids wrap instead of overflowing; a battle never comes near 2^31 spawns.
    CurrentUnitId = static_cast<std::int32_t>(static_cast<std::uint32_t>(CurrentUnitId) + 1u);
    Unit* slot = nullptr;
    for (Unit& candidate : Units) {
        if (candidate.State == State::None) {
            ++MaxCount;
            slot = &candidate;
            break;
        }
        if (candidate.State == State::Dead) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        const std::size_t first = Units.size();
        ++MaxCount;
        Units.resize(first * 2);
        slot = &Units[first];
    }
    slot->UnitId = UnitId{Team, CurrentUnitId};
    return *slot;
}

Simulation::Unit& Simulation::TeamSetup::Building() {
    return const_cast<Unit&>(std::as_const(*this).Building());
}

const Simulation::Unit& Simulation::TeamSetup::Building() const {
    for (std::int32_t i = 0; i < MaxCount; ++i)
        if (Units[i].UnitData.UnitType == UnitType::Building) return Units[i];
    return Units[0];
}

std::optional<std::int32_t> Simulation::TeamSetup::GetGeneralIndex() const {
    for (std::int32_t i = 0; i < MaxCount; ++i)
        if (Units[i].UnitData.UnitType == UnitType::General) return i;
    return std::nullopt;
}

Simulation::Simulation(GameData data, MonotonicClock clock)
    : _data(std::move(data)),
      _left(Team::Left, _data.Left),
      _right(Team::Right, _data.Right),
      _clock(std::move(clock)) {
    if (!_clock) throw std::invalid_argument("a simulation needs a clock for its spawn cooldowns");
    _unitEvents.reserve(64);
    _damageEvents.reserve(64);
}

Simulation::TeamSetup* Simulation::SideOf(Team team) {
    return const_cast<TeamSetup*>(std::as_const(*this).SideOf(team));
}

const Simulation::TeamSetup* Simulation::SideOf(Team team) const {
    switch (team) {
    case Team::Left:
        return &_left;
    case Team::Right:
        return &_right;
    default:
        return nullptr;
    }
}

const Simulation::PlayerGameData* Simulation::InputOf(Team team) const {
    switch (team) {
    case Team::Left:
        return &_data.Left;
    case Team::Right:
        return &_data.Right;
    default:
        return nullptr;
    }
}

double Simulation::GetStartPosition(const UnitData& unitData, Team team) const {
    double offset = 0;
    switch (unitData.UnitType) {
    case UnitType::Building:
    case UnitType::General:
        offset = _data.Map.BaseOffset;
        break;
    case UnitType::Troop:
        offset = _data.Map.TroopOffset;
        break;
    default:
        return 0;
    }
    switch (team) {
    case Team::Left:
        return offset;
    case Team::Right:
        return _data.Map.MapSize - offset;
    default:
        return 0;
    }
}

// ---- Spawning -------------------------------------------------------------------------------

UnitId Simulation::Spawn(TeamSetup& side, const UnitData& stats) {
    Unit& slot = side.GetUnit();
    // Target, PendingDistanceToMove, Destination and AttackTarget stay as the slot's last occupant
    // left them: the walking rule reads a reused slot's old Destination, and balance rests on it.
    slot.State = State::Spawning;
    slot.StateTimeLeft = 0;
    slot.Health = stats.MaxHealth;
    slot.UnitData = stats;
    slot.Position = GetStartPosition(stats, side.Team);
    slot.StateTimeLeft = stats.SpawnIdleTime;
    return slot.UnitId;
}

Simulation::SpawnedBases Simulation::SpawnBases() {
    SpawnedBases bases;
    bases.Left = Spawn(_left, _data.Left.Base);
    bases.Right = Spawn(_right, _data.Right.Base);
    return bases;
}

std::optional<UnitId> Simulation::SpawnGeneral(Team team) {
    TeamSetup* side = SideOf(team);
    if (side == nullptr) return std::nullopt;
    const UnitData& general = InputOf(team)->General;
    if (general.UnitType != UnitType::General) return std::nullopt;
    return Spawn(*side, general);
}

Simulation::SpawnAnswer Simulation::SpawnUnit(std::int32_t index, Team team) {
    TeamSetup* side = SideOf(team);
    if (side == nullptr) return {SpawnResult::Error, {}};
    const std::vector<UnitData>& deck = InputOf(team)->Units;
    if (index < 0 || static_cast<std::size_t>(index) >= deck.size()) return {SpawnResult::Error, {}};
    const UnitData& stats = deck[static_cast<std::size_t>(index)];
    if (side->Energy < static_cast<double>(stats.EnergyCost)) return {SpawnResult::NotEnoughResources, {}};
    const Ticks now = _clock();
    Ticks& nextSpawn = side->NextSpawn[static_cast<std::size_t>(index)];
    if (nextSpawn > now) return {SpawnResult::OnCooldown, {}};
    nextSpawn = SaturatingAdd(now, SecondsToTicks(stats.SpawnCooldown));
    side->Energy -= static_cast<double>(stats.EnergyCost);
    return {SpawnResult::Success, Spawn(*side, stats)};
}

std::optional<UnitId> Simulation::DebugSpawnUnit(std::int32_t index, Team team) {
    TeamSetup* side = SideOf(team);
    if (side == nullptr) return std::nullopt;
    // The panel offers the player's own deck on either side.
    const std::vector<UnitData>& deck = _data.Left.Units;
    if (index < 0 || static_cast<std::size_t>(index) >= deck.size()) return std::nullopt;
    const UnitData& stats = deck[static_cast<std::size_t>(index)];
    Unit& slot = side->GetUnit();
    slot.State = State::Spawning;
    slot.StateTimeLeft = 0;
    slot.Health = stats.MaxHealth;
    slot.UnitData = stats;
    slot.Position = GetStartPosition(stats, team);
    return slot.UnitId;
}

// ---- The tick -------------------------------------------------------------------------------

std::shared_ptr<const Simulation::FrameData> Simulation::Tick(Ticks deltaTimespan) {
    const double dt = static_cast<double>(deltaTimespan.count()) / 1e7;
    auto frame = std::make_shared<FrameData>();
    _unitEvents.clear();
    _damageEvents.clear();

    EarnEnergy(dt);
    // The opponent never runs short; its pace comes from the bot's spawn rules alone.
    _right.Energy = RightEnergyEveryTick;

    // Left's hits land before Right acts, so a Right unit killed in Left's pass does nothing more,
    // and a fallen Right base ends the battle before Right can answer.
    UnitPass(_left, _right, dt);
    if (_right.Building().Health <= 0) {
        frame->FrameResult.EventType = FrameResult::Type::LeftWin;
    } else {
        UnitPass(_right, _left, dt);
        frame->FrameResult.EventType =
            _left.Building().Health <= 0 ? FrameResult::Type::RightWin : FrameResult::Type::None;
    }

    // Every distance in the passes was measured from where units stood at the start of the tick.
    for (TeamSetup* side : {&_right, &_left}) {
        for (std::int32_t i = 0; i < side->MaxCount; ++i) {
            Unit& unit = side->Units[i];
            if (unit.State != State::Moving) continue;
            unit.Position += unit.PendingDistanceToMove;
            unit.PendingDistanceToMove = 0;
        }
    }

    frame->UnitEvents.assign(_unitEvents.begin(), _unitEvents.end());
    frame->DamageEvents.assign(_damageEvents.begin(), _damageEvents.end());
    frame->LeftEnergy = TruncateToInt32(_left.Energy);
    frame->RightEnergy = TruncateToInt32(_right.Energy);
    frame->LeftSpecial = _left.SpecialAbility;
    frame->RightSpecial = _right.SpecialAbility;
    return frame;
}

void Simulation::EarnEnergy(double dt) {
    // Only the player earns; Right's energy is refilled every tick instead.
    const std::vector<BaseUpgrade>& levels = _data.Left.Upgrades;
    const std::int32_t level = _left.BaseUpgradeLevel;
    if (level < 0 || static_cast<std::size_t>(level) >= levels.size())
        throw SimulationError("the player's base level " + std::to_string(level) + " has no upgrade entry");
    const BaseUpgrade& entry = levels[static_cast<std::size_t>(level)];
    _left.Energy =
        ClampOrThrow(_left.Energy + dt * static_cast<double>(entry.EnergyIncomePerSecond), 0,
                     static_cast<double>(entry.EnergyMaxCount), "a base level's energy cap is negative");
}

void Simulation::Report(const Unit& unit, UnitEvent::UnitAction action, double position, double destination) {
    _unitEvents.push_back(UnitEvent{unit.UnitId, action, position, destination});
}

void Simulation::UnitPass(TeamSetup& own, TeamSetup& enemy, double dt) {
    for (std::int32_t i = 0; i < own.MaxCount; ++i) {
        Unit& unit = own.Units[i];
        const UnitType type = unit.UnitData.UnitType;
        const bool general = type == UnitType::General;

        // The charge grows with every general slot, whatever the general is doing, dead or not.
        if (general)
            own.SpecialAbility = ClampOrThrow(own.SpecialAbility + dt, 0, unit.UnitData.AttackCooldown,
                                              "a general's ability charge time is negative");

        if (type != UnitType::Troop && !general) {
            // A base only ever finishes spawning here; hits change it, nothing else.
            if (unit.State == State::Spawning) {
                unit.State = State::Spawned;
                Report(unit, Action::Spawned, unit.Position, 0);
            }
            continue;
        }

        switch (unit.State) {
        case State::Spawning:
            unit.State = State::Spawned;
            Report(unit, Action::Spawned, unit.Position, 0);
            [[fallthrough]];
        case State::Spawned:
        case State::Moving:
        case State::AttackCooldown:
            // Generals stand still and pick targets only when their ability fires.
            if (general) break;
            if (unit.State != State::Moving && unit.StateTimeLeft > 0)
                unit.StateTimeLeft -= dt;
            else
                PickTargetAndAct(own, unit, enemy, dt);
            break;
        case State::Attacking:
            if (unit.StateTimeLeft > 0) {
                unit.StateTimeLeft -= dt;
                break;
            }
            if (unit.AttackTarget != UnitId{}) DealDamage(unit, enemy);
            unit.AttackTarget = UnitId{};
            unit.State = State::AttackCooldown;
            // A general keeps its timer: it rests in AttackCooldown until the next firing.
            if (!general) unit.StateTimeLeft = unit.UnitData.AttackCooldown;
            break;
        case State::Stunned:
            if (unit.StateTimeLeft > 0)
                unit.StateTimeLeft -= dt;
            else
                unit.State = State::Spawned;
            break;
        case State::Dying:
            unit.State = State::Dead;
            Report(unit, Action::Death, unit.Position, 0);
            break;
        case State::Ability:
            // Only a Gunner fires; any other ability leaves the general standing in Ability with
            // the charge spent.
            if (general && unit.UnitData.Ability == Entities::SpecialAbility::Gunner) {
                const Unit& target = GetTargetUnit(unit, enemy);
                unit.AttackTarget = target.UnitId;
                Report(unit, Action::Ability, unit.Position, target.Position);
                unit.State = State::Attacking;
                unit.StateTimeLeft = unit.UnitData.AttackAnimLength;
            }
            break;
        default:
            break;
        }
    }
}

void Simulation::PickTargetAndAct(TeamSetup& own, Unit& unit, TeamSetup& enemy, double dt) {
    unit.StateTimeLeft = 0;
    const Unit& target = GetTargetUnit(unit, enemy);
    const double distance = std::fabs(target.Position - unit.Position);
    double walk = distance - unit.UnitData.AttackRange;

    // No unit stops behind its own base: an enemy behind it is met just in front of it.
    const double basePosition = own.Building().Position;
    if (own.Team == Team::Left) {
        if (basePosition > unit.Position + walk) walk = basePosition - unit.Position + BaseMargin;
    } else if (own.Team == Team::Right) {
        if (basePosition < unit.Position - walk) walk = unit.Position - basePosition + BaseMargin;
    }

    if (walk <= ArrivedDistance) {
        Report(unit, Action::Attack, unit.Position, target.Position);
        unit.State = State::Attacking;
        unit.StateTimeLeft = unit.UnitData.AttackAnimLength;
        unit.AttackTarget = target.UnitId;
        return;
    }

    // The target is approaching when its last destination lies on this unit's side of it. A target
    // that never moved has Destination 0, and a reused slot keeps its previous occupant's value.
    const double targetLead = target.Position - target.Destination;
    const double gap = target.Position - unit.Position;
    const bool approaching = (targetLead > 0 && gap > 0) || (targetLead < 0 && gap < 0);

    const bool targetMoving = target.State == State::Moving;
    double meetingPoint = targetMoving ? target.Destination : target.Position;
    if (targetMoving && approaching) {
        // Both close the gap, each at its own speed.
        const double direction = target.Position > unit.Position ? 1.0 : -1.0;
        const double speed = unit.UnitData.MovementSpeed;
        meetingPoint =
            unit.Position + direction * speed * (distance / (speed + target.UnitData.MovementSpeed));
    }
    unit.Destination = meetingPoint;
    const UnitTarget aim{target.UnitId, RoundTo2Decimals(meetingPoint)};

    double step = unit.UnitData.MovementSpeed * dt;
    if (approaching) step = Min(step, walk);
    unit.PendingDistanceToMove = step * (unit.Position > meetingPoint ? -1.0 : 1.0);

    if (unit.State == State::Moving && aim == unit.Target) return;
    unit.Target = aim;
    Report(unit, Action::Movement, unit.Position, aim.MeetingPoint);
    unit.State = State::Moving;
}

Simulation::Unit& Simulation::GetTargetUnit(const Unit& picker, TeamSetup& enemy) {
    Unit* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::int32_t i = 0; i < enemy.MaxCount; ++i) {
        Unit& candidate = enemy.Units[i];
        if (candidate.State == State::Dying || candidate.State == State::Dead) continue;
        if (!Entities::CanTarget(picker.UnitData.TargetAttack, candidate.UnitData.TargetSelf)) continue;
        const double distance = std::fabs(candidate.Position - picker.Position);
        // Ties go to the lower slot, except that a troop displaces a base.
        const bool nearer = distance < bestDistance;
        const bool troopOverBase =
            best != nullptr && std::fabs(distance - bestDistance) < TargetTieDistance &&
            best->UnitData.UnitType == UnitType::Building && candidate.UnitData.UnitType == UnitType::Troop;
        if (nearer || troopOverBase) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    // With nothing to choose, walk at the enemy base, whatever it is doing.
    return best != nullptr ? *best : enemy.Units[0];
}

// ---- Hits -----------------------------------------------------------------------------------

void Simulation::DealDamage(const Unit& attacker, TeamSetup& enemy) {
    const double damage = attacker.UnitData.Damage;

    if (attacker.UnitData.UnitType == UnitType::General) {
        // An area hit around the general itself; its chosen target only aimed the Ability event.
        for (std::int32_t i = 0; i < enemy.MaxCount; ++i) {
            Unit& unit = enemy.Units[i];
            if (unit.UnitData.UnitType == UnitType::General || unit.State == State::Dead) continue;
            if (std::fabs(attacker.Position - unit.Position) > attacker.UnitData.AttackRange) continue;
            ApplyDamage(enemy, unit, damage);
            _damageEvents.push_back({unit.UnitId, damage, unit.Health, UnitType::General});
        }
        return;
    }

    Unit* target = nullptr;
    for (std::int32_t i = 0; i < enemy.MaxCount; ++i) {
        if (enemy.Units[i].UnitId == attacker.AttackTarget) {
            target = &enemy.Units[i];
            break;
        }
    }
    // A target that died (or whose slot was reused) before the hit landed takes nothing, and
    // nothing splashes. A living one is hit wherever it stands by now.
    if (target == nullptr || target->State == State::Dead) return;

    const double centre = target->Position;
    const UnitType source = attacker.UnitData.UnitType;
    ApplyDamage(enemy, *target, damage);
    _damageEvents.push_back({attacker.AttackTarget, damage, target->Health, source});

    const double radius = attacker.UnitData.AoeRadius;
    if (centre < 0 || radius <= 0) return;
    // A splash around a struck troop reaches only troops; around a base or general, everyone.
    const bool troopStruck = target->UnitData.UnitType == UnitType::Troop;
    const double splash = damage * 0.5;
    for (std::int32_t i = 0; i < enemy.MaxCount; ++i) {
        Unit& unit = enemy.Units[i];
        if (&unit == target) continue;
        const UnitType type = unit.UnitData.UnitType;
        if (troopStruck && (type == UnitType::Building || type == UnitType::General)) continue;
        if (unit.Health <= 0) continue;
        if (!(centre - radius < unit.Position && unit.Position < centre + radius)) continue;
        ApplyDamage(enemy, unit, splash);
        _damageEvents.push_back({unit.UnitId, splash, unit.Health, source});
    }
}

void Simulation::ApplyDamage(TeamSetup& side, Unit& unit, double damage) {
    const double before = unit.Health;
    const double after = before - damage;
    unit.Health = after;
    if (after <= 0) {
        unit.State = State::Dead;
        Report(unit, Action::Death, 0, 0);
        return;
    }

    const double maxHealth = unit.UnitData.MaxHealth;
    const bool crossesUpper =
        before / maxHealth > UpperStunThreshold && after / maxHealth < UpperStunThreshold;
    const bool crossesLower =
        before / maxHealth > LowerStunThreshold && after / maxHealth < LowerStunThreshold;
    if (!crossesUpper && !crossesLower) return;

    // Knocked back towards its own end of the lane; a running attack or walk is abandoned.
    const double kickBack = unit.UnitData.KickBackDistance;
    const double end = side.Team == Team::Right ? unit.Position + kickBack : unit.Position - kickBack;
    unit.State = State::Stunned;
    Report(unit, Action::Stun, end, 0);
    // The general stands on its base, so the screens shake it along; its own state is untouched.
    if (unit.UnitData.UnitType == UnitType::Building) {
        if (const auto general = side.GetGeneralIndex()) Report(side.Units[*general], Action::Stun, end, 0);
    }
    unit.Position = end;
    unit.StateTimeLeft = StunSeconds;
}

// ---- Energy, base levels and the general's ability ------------------------------------------

Simulation::UpgradeAnswer Simulation::Upgrade(Team team) {
    TeamSetup* side = SideOf(team);
    if (side == nullptr) return {};
    const PlayerGameData& input = *InputOf(team);
    const std::int64_t next = static_cast<std::int64_t>(side->BaseUpgradeLevel) + 1;
    if (input.MaxBaseLevel < next || next < 0 || static_cast<std::uint64_t>(next) >= input.Upgrades.size())
        return {BaseUpgradeResult::Max, 0};
    const BaseUpgrade& entry = input.Upgrades[static_cast<std::size_t>(next)];
    if (side->Energy < static_cast<double>(entry.CostEnergy)) return {BaseUpgradeResult::NotEnoughFunds, 0};
    side->BaseUpgradeLevel = static_cast<std::int32_t>(next);
    side->Energy -= static_cast<double>(entry.CostEnergy);
    return {BaseUpgradeResult::Success, side->BaseUpgradeLevel};
}

bool Simulation::ActivateAbility(Team team, const UnitSpawnSetup& unitSetup) {
    TeamSetup* side = SideOf(team);
    if (side == nullptr) return false;
    if (side->SpecialAbility < unitSetup.Data.AttackCooldown) return false;
    const auto general = side->GetGeneralIndex();
    if (!general) return false;
    side->Units[*general].State = State::Ability;
    side->SpecialAbility = 0;
    return true;
}

// ---- Queries --------------------------------------------------------------------------------

std::int32_t Simulation::GetAllAliveUnitCount(Team team) const {
    const TeamSetup* side = SideOf(team);
    if (side == nullptr) return 0;
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < side->MaxCount; ++i) {
        const Unit& unit = side->Units[i];
        if (unit.UnitData.UnitType == UnitType::Troop && unit.Health > 0) ++count;
    }
    return count;
}

double Simulation::GetBaseHealthPercentage(Team team) const {
    const TeamSetup* side = SideOf(team);
    if (side == nullptr) return 0;
    const Unit& base = side->Building();
    return base.Health / base.UnitData.MaxHealth * 100;
}

bool Simulation::IsAnyTroopInGeneralsRange(Team team, Team opponentTeam) const {
    const TeamSetup* side = SideOf(team);
    const TeamSetup* opponents = SideOf(opponentTeam);
    if (side == nullptr || opponents == nullptr) return false;
    const auto generalIndex = side->GetGeneralIndex();
    if (!generalIndex) return false;
    const Unit& general = side->Units[*generalIndex];
    for (std::int32_t i = 0; i < opponents->MaxCount; ++i) {
        const Unit& unit = opponents->Units[i];
        if (unit.UnitData.UnitType == UnitType::Troop &&
            std::fabs(general.Position - unit.Position) <= general.UnitData.AttackRange)
            return true;
    }
    return false;
}

Simulation::Setups Simulation::GetSetups(Team team) const { return {InputOf(team), SideOf(team)}; }

} // namespace Shared::Simulation
