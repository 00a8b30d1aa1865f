#pragma once
/// A read-only view over consecutive rows of one of a table's arrays, in either direction. It
/// copies nothing and stays valid as long as its table.
#include "config/ConfigError.h"

#include <cstddef>
#include <iterator>
#include <span>

namespace Game::Config {

template <class R>
class RowRange {
public:
    /// The empty range.
    RowRange() = default;
    /// Rows `left` to `right` (both included) of `rows`; empty when left > right.
    RowRange(std::span<const R* const> rows, std::ptrdiff_t left, std::ptrdiff_t right, bool ascending)
        : _rows(rows),
          _left(left),
          _right(right),
          _ascending(ascending),
          _hasRows(!rows.empty() && left <= right && left >= 0 && right < std::ssize(rows)) {}

    [[nodiscard]] std::ptrdiff_t Count() const { return _hasRows ? _right - _left + 1 : 0; }
    [[nodiscard]] bool Any() const { return Count() != 0; }
    [[nodiscard]] bool Ascending() const { return _ascending; }

    /// Element `index` in view order; fails with "view is empty", "index < 0" or "count <= index".
    const R& operator[](std::ptrdiff_t index) const {
        if (!_hasRows) throw ConfigError(ConfigErrorKind::OutOfRange, "view is empty");
        if (index < 0) throw ConfigError(ConfigErrorKind::OutOfRange, "index < 0");
        if (Count() <= index) throw ConfigError(ConfigErrorKind::OutOfRange, "count <= index");
        return *_rows[static_cast<std::size_t>(_ascending ? _left + index : _right - index)];
    }
    const R& First() const { return (*this)[0]; }
    const R& Last() const { return (*this)[Count() - 1]; }
    [[nodiscard]] RowRange Reverse() const { return RowRange(_rows, _left, _right, !_ascending, _hasRows); }
    /// The array position of element 0, and of the last element.
    [[nodiscard]] std::ptrdiff_t FirstIndex() const { return _ascending ? _left : _right; }
    [[nodiscard]] std::ptrdiff_t LastIndex() const { return _ascending ? _right : _left; }

    /// The view position of `row` (by identity), or -1.
    [[nodiscard]] std::ptrdiff_t IndexOf(const R* row) const {
        for (std::ptrdiff_t i = 0; i < Count(); ++i)
            if (&(*this)[i] == row) return i;
        return -1;
    }
    [[nodiscard]] bool Contains(const R* row) const { return IndexOf(row) >= 0; }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = R;
        using difference_type = std::ptrdiff_t;
        using pointer = const R*;
        using reference = const R&;

        Iterator() = default;
        Iterator(const RowRange* range, std::ptrdiff_t index) : _range(range), _index(index) {}
        const R& operator*() const { return (*_range)[_index]; }
        const R* operator->() const { return &(*_range)[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            auto copy = *this;
            ++_index;
            return copy;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const RowRange* _range = nullptr;
        std::ptrdiff_t _index = 0;
    };
    [[nodiscard]] Iterator begin() const { return {this, 0}; }
    [[nodiscard]] Iterator end() const { return {this, Count()}; }

private:
    RowRange(std::span<const R* const> rows, std::ptrdiff_t left, std::ptrdiff_t right, bool ascending,
             bool hasRows)
        : _rows(rows), _left(left), _right(right), _ascending(ascending), _hasRows(hasRows) {}

    std::span<const R* const> _rows;
    std::ptrdiff_t _left = -1;
    std::ptrdiff_t _right = -1;
    bool _ascending = false;
    bool _hasRows = false;
};

} // namespace Game::Config
