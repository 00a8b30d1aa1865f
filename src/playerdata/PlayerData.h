#pragma once
/// The player's one persistent record and its member records: every number of progress that
/// outlives a run. The store (PlayerDataStore) holds the one live instance; services read and
/// change it in place and keep no copies of member records across calls.
///
/// Each record lists its fields once, in declaration order, which is also the element order of
/// the save (SaveFormat.h). A member record, a list or a text that the save may hold as nil is an
/// std::optional; the constructors below give the values a record has before anything is read
/// into it, which is also what a save written with fewer elements keeps.
#include "core/DateTime.h"
#include "core/Decimal.h"
#include "core/Fields.h"
#include "values/BattleValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ---- Purchase bookkeeping, shared with the store layer ------------------------------------------

/// The saved form of one PlayerCurrency: Type is a CurrencyType value, ID the unit id of a Unit entry.
struct CurrencyItems {
    std::int32_t Type = 0;
    std::int64_t Count = 0;
    std::int32_t ID = 0;

    CurrencyItems() = default;
    CurrencyItems(std::int32_t type, std::int64_t count, std::int32_t id)
        : Type(type), Count(count), ID(id) {}
    bool operator==(const CurrencyItems&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Type", &CurrencyItems::Type), Field("Count", &CurrencyItems::Count),
                          Field("ID", &CurrencyItems::ID)};
    }
};

/// A started store purchase and the currencies it will grant once the store confirms it.
struct Purchase {
    std::optional<std::string> ProductId;
    std::optional<std::vector<CurrencyItems>> Items;

    Purchase() = default;
    Purchase(std::optional<std::string> id, std::optional<std::vector<CurrencyItems>> items)
        : ProductId(std::move(id)), Items(std::move(items)) {}
    bool operator==(const Purchase&) const = default;

    /// "<product id> :: Count = <number of items>", for the log.
    [[nodiscard]] std::string ToString() const;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("ProductId", &Purchase::ProductId), Field("Items", &Purchase::Items)};
    }
};

/// Kept and saved as read. The store layer notes here the store transactions it has granted and
/// not yet confirmed to the store (Reason "granted", Target the transaction id).
struct PurchaseData {
    std::optional<std::string> ProductId;
    std::optional<std::string> Source;
    std::optional<std::string> Reason;
    std::optional<std::string> Target;

    bool operator==(const PurchaseData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("ProductId", &PurchaseData::ProductId),
                          Field("Source", &PurchaseData::Source), Field("Reason", &PurchaseData::Reason),
                          Field("Target", &PurchaseData::Target)};
    }
};

/// A store product as the store last described it.
struct StoreProduct {
    std::optional<std::string> ProductId;
    std::optional<std::string> ProductName;
    /// The price as the store shows it, currency sign and all.
    std::optional<std::string> LocalizedPriceString;
    mox::core::Decimal Price;
    std::optional<std::string> IsoCurrencyCode;

    bool operator==(const StoreProduct&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{
            Field("ProductId", &StoreProduct::ProductId), Field("ProductName", &StoreProduct::ProductName),
            Field("LocalizedPriceString", &StoreProduct::LocalizedPriceString),
            Field("Price", &StoreProduct::Price), Field("IsoCurrencyCode", &StoreProduct::IsoCurrencyCode)};
    }
};

struct IAPData {
    /// At most one entry per product id: added when a purchase starts, removed once granted.
    std::optional<std::vector<Purchase>> Purchases;
    /// Replaced whole when the store layer has initialised.
    std::optional<std::vector<StoreProduct>> Products;
    std::optional<std::vector<PurchaseData>> Details;

    bool operator==(const IAPData&) const = default;

    /// The bookkeeping of a player: three empty lists (a bare IAPData{} has all three absent).
    static IAPData WithEmptyLists() {
        return {std::vector<Purchase>{}, std::vector<StoreProduct>{}, std::vector<PurchaseData>{}};
    }

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Purchases", &IAPData::Purchases), Field("Products", &IAPData::Products),
                          Field("Details", &IAPData::Details)};
    }
};

namespace Shared::Entities::PlayerData {

using Game::UnitType;

struct Stats {
    /// 0 for a new player; no rule of the game changes it.
    std::int32_t Experience = 0;
    /// The player's level (not the campaign's): 1 for a new player; no rule of the game changes it.
    std::int32_t Level = 0;
    bool PrivacyPolicyAccepted = false;
    /// Summons made so far; each indexes its summon sequence.
    std::int32_t SummonedRegularUses = 0;
    std::int32_t SummonedSpecialUses = 0;
    bool PrivacyPolicyAnalyticsAccepted = false;
    bool PrivacyPolicyAdvertisingAccepted = false;
    /// Unix seconds at which the daily count of rewarded ads starts again; 0: not yet.
    std::int64_t NextAdsCapRefresh = 0;
    std::int64_t AdsWatchedDaily = 0;
    std::int64_t GeneralAbilityTimesUsed = 0;
    std::int32_t ArenaGamesPlayed = 0;
    /// Back to 0 when the current campaign level is won.
    std::int32_t AttemptsToBeatCurrentCampaignLevel = 0;
    bool FirstPvpBonus = false;
    /// Arena difficulty, 1 to 4.
    std::int32_t PvpDifficulty = 0;
    std::int32_t PvpNormalIndex = 0;
    std::int32_t PvpHardIndex = 0;
    std::int32_t AvatarId = 0;
    /// Unix seconds (UTC) of the first play; 0: not recorded yet.
    std::int64_t FirstPlayTime = 0;

    bool operator==(const Stats&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{
            Field("Experience", &Stats::Experience),
            Field("Level", &Stats::Level),
            Field("PrivacyPolicyAccepted", &Stats::PrivacyPolicyAccepted),
            Field("SummonedRegularUses", &Stats::SummonedRegularUses),
            Field("SummonedSpecialUses", &Stats::SummonedSpecialUses),
            Field("PrivacyPolicyAnalyticsAccepted", &Stats::PrivacyPolicyAnalyticsAccepted),
            Field("PrivacyPolicyAdvertisingAccepted", &Stats::PrivacyPolicyAdvertisingAccepted),
            Field("NextAdsCapRefresh", &Stats::NextAdsCapRefresh),
            Field("AdsWatchedDaily", &Stats::AdsWatchedDaily),
            Field("GeneralAbilityTimesUsed", &Stats::GeneralAbilityTimesUsed),
            Field("ArenaGamesPlayed", &Stats::ArenaGamesPlayed),
            Field("AttemptsToBeatCurrentCampaignLevel", &Stats::AttemptsToBeatCurrentCampaignLevel),
            Field("FirstPvpBonus", &Stats::FirstPvpBonus),
            Field("PvpDifficulty", &Stats::PvpDifficulty),
            Field("PvpNormalIndex", &Stats::PvpNormalIndex),
            Field("PvpHardIndex", &Stats::PvpHardIndex),
            Field("AvatarId", &Stats::AvatarId),
            Field("FirstPlayTime", &Stats::FirstPlayTime)};
    }
};

/// The balances. Only the wallet changes them.
struct Currencies {
    std::int64_t Coins = 0;
    std::int64_t Cups = 0;
    std::int64_t Gems = 0;
    std::int64_t SummonRegular = 0;
    std::int64_t SummonSpecial = 0;
    std::int64_t Energy = 0;

    bool operator==(const Currencies&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Coins", &Currencies::Coins),
                          Field("Cups", &Currencies::Cups),
                          Field("Gems", &Currencies::Gems),
                          Field("SummonRegular", &Currencies::SummonRegular),
                          Field("SummonSpecial", &Currencies::SummonSpecial),
                          Field("Energy", &Currencies::Energy)};
    }
};

/// How far the player has been shown a unit.
enum class UnitUnlockedState : std::int32_t {
    /// Known to the player: the starting units.
    Seen = 0,
    /// The unit-unlocked popup has presented it.
    Shown = 1,
    /// Granted and not yet presented.
    New = 2
};

/// A unit the player owns and its upgrade. Not the battle's UnitData, which is a stat block.
/// The all-zero value (0, None, 0, Seen) is an empty deck slot.
struct UnitData {
    /// The unit's configuration id, unique within its type.
    std::int32_t Id = 0;
    UnitType Type = UnitType::None;
    /// 1 when first owned.
    std::int32_t Upgrade = 0;
    UnitUnlockedState UnlockedState = UnitUnlockedState::Seen;

    bool operator==(const UnitData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &UnitData::Id), Field("Type", &UnitData::Type),
                          Field("Upgrade", &UnitData::Upgrade),
                          Field("UnlockedState", &UnitData::UnlockedState)};
    }
};

enum class DeckType : std::int32_t {
    None = 0,
    Main = 1
};

struct DeckAddress {
    std::int32_t Id = 0;
    DeckType Type = DeckType::None;

    bool operator==(const DeckAddress&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Id", &DeckAddress::Id), Field("Type", &DeckAddress::Type)};
    }
};

struct Deck {
    DeckAddress Address;
    /// One element per troop slot (eight in a new player's deck); an empty slot is the all-zero unit.
    std::optional<std::vector<UnitData>> Units;
    /// The all-zero unit when the deck has no general.
    UnitData General;

    bool operator==(const Deck&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Address", &Deck::Address), Field("Units", &Deck::Units),
                          Field("General", &Deck::General)};
    }
};

struct DeckData {
    /// The deck that battles use.
    DeckAddress CurrentDeck;
    std::optional<std::vector<Deck>> Decks;

    bool operator==(const DeckData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("CurrentDeck", &DeckData::CurrentDeck), Field("Decks", &DeckData::Decks)};
    }
};

/// The completed tutorials (stored in PlayerData as TutorialData; unrelated to the configuration's
/// tutorial rows).
struct Tutorial {
    std::optional<std::vector<std::string>> Completed;

    bool operator==(const Tutorial&) const = default;

    static constexpr auto Fields() { return std::tuple{mox::core::Field("Completed", &Tutorial::Completed)}; }
};

struct AchievementData {
    /// The cups value last shown on the achievement road.
    std::int64_t LastSeenProgress = 0;
    std::optional<std::vector<std::int32_t>> ClaimedTiers;

    bool operator==(const AchievementData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("LastSeenProgress", &AchievementData::LastSeenProgress),
                          Field("ClaimedTiers", &AchievementData::ClaimedTiers)};
    }
};

/// The idle-coin safe.
struct IdleData {
    /// The moment up to which the safe has been filled.
    mox::core::DateTime Updated;
    /// Coins in the safe, with the fraction.
    float Amount = 0;
    /// The safe's cap, which is also its filling rate in coins per hour.
    std::int32_t Max = 0;

    bool operator==(const IdleData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Updated", &IdleData::Updated), Field("Amount", &IdleData::Amount),
                          Field("Max", &IdleData::Max)};
    }
};

/// Whether the footer shows a badge on each section.
struct FooterNotificationData {
    bool ShopNotification = false;
    bool BaseNotification = false;
    bool BattleNotification = false;
    bool TroopsNotification = false;
    bool TroopsUpgradeNotification = false;

    bool operator==(const FooterNotificationData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{
            Field("ShopNotification", &FooterNotificationData::ShopNotification),
            Field("BaseNotification", &FooterNotificationData::BaseNotification),
            Field("BattleNotification", &FooterNotificationData::BattleNotification),
            Field("TroopsNotification", &FooterNotificationData::TroopsNotification),
            Field("TroopsUpgradeNotification", &FooterNotificationData::TroopsUpgradeNotification)};
    }
};

struct Identity {
    /// The server's id of the player.
    std::optional<std::string> PlayerId;
    /// The display name.
    std::optional<std::string> Name;
    /// Filled by the social login.
    std::optional<std::string> FbId;
    std::optional<std::string> FbFirstName;
    std::optional<std::string> FbLastName;
    std::optional<std::string> Email;

    bool operator==(const Identity&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("PlayerId", &Identity::PlayerId),
                          Field("Name", &Identity::Name),
                          Field("FbId", &Identity::FbId),
                          Field("FbFirstName", &Identity::FbFirstName),
                          Field("FbLastName", &Identity::FbLastName),
                          Field("Email", &Identity::Email)};
    }
};

/// Audio switches, true meaning on. A bare SettingData{} has both off; every place that gives a
/// player settings uses On().
struct SettingData {
    bool Music = false;
    bool Sound = false;

    static constexpr SettingData On() { return {true, true}; }
    bool operator==(const SettingData&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("Music", &SettingData::Music), Field("Sound", &SettingData::Sound)};
    }
};

/// The attribution milestones already reported.
struct AdjustTelemetryHistory {
    std::int64_t ViewRewarded = 0;
    std::int64_t D1Ret = 0;
    std::int64_t D3Ret = 0;
    std::int64_t D7Ret = 0;
    std::int64_t LevelsCompleted = 0;

    bool operator==(const AdjustTelemetryHistory&) const = default;

    static constexpr auto Fields() {
        using mox::core::Field;
        return std::tuple{Field("ViewRewarded", &AdjustTelemetryHistory::ViewRewarded),
                          Field("D1Ret", &AdjustTelemetryHistory::D1Ret),
                          Field("D3Ret", &AdjustTelemetryHistory::D3Ret),
                          Field("D7Ret", &AdjustTelemetryHistory::D7Ret),
                          Field("LevelsCompleted", &AdjustTelemetryHistory::LevelsCompleted)};
    }
};

// The record's members are named after their types; this alias names the types inside it.
namespace pd = ::Shared::Entities::PlayerData;

/// The record itself. A default-made PlayerData is the starting point of every read, not a new
/// player (PlayerDataStore::CreateEmpty builds that): it has every member record but no owned
/// units, no decks, no tutorial or tier lists, and every number 0.
struct PlayerData {
    /// When the record was last stamped by a local save; the start-up merge compares it.
    mox::core::DateTime SerializedAt;
    std::optional<pd::Stats> Stats = pd::Stats{};
    std::optional<pd::Currencies> Currencies = pd::Currencies{};
    /// Every unit the player owns, one entry each: the base building, troops and generals.
    std::optional<std::vector<pd::UnitData>> Units;
    /// The campaign position, both from 1.
    std::int32_t Chapter = 0;
    std::int32_t Level = 0;
    std::optional<pd::DeckData> DeckData = pd::DeckData{};
    std::optional<pd::Tutorial> TutorialData = pd::Tutorial{};
    std::optional<pd::AchievementData> AchievementData = pd::AchievementData{};
    bool IntroCompleted = false;
    std::optional<pd::IdleData> IdleData = pd::IdleData{};
    std::optional<::IAPData> IapData = ::IAPData::WithEmptyLists();
    std::optional<pd::FooterNotificationData> FooterNotificationData = pd::FooterNotificationData{};
    std::optional<pd::Identity> Identity = pd::Identity{};
    std::optional<pd::SettingData> SettingData = pd::SettingData::On();
    /// The energy-refill clock: timed energy has been credited up to this moment.
    mox::core::DateTime LastUpdate;
    std::int32_t ResearchLevel = 0;
    /// 1 for a new player, one more for every campaign level won.
    std::int32_t TotalLevel = 0;
    std::optional<pd::AdjustTelemetryHistory> AdjustTelemetryHistory = pd::AdjustTelemetryHistory{};

    bool operator==(const PlayerData&) const = default;

    /// Called by the writer before the record is written; nothing to prepare.
    void OnBeforeSerialize() const {}
    /// Called by the reader once every element is in: gives back the two members older saves
    /// may lack, footer badges (all off) and audio settings (both on).
    void OnAfterDeserialize();

    static constexpr auto Fields() {
        using mox::core::Field;
        using P = PlayerData;
        return std::tuple{Field("SerializedAt", &P::SerializedAt),
                          Field("Stats", &P::Stats),
                          Field("Currencies", &P::Currencies),
                          Field("Units", &P::Units),
                          Field("Chapter", &P::Chapter),
                          Field("Level", &P::Level),
                          Field("DeckData", &P::DeckData),
                          Field("TutorialData", &P::TutorialData),
                          Field("AchievementData", &P::AchievementData),
                          Field("IntroCompleted", &P::IntroCompleted),
                          Field("IdleData", &P::IdleData),
                          Field("IapData", &P::IapData),
                          Field("FooterNotificationData", &P::FooterNotificationData),
                          Field("Identity", &P::Identity),
                          Field("SettingData", &P::SettingData),
                          Field("LastUpdate", &P::LastUpdate),
                          Field("ResearchLevel", &P::ResearchLevel),
                          Field("TotalLevel", &P::TotalLevel),
                          Field("AdjustTelemetryHistory", &P::AdjustTelemetryHistory)};
    }
};

} // namespace Shared::Entities::PlayerData

template <>
inline constexpr auto mox::core::EnumMembers<Shared::Entities::PlayerData::UnitUnlockedState> =
    std::array{EnumMember{Shared::Entities::PlayerData::UnitUnlockedState::Seen, "Seen"},
               EnumMember{Shared::Entities::PlayerData::UnitUnlockedState::Shown, "Shown"},
               EnumMember{Shared::Entities::PlayerData::UnitUnlockedState::New, "New"}};
template <>
inline constexpr auto mox::core::EnumMembers<Shared::Entities::PlayerData::DeckType> =
    std::array{EnumMember{Shared::Entities::PlayerData::DeckType::None, "None"},
               EnumMember{Shared::Entities::PlayerData::DeckType::Main, "Main"}};
