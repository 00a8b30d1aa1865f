#pragma once
/// The common behaviour of the configuration tables: a read-only array of rows, sorted ascending by
/// the primary key as the image stores them (the table neither checks nor sorts), with binary
/// searches on that key and, for a table with a secondary key, on a sorted copy of the rows.
/// Lookups allocate nothing: they answer a row, a null pointer or a RowRange.
///
/// A table class names its lookups after its key and forwards to the generic ones here:
///
///     class LevelConfigTable final
///         : public ConfigTable<LevelConfigTable, LevelConfig, Key<&LevelConfig::Chapter,
///         &LevelConfig::Level>> {
///     public:
///         static constexpr std::string_view TableName = "level_config";
///         using ConfigTable::ConfigTable;
///         const LevelConfig* TryFindByChapterAndLevel(const PrimaryKey& key) const { return TryFind(key); }
///     };
#include "config/ConfigError.h"
#include "config/RowRange.h"
#include "config/TableKey.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Config {

struct ValidationFailure {
    std::string_view RowType;
    std::string Message;
    /// The row's position in its table's row array.
    std::size_t RowIndex = 0;
};

struct ValidationReport {
    std::vector<ValidationFailure> Failures;
    [[nodiscard]] bool IsValid() const { return Failures.empty(); }
};

/// What every table answers without knowing its row type.
class IConfigTable {
public:
    virtual ~IConfigTable() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    [[nodiscard]] virtual std::string_view RowTypeName() const = 0;
    [[nodiscard]] virtual std::size_t Count() const = 0;
    /// Appends one failure per row whose primary key occurred in an earlier row.
    virtual void CheckUniqueKey(ValidationReport& report) const = 0;
};

template <class Table, class R, class PK, class SK = NoKey>
class ConfigTable : public IConfigTable {
public:
    using Row = R;
    using PrimaryKeyType = PK;
    using SecondaryKeyType = SK;
    using PrimaryKey = typename PK::Type;
    static constexpr bool HasSecondaryKey = !std::same_as<SK, NoKey>;

    ConfigTable() = default;
    /// Keeps `rows` as they are, which must be sorted by the primary key.
    explicit ConfigTable(std::vector<R> rows) : _rows(std::move(rows)) {
        _primary.reserve(_rows.size());
        for (const auto& row : _rows)
            _primary.push_back(&row);
        if constexpr (HasSecondaryKey) {
            _secondary = _primary;
            std::stable_sort(_secondary.begin(), _secondary.end(),
                             [](const R* a, const R* b) { return SK::Compare(*a, *b) < 0; });
        }
    }
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    [[nodiscard]] std::string_view Name() const override { return Table::TableName; }
    [[nodiscard]] std::string_view RowTypeName() const override { return R::FullName; }
    [[nodiscard]] std::size_t Count() const override { return _rows.size(); }
    /// The rows in stored order.
    [[nodiscard]] std::span<const R> Rows() const { return _rows; }
    [[nodiscard]] RowRange<R> All() const { return {_primary, 0, std::ssize(_primary) - 1, true}; }
    [[nodiscard]] RowRange<R> AllReverse() const { return All().Reverse(); }

    /// The row with `key`, or null. Where keys repeat, the equal row the halving meets first.
    [[nodiscard]] const R* TryFind(const PrimaryKey& key) const {
        std::ptrdiff_t lo = 0, hi = std::ssize(_primary) - 1;
        while (lo <= hi) {
            const std::ptrdiff_t mid = lo + (hi - lo) / 2;
            const int order = PK::Compare(*_primary[static_cast<std::size_t>(mid)], key);
            if (order == 0) return _primary[static_cast<std::size_t>(mid)];
            if (order < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
        }
        return nullptr;
    }
    /// The row with `key`; a KeyNotFound error "DataType: <row type>, Key: <key>" when there is none.
    [[nodiscard]] const R& Find(const PrimaryKey& key) const {
        if (const R* row = TryFind(key)) return *row;
        throw ConfigError(ConfigErrorKind::KeyNotFound,
                          "DataType: " + std::string(R::FullName) + ", Key: " + PK::Text(key));
    }
    /// The row with `key`, else the one with the largest key below it (selectLower) or the smallest
    /// above it; null when there is no row on that side.
    [[nodiscard]] const R* FindClosest(const PrimaryKey& key, bool selectLower) const {
        const std::ptrdiff_t at = Closest<PK>(_primary, key, selectLower);
        return at < 0 || at >= std::ssize(_primary) ? nullptr : _primary[static_cast<std::size_t>(at)];
    }
    /// The rows whose keys lie in [min, max], in the asked direction.
    [[nodiscard]] RowRange<R> FindRange(const PrimaryKey& min, const PrimaryKey& max, bool ascending) const {
        const std::ptrdiff_t n = std::ssize(_primary);
        std::ptrdiff_t first = Closest<PK>(_primary, min, false);
        std::ptrdiff_t last = Closest<PK>(_primary, max, true);
        if (first == -1) first = 0;
        if (last == n) last = n - 1;
        return {_primary, first, last, ascending};
    }

    void CheckUniqueKey(ValidationReport& report) const override {
        std::vector<std::size_t> order(_rows.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return PK::Compare(_rows[a], _rows[b]) < 0; });
        std::vector<std::size_t> repeated;
        for (std::size_t i = 1; i < order.size(); ++i)
            if (PK::Compare(_rows[order[i - 1]], _rows[order[i]]) == 0) repeated.push_back(order[i]);
        std::sort(repeated.begin(), repeated.end());
        for (const std::size_t index : repeated)
            report.Failures.push_back(
                {R::FullName, "Unique failed: " + PK::Name() + ", value = " + PK::Text(PK::Of(_rows[index])),
                 index});
    }

protected:
    using SecondaryKey = typename std::conditional_t<HasSecondaryKey, SK, PK>::Type;

    /// All rows with `key`, ascending in the secondary array's order.
    [[nodiscard]] RowRange<R> FindBySecondary(const SecondaryKey& key) const
        requires HasSecondaryKey
    {
        const std::ptrdiff_t n = std::ssize(_secondary);
        const std::ptrdiff_t first = LowerBound(key);
        if (first >= n || SK::Compare(*_secondary[static_cast<std::size_t>(first)], key) != 0) return {};
        std::ptrdiff_t last = UpperBound(key) - 1;
        if (last < 0) last = 0;
        if (last >= n || SK::Compare(*_secondary[static_cast<std::size_t>(last)], key) != 0) return {};
        return {_secondary, first, last, true};
    }
    /// All rows of the closest secondary key (the key itself, else the nearest on the asked side).
    [[nodiscard]] RowRange<R> FindClosestBySecondary(const SecondaryKey& key, bool selectLower) const
        requires HasSecondaryKey
    {
        const std::ptrdiff_t at = Closest<SK>(_secondary, key, selectLower);
        if (at < 0 || at >= std::ssize(_secondary)) return {};
        return FindBySecondary(SK::Of(*_secondary[static_cast<std::size_t>(at)]));
    }
    [[nodiscard]] RowRange<R> FindRangeBySecondary(const SecondaryKey& min, const SecondaryKey& max,
                                                   bool ascending) const
        requires HasSecondaryKey
    {
        if (CompareKeyPart(min, max) > 0) return {};
        const std::ptrdiff_t first = LowerBound(min);
        const std::ptrdiff_t last = UpperBound(max) - 1;
        if (last < first) return {};
        return {_secondary, first, last, ascending};
    }
    /// The whole secondary array, ascending.
    [[nodiscard]] RowRange<R> SortedBySecondary() const
        requires HasSecondaryKey
    {
        return {_secondary, 0, std::ssize(_secondary) - 1, true};
    }

private:
    template <class K>
    static std::ptrdiff_t Closest(const std::vector<const R*>& rows, const typename K::Type& key,
                                  bool selectLower) {
        if (rows.empty()) return -1;
        std::ptrdiff_t lo = -1, hi = std::ssize(rows);
        while (hi - lo >= 2) {
            const std::ptrdiff_t mid = lo + (hi - lo) / 2;
            const int order = K::Compare(*rows[static_cast<std::size_t>(mid)], key);
            if (order == 0) {
                lo = hi = mid;
                break;
            }
            if (order < 0)
                lo = mid;
            else
                hi = mid;
        }
        return selectLower ? lo : hi;
    }
    std::ptrdiff_t LowerBound(const SecondaryKey& key) const {
        std::ptrdiff_t lo = 0, hi = std::ssize(_secondary);
        while (lo < hi) {
            const std::ptrdiff_t mid = lo + (hi - lo) / 2;
            if (SK::Compare(*_secondary[static_cast<std::size_t>(mid)], key) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    std::ptrdiff_t UpperBound(const SecondaryKey& key) const {
        std::ptrdiff_t lo = 0, hi = std::ssize(_secondary);
        while (lo < hi) {
            const std::ptrdiff_t mid = lo + (hi - lo) / 2;
            if (SK::Compare(*_secondary[static_cast<std::size_t>(mid)], key) > 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    }

    std::vector<R> _rows;
    std::vector<const R*> _primary;
    std::vector<const R*> _secondary;
};

} // namespace Game::Config
