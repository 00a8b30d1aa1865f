/*
 * Binds row types to their keys and image names at compile time. A table passes itself to
 * ConfigTable, which reads TableName back from it, builds its pointer arrays in the constructor
 * and does the searching that the named lookups forward to. The rows handed in must already be
 * sorted by the primary key, or the binary searches can miss rows that exist, and they stay fixed
 * afterwards. A new table must also enter ConfigTables, since ForEachTableType and the builder's
 * TableOf see just that list, and TableOf takes the first entry whose Row matches.
 */
#pragma once
/// The 19 configuration tables. Each is the common table over its row type and keys, plus the
/// lookups the game calls by name; ConfigTables lists them once, in load order (alphabetical by
/// row type), and the database, the image reader and writer, the schema and the resolver of row
/// arrays are all derived from that list.
#include "config/CampaignRecords.h"
#include "config/ConfigTable.h"
#include "config/MetaGameRecords.h"
#include "config/UnitRecords.h"
#include "serialization/Resolvers.h"

namespace Game::Config {

using namespace Game::Configs::Player;
using Game::Configs::AchievementRoad::AchievementTierConfig;
using Game::Configs::Adjust::AdjustData;
using Game::Configs::Audio::SoundConfig;
using Game::Configs::Shop::ShopCommerceConfig;
using Game::Configs::Shop::ShopProductConfig;
using Game::Configs::TestDevices::Devices;
using Game::Configs::Tutorial::TutorialConfig;

class AchievementTierConfigTable final
    : public ConfigTable<AchievementTierConfigTable, AchievementTierConfig, Key<&AchievementTierConfig::Id>> {
public:
    // The key of this table's entry in the image header and the string CheckNotAppended compares,
    // so it must differ from the other tables' names. Images already written keep the old string
    // if it changes. The builder stores only a view of it, which stays valid because the literal
    // has static storage.
    static constexpr std::string_view TableName = "achievement_tier_config";
    using ConfigTable::ConfigTable;
    // For ids that must exist: a miss throws instead of answering null. The reference points into
    // the table's own rows, so it must not outlive the table.
    const AchievementTierConfig& FindById(PrimaryKey key) const { return Find(key); }
    const AchievementTierConfig* TryFindById(PrimaryKey key) const { return TryFind(key); }
};

class AdjustDataTable final : public ConfigTable<AdjustDataTable, AdjustData, Key<&AdjustData::EventName>> {
public:
    static constexpr std::string_view TableName = "adjust_data";
    using ConfigTable::ConfigTable;
    const AdjustData* TryFindByEventName(PrimaryKey key) const { return TryFind(key); }
};

class BaseUpgradeConfigTable final
    : public ConfigTable<BaseUpgradeConfigTable, BaseUpgradeConfig, Key<&BaseUpgradeConfig::Level>> {
public:
    // The image name does not follow from the row type here, nor for Devices, ShopCommerceConfig
    // and ShopProductConfig, so it cannot be derived and has to be spelled out.
    static constexpr std::string_view TableName = "level_base_upgrade_config";
    using ConfigTable::ConfigTable;
    const BaseUpgradeConfig* TryFindByLevel(PrimaryKey key) const { return TryFind(key); }
};

class DevicesTable final : public ConfigTable<DevicesTable, Devices, Key<&Devices::ID>> {
public:
    static constexpr std::string_view TableName = "test_devices";
    using ConfigTable::ConfigTable;
    const Devices* TryFindByID(PrimaryKey key) const { return TryFind(key); }
};

class FakePlayersConfigTable final
    : public ConfigTable<FakePlayersConfigTable, FakePlayersConfig, Key<&FakePlayersConfig::Id>> {
public:
    static constexpr std::string_view TableName = "fake_players";
    using ConfigTable::ConfigTable;
    const FakePlayersConfig* TryFindById(PrimaryKey key) const { return TryFind(key); }
};

// Keeps two orders over one set of rows: the stored one by Id, and a second pointer array sorted
// by the pair. That sort is stable, so rows with equal pairs stay in stored order. The base's
// secondary lookups are protected; the using declarations below make them public.
class FakePvpConfigTable final
    : public ConfigTable<FakePvpConfigTable, FakePvpConfig, Key<&FakePvpConfig::Id>,
                         Key<&FakePvpConfig::SingleProgress, &FakePvpConfig::OpponentType>> {
public:
    static constexpr std::string_view TableName = "fake_pvp_config";
    using ConfigTable::ConfigTable;
    const FakePvpConfig* TryFindById(PrimaryKey key) const { return TryFind(key); }
    // Several rows may share the pair, so the answer is a range, empty when no row has it. If the
    // sorted secondary keys run A, B, B, C, a search for B gets a lower bound of 1 and an upper
    // bound of 3, hence positions 1 to 2.
    RowRange<FakePvpConfig> FindBySingleProgressAndOpponentType(const SecondaryKey& key) const {
        return FindBySecondary(key);
    }
    using ConfigTable::FindClosestBySecondary;
    using ConfigTable::FindRangeBySecondary;
    using ConfigTable::SortedBySecondary;
};

/// Its primary key, Chapter, repeats: one row per chapter, level and difficulty. The game reads it
/// by (Chapter, Level).
class LevelBotConfigTable final
    : public ConfigTable<LevelBotConfigTable, LevelBotConfig, Key<&LevelBotConfig::Chapter>,
                         Key<&LevelBotConfig::Chapter, &LevelBotConfig::Level>> {
public:
    static constexpr std::string_view TableName = "level_bot_config";
    using ConfigTable::ConfigTable;
    // Answers some row of the chapter, not necessarily its first. With stored chapters 1, 1, 1, 2,
    // 2, 2 a search for 1 starts at position 5 / 2 = 2 and returns the third row at once.
    const LevelBotConfig* TryFindByChapter(PrimaryKey key) const { return TryFind(key); }
    // A chapter and level still match one row per difficulty, so callers must pick from the range;
    // the rows come in their stored order.
    RowRange<LevelBotConfig> FindByChapterAndLevel(const SecondaryKey& key) const {
        return FindBySecondary(key);
    }
    using ConfigTable::FindClosestBySecondary;
    using ConfigTable::FindRangeBySecondary;
    using ConfigTable::SortedBySecondary;
};

class LevelConfigTable final
    : public ConfigTable<LevelConfigTable, LevelConfig, Key<&LevelConfig::Chapter, &LevelConfig::Level>> {
public:
    static constexpr std::string_view TableName = "level_config";
    using ConfigTable::ConfigTable;
    const LevelConfig* TryFindByChapterAndLevel(const PrimaryKey& key) const { return TryFind(key); }
};

// Outcome belongs to the key, so one level can hold a row per outcome without failing the
// uniqueness check, and an exact lookup has to supply all three parts.
class LevelRewardConfigTable final
    : public ConfigTable<
          LevelRewardConfigTable, LevelRewardConfig,
          Key<&LevelRewardConfig::Chapter, &LevelRewardConfig::Level, &LevelRewardConfig::Outcome>> {
public:
    static constexpr std::string_view TableName = "level_reward_config";
    using ConfigTable::ConfigTable;
    const LevelRewardConfig* TryFindByChapterAndLevelAndOutcome(const PrimaryKey& key) const {
        return TryFind(key);
    }
};

// Has no named lookup; callers use the public ones of the base. With rows at 0, 100 and 200 cups,
// FindClosest(150, true) narrows to positions 1 and 2 and answers the row at 100; 250 answers the
// row at 200, and a value below 0 answers null.
class PvpRewardConfigTable final
    : public ConfigTable<PvpRewardConfigTable, PvpRewardConfig, Key<&PvpRewardConfig::Cups>> {
public:
    static constexpr std::string_view TableName = "pvp_reward_config";
    using ConfigTable::ConfigTable;
};

/// A summon sequence. The n-th summon reads the row at n modulo the largest positive
/// SequenceIndex (n itself while none is positive), so the row that holds the largest index is
/// never answered: with indexes 0 to 4, summon 4 reads row 0 again.
template <class Table, class R>
class SummonConfigTable : public ConfigTable<Table, R, Key<&R::SequenceIndex>> {
public:
    SummonConfigTable() = default;
    explicit SummonConfigTable(std::vector<R> rows)
        : ConfigTable<Table, R, Key<&R::SequenceIndex>>(std::move(rows)) {
        // Reads the rows back from the base because the parameter has been moved from. The maximum
        // starts at 0, so negative indexes never change it.
        for (const auto& row : this->Rows())
            _maxSeqIndex = std::max(_maxSeqIndex, row.SequenceIndex);
    }

    // A result of 0 means that the table is empty or holds no positive index; it does not prove
    // that a row with index 0 exists.
    [[nodiscard]] std::int32_t MaxSequenceIndex() const { return _maxSeqIndex; }

    // With indexes 0 to 4 the divisor is 4, so 7 reads row 3 and 8 reads row 0. A gap in the
    // stored indexes answers null for the summons that land on it. With a single row at 0 there is
    // no wrapping, and summon 1 answers null.
    const R* TryFindCircularBySequenceIndex(std::int32_t sequenceIndex) const {
        if (this->Count() == 0) return nullptr;
        // Truncating remainder: a negative index stays negative.
        return this->TryFind(_maxSeqIndex == 0 ? sequenceIndex : sequenceIndex % _maxSeqIndex);
    }

private:
    // Never negative, and settled once the constructor ends. Zero has to be tested before the
    // remainder is taken, since dividing by it is undefined.
    std::int32_t _maxSeqIndex = 0;
};

// Inherits the constructors of SummonConfigTable, not those of ConfigTable, so building it from
// rows always computes the largest index as well.
class RegularSummonConfigTable final
    : public SummonConfigTable<RegularSummonConfigTable, RegularSummonConfig> {
public:
    static constexpr std::string_view TableName = "regular_summon_config";
    using SummonConfigTable::SummonConfigTable;
};

class ResearchUpgradeConfigTable final : public ConfigTable<ResearchUpgradeConfigTable, ResearchUpgradeConfig,
                                                            Key<&ResearchUpgradeConfig::Level>> {
public:
    static constexpr std::string_view TableName = "research_upgrade_config";
    using ConfigTable::ConfigTable;
    const ResearchUpgradeConfig* TryFindByLevel(PrimaryKey key) const { return TryFind(key); }
};

class ShopCommerceConfigTable final
    : public ConfigTable<ShopCommerceConfigTable, ShopCommerceConfig, Key<&ShopCommerceConfig::Target>> {
public:
    static constexpr std::string_view TableName = "shop_data";
    using ConfigTable::ConfigTable;
    const ShopCommerceConfig* TryFindByTarget(const PrimaryKey& key) const { return TryFind(key); }
};

class ShopProductConfigTable final
    : public ConfigTable<ShopProductConfigTable, ShopProductConfig, Key<&ShopProductConfig::ProductId>> {
public:
    static constexpr std::string_view TableName = "iap_products";
    using ConfigTable::ConfigTable;
    const ShopProductConfig* TryFindByProductId(PrimaryKey key) const { return TryFind(key); }
};

class SoundConfigTable final
    : public ConfigTable<SoundConfigTable, SoundConfig, Key<&SoundConfig::SoundType>> {
public:
    static constexpr std::string_view TableName = "sound_config";
    using ConfigTable::ConfigTable;
    const SoundConfig* TryFindBySoundType(PrimaryKey key) const { return TryFind(key); }
};

// Computes its largest index from its own rows, so its cycle may differ in length from the regular
// one.
class SpecialSummonConfigTable final
    : public SummonConfigTable<SpecialSummonConfigTable, SpecialSummonConfig> {
public:
    static constexpr std::string_view TableName = "special_summon_config";
    using SummonConfigTable::SummonConfigTable;
};

class TutorialConfigTable final
    : public ConfigTable<TutorialConfigTable, TutorialConfig, Key<&TutorialConfig::Tutorial>> {
public:
    static constexpr std::string_view TableName = "tutorial_config";
    using ConfigTable::ConfigTable;
    const TutorialConfig* TryFindByTutorial(PrimaryKey key) const { return TryFind(key); }
};

// The primary key identifies a unit, while the secondary key groups units of one type by rarity
// and is expected to repeat; CheckUniqueKey looks at the primary key alone.
class UnitConfigTable final
    : public ConfigTable<UnitConfigTable, UnitConfig, Key<&UnitConfig::Type, &UnitConfig::Id>,
                         Key<&UnitConfig::Type, &UnitConfig::Rarity>> {
public:
    static constexpr std::string_view TableName = "unit_config";
    using ConfigTable::ConfigTable;
    const UnitConfig& FindByTypeAndId(const PrimaryKey& key) const { return Find(key); }
    const UnitConfig* TryFindByTypeAndId(const PrimaryKey& key) const { return TryFind(key); }
    // Empty when the type has no unit of that rarity. FindClosestBySecondary instead moves to the
    // nearest existing pair on the asked side and answers that pair's whole group.
    RowRange<UnitConfig> FindByTypeAndRarity(const SecondaryKey& key) const { return FindBySecondary(key); }
    using ConfigTable::FindClosestBySecondary;
    using ConfigTable::FindRangeBySecondary;
    using ConfigTable::SortedBySecondary;
};

class UnitUpgradeConfigTable final
    : public ConfigTable<UnitUpgradeConfigTable, UnitUpgradeConfig,
                         Key<&UnitUpgradeConfig::Type, &UnitUpgradeConfig::Id, &UnitUpgradeConfig::Upgrade>> {
public:
    static constexpr std::string_view TableName = "unit_upgrade_config";
    using ConfigTable::ConfigTable;
    // Throws when the unit has no row for this upgrade; use the TryFind form to probe whether a
    // further upgrade exists.
    const UnitUpgradeConfig& FindByTypeAndIdAndUpgrade(const PrimaryKey& key) const { return Find(key); }
    const UnitUpgradeConfig* TryFindByTypeAndIdAndUpgrade(const PrimaryKey& key) const {
        return TryFind(key);
    }
};

/// The tables, in load order; the image writer and the schema keep this order too.
using ConfigTables = mox::serialization::TypeList<
    AchievementTierConfigTable, AdjustDataTable, BaseUpgradeConfigTable, DevicesTable, FakePlayersConfigTable,
    FakePvpConfigTable, LevelBotConfigTable, LevelConfigTable, LevelRewardConfigTable, PvpRewardConfigTable,
    RegularSummonConfigTable, ResearchUpgradeConfigTable, ShopCommerceConfigTable, ShopProductConfigTable,
    SoundConfigTable, SpecialSummonConfigTable, TutorialConfigTable, UnitConfigTable, UnitUpgradeConfigTable>;

/// Calls f(std::type_identity<Table>{}) for every table, in load order.
template <class F>
void ForEachTableType(F&& f) {
    // The empty TypeList argument exists only so that the lambda can deduce the pack. The comma
    // fold runs left to right, which gives the load order, and type_identity hands over each type
    // without constructing a table. f is called repeatedly, so it is not forwarded.
    [&]<class... Tables>(mox::serialization::TypeList<Tables...>) {
        (f(std::type_identity<Tables>{}), ...);
    }(ConfigTables{});
}

} // namespace Game::Config
