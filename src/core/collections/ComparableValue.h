#pragma once
/// Key extractors that a type can implement to be sorted by SmartSort without a lambda.
#include <cstdint>

namespace mox::core::collections {

/// A float key, compared at a resolution of one tenth (1.25 and 1.29 sort as equal).
template <class T>
class IComparableValue {
public:
    virtual ~IComparableValue() = default;
    virtual float GetValue(const T& item) const = 0;
};

template <class T>
class IIntComparableValue {
public:
    virtual ~IIntComparableValue() = default;
    virtual std::int32_t GetValue(const T& item) const = 0;
};

template <class T>
class ILongComparableValue {
public:
    virtual ~ILongComparableValue() = default;
    virtual std::int64_t GetValue(const T& item) const = 0;
};

} // namespace mox::core::collections
