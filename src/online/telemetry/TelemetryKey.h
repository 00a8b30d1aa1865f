/*
 * Supplies both halves of a call to Telemetry::Enqueue: a key constant, which becomes the event's
 * "Key" text, and a payload record, which becomes its "Data" object. Enqueue passes the record to
 * ToJson, which walks the tuple from Fields() and recurses into nested records and lists, so a
 * payload is described once, here, with no writing code of its own. Key and payload are separate
 * arguments and no type ties them together, so the caller has to pair them correctly.
 */
#pragma once
/// The telemetry event keys and their payload records. Payloads are written as JSON by their
/// field lists (TelemetryJson.h), so the field order below is the order of the members the
/// receiving side sees.
#include "core/Fields.h"
#include "online/shared/MenuMessages.h"
#include "values/BattleValues.h"
#include "values/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Game::Services::Telemetry {

// The quoted text is what goes out, not the constant's name, and the two differ in places:
// TroopDeployed sends "troop_dropped" and SectionToggled sends "section_changed". Separators vary
// as well, with hyphens in "purchase-complete", "app-focused" and "fps-value". Changing a text
// renames the event for whoever reads it; renaming a constant does not.
struct TelemetryKey {
    static constexpr std::string_view LevelStarted = "level_started";
    static constexpr std::string_view LevelDone = "level_done";
    static constexpr std::string_view LevelExited = "level_exited";
    static constexpr std::string_view LevelFailed = "level_failed";
    static constexpr std::string_view WindowClosed = "window_closed";
    static constexpr std::string_view TroopSelected = "troop_selected";
    static constexpr std::string_view TroopRemove = "troop_removed";
    static constexpr std::string_view SummonTroop = "summon_troop";
    static constexpr std::string_view TroopUpgrade = "troop_upgraded";
    static constexpr std::string_view HeroUpgrade = "hero_upgrade";
    static constexpr std::string_view MobileBaseUpgrade = "mobile_base_upgrade";
    static constexpr std::string_view FusionUpgrade = "fusion_upgrade";
    static constexpr std::string_view AchievementClaimed = "achievement_claimed";
    static constexpr std::string_view PurchaseComplete = "purchase-complete";
    static constexpr std::string_view EnergyUpgraded = "energy_upgraded";
    static constexpr std::string_view TroopDeployed = "troop_dropped";
    static constexpr std::string_view GeneralFire = "general_fire";
    static constexpr std::string_view SectionToggled = "section_changed";
    static constexpr std::string_view CollectChest = "collect_chest";
    static constexpr std::string_view PvpStart = "pvp_start";
    static constexpr std::string_view PvpDone = "pvp_done";
    static constexpr std::string_view AppFocused = "app-focused";
    static constexpr std::string_view GameFPS = "fps-value";
    static constexpr std::string_view ADJUST = "adjust";

    using LocationId = Shared::Entities::Game::LocationId;
    using PlayerCurrency = Game::Currency::PlayerCurrency;

    // An entry of the EnergyUsedTroops lists in both LevelDoneEvent and PvpDoneEvent, so a change
    // to its fields changes both payloads.
    struct TroopDataEvent {
        std::int32_t Id = 0;
        std::int32_t Energy = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            // The quoted names become the JSON member names and are independent of the C++ names.
            // A member left out of the tuple still compiles but is never written. A name used
            // twice in one record would keep just the last value, because ToJson assigns by name.
            return std::tuple{Field("Id", &TroopDataEvent::Id), Field("Energy", &TroopDataEvent::Energy)};
        }
    };

    struct IdleSafeEvent {
        std::int32_t Coins = 0;
        static constexpr auto Fields() {
            // One field still makes an object: 120 coins are written as {"Coins":120}, not as a
            // bare 120.
            return std::tuple{mox::core::Field("Coins", &IdleSafeEvent::Coins)};
        }
    };

    struct FusionUpgradeEvent {
        std::int32_t UpgradedTo = 0;
        // A plain number, unlike the Cost of SummonTroopEvent, which is written as a nested
        // object.
        std::int32_t Cost = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("UpgradedTo", &FusionUpgradeEvent::UpgradedTo),
                              Field("Cost", &FusionUpgradeEvent::Cost)};
        }
    };

    struct SummonTroopEvent {
        std::int32_t TroopId = 0;
        // Written through PlayerCurrency's own field list, so that list decides which members the
        // receiver finds under "Cost".
        PlayerCurrency Cost;
        /// "Regular" or "Special".
        std::optional<std::string> Type;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("TroopId", &SummonTroopEvent::TroopId),
                              Field("Cost", &SummonTroopEvent::Cost), Field("Type", &SummonTroopEvent::Type)};
        }
    };

    struct LevelStartedEvent {
        LocationId Level;
        // Left unset it goes out as 0, which the receiver cannot tell from a real difficulty of 0.
        std::int32_t Difficulty = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Level", &LevelStartedEvent::Level),
                              Field("Difficulty", &LevelStartedEvent::Difficulty)};
        }
    };

    struct PvpStartedEvent {
        // The same type as LevelStartedEvent::Level but sent under another name, so a reader that
        // looks for "Level" will not find it in the PvP payloads.
        LocationId SinglePlayerLevel;
        std::int32_t PvpTier = 0;
        std::int32_t PvpId = 0;
        std::int32_t Difficulty = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("SinglePlayerLevel", &PvpStartedEvent::SinglePlayerLevel),
                              Field("PvpTier", &PvpStartedEvent::PvpTier),
                              Field("PvpId", &PvpStartedEvent::PvpId),
                              Field("Difficulty", &PvpStartedEvent::Difficulty)};
        }
    };

    // The energy totals and the list are written as given. Nothing here adds them up or compares
    // them, so the code that fills the record has to supply figures that agree.
    struct LevelDoneEvent {
        LocationId Level;
        std::int32_t GamePlaySeconds = 0;
        std::int64_t CoinsEarned = 0;
        std::int64_t CupsEarned = 0;
        std::int32_t EnergyUsedTotal = 0;
        std::int32_t EnergyUsedUpgrade = 0;
        std::int32_t EnergyUsedTroopsTotal = 0;
        // An absent list and an empty one are both written as [], so they look the same to the
        // receiver. Two entries give [{"Id":2,"Energy":6},{"Id":5,"Energy":4}], in the vector's
        // order.
        std::optional<std::vector<TroopDataEvent>> EnergyUsedTroops;
        static constexpr auto Fields() {
            using mox::core::Field;
            using E = LevelDoneEvent;
            return std::tuple{Field("Level", &E::Level),
                              Field("GamePlaySeconds", &E::GamePlaySeconds),
                              Field("CoinsEarned", &E::CoinsEarned),
                              Field("CupsEarned", &E::CupsEarned),
                              Field("EnergyUsedTotal", &E::EnergyUsedTotal),
                              Field("EnergyUsedUpgrade", &E::EnergyUsedUpgrade),
                              Field("EnergyUsedTroopsTotal", &E::EnergyUsedTroopsTotal),
                              Field("EnergyUsedTroops", &E::EnergyUsedTroops)};
        }
    };

    // Holds the same figures as LevelDoneEvent plus outcome, tier, id and difficulty. The two
    // records share no base, so a field meant for both has to be added to both structs and to both
    // Fields() lists.
    struct PvpDoneEvent {
        // An absent outcome is written as "", not as null and not as a missing member.
        std::optional<std::string> Outcome;
        LocationId SinglePlayerLevel;
        std::int32_t PvpTier = 0;
        std::int32_t PvpId = 0;
        std::int32_t Difficulty = 0;
        std::int32_t GamePlaySeconds = 0;
        std::int64_t CoinsEarned = 0;
        std::int64_t CupsEarned = 0;
        std::int32_t EnergyUsedTotal = 0;
        std::int32_t EnergyUsedUpgrade = 0;
        std::int32_t EnergyUsedTroopsTotal = 0;
        std::optional<std::vector<TroopDataEvent>> EnergyUsedTroops;
        static constexpr auto Fields() {
            using mox::core::Field;
            using E = PvpDoneEvent;
            return std::tuple{Field("Outcome", &E::Outcome),
                              Field("SinglePlayerLevel", &E::SinglePlayerLevel),
                              Field("PvpTier", &E::PvpTier),
                              Field("PvpId", &E::PvpId),
                              Field("Difficulty", &E::Difficulty),
                              Field("GamePlaySeconds", &E::GamePlaySeconds),
                              Field("CoinsEarned", &E::CoinsEarned),
                              Field("CupsEarned", &E::CupsEarned),
                              Field("EnergyUsedTotal", &E::EnergyUsedTotal),
                              Field("EnergyUsedUpgrade", &E::EnergyUsedUpgrade),
                              Field("EnergyUsedTroopsTotal", &E::EnergyUsedTroopsTotal),
                              Field("EnergyUsedTroops", &E::EnergyUsedTroops)};
        }
    };

    // Carries neither playing time nor energy figures, but does have the Difficulty that
    // LevelDoneEvent lacks.
    struct LevelLoseEvent {
        LocationId Level;
        std::int64_t CoinsEarned = 0;
        std::int64_t CupsEarned = 0;
        std::int32_t Difficulty = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Level", &LevelLoseEvent::Level),
                              Field("CoinsEarned", &LevelLoseEvent::CoinsEarned),
                              Field("CupsEarned", &LevelLoseEvent::CupsEarned),
                              Field("Difficulty", &LevelLoseEvent::Difficulty)};
        }
    };

    // Nested in TroopUpgradeEvent and TroopDeployEvent, so a field added here appears in both
    // payloads, inside "TroopInfo".
    struct TroopInfoData {
        /// The unit type's name: "Building", "Troop" or "General".
        std::optional<std::string> Type;
        std::int32_t Id = 0;
        std::int32_t Upgrade = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Type", &TroopInfoData::Type), Field("Id", &TroopInfoData::Id),
                              Field("Upgrade", &TroopInfoData::Upgrade)};
        }
    };

    // The nested record stays an object of its own and is not flattened: a troop with Id 4 at
    // Upgrade 2 for 300 coins gives
    // {"TroopInfo":{"Type":"Troop","Id":4,"Upgrade":2},"CoinsSpent":300}.
    struct TroopUpgradeEvent {
        TroopInfoData TroopInfo;
        std::int32_t CoinsSpent = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("TroopInfo", &TroopUpgradeEvent::TroopInfo),
                              Field("CoinsSpent", &TroopUpgradeEvent::CoinsSpent)};
        }
    };

    struct AchievementClaimedEvent {
        std::int32_t Id = 0;
        // Room for a single currency, written as an object; PurchaseTelemetryData::Items shows the
        // list form.
        PlayerCurrency Reward;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Id", &AchievementClaimedEvent::Id),
                              Field("Reward", &AchievementClaimedEvent::Reward)};
        }
    };

    struct PurchaseTelemetryData {
        // The texts of this record are optional, but an absent one is still sent, as "". The
        // receiver therefore always finds the member and cannot tell "unknown" from "empty".
        std::optional<std::string> Id;
        std::optional<std::string> TransactionId;
        std::optional<std::string> DatabaseId;
        LocationId Level;
        std::optional<std::string> PurchasePoint;
        // Entries are written as objects by PlayerCurrency's field list; with no list the payload
        // has "Items":[] rather than null.
        std::optional<std::vector<PlayerCurrency>> Items;
        static constexpr auto Fields() {
            using mox::core::Field;
            using E = PurchaseTelemetryData;
            return std::tuple{Field("Id", &E::Id),
                              Field("TransactionId", &E::TransactionId),
                              Field("DatabaseId", &E::DatabaseId),
                              Field("Level", &E::Level),
                              Field("PurchasePoint", &E::PurchasePoint),
                              Field("Items", &E::Items)};
        }
    };

    struct EnergyUpgradedEvent {
        // A LocationId, not to be confused with EnergyLevel below, which is a plain number.
        LocationId Level;
        std::int64_t EnergyLevel = 0;
        std::int64_t EnergySpent = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Level", &EnergyUpgradedEvent::Level),
                              Field("EnergyLevel", &EnergyUpgradedEvent::EnergyLevel),
                              Field("EnergySpent", &EnergyUpgradedEvent::EnergySpent)};
        }
    };

    struct TroopDeployEvent {
        LocationId Level;
        TroopInfoData TroopInfo;
        // 64 bits wide, while TroopDataEvent::Energy has 32, so adding deployments up into such an
        // entry needs a narrowing conversion.
        std::int64_t EnergySpent = 0;
        static constexpr auto Fields() {
            using mox::core::Field;
            return std::tuple{Field("Level", &TroopDeployEvent::Level),
                              Field("TroopInfo", &TroopDeployEvent::TroopInfo),
                              Field("EnergySpent", &TroopDeployEvent::EnergySpent)};
        }
    };

    struct AdjustEvent {
        // One text holds the whole value; nothing here joins, splits or checks it.
        std::optional<std::string> KeyAndToken;
        static constexpr auto Fields() {
            return std::tuple{mox::core::Field("KeyAndToken", &AdjustEvent::KeyAndToken)};
        }
    };

    // Payload for an event with nothing to add. The empty tuple gives ToJson no field to visit, so
    // it returns the object it started with and "Data" is written as {}, not as null.
    struct EmptyEvent {
        static constexpr auto Fields() { return std::tuple{}; }
    };

    // Fills Enqueue's second argument, which has no default, as in
    // Enqueue(TelemetryKey::AppFocused, TelemetryKey::Empty()).
    static EmptyEvent Empty() { return {}; }
};

using SectionType = Game::Services::Menu::SectionType;

} // namespace Game::Services::Telemetry
