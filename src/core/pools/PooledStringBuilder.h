#pragma once
/// A text builder from a pool of 32, for texts built often: take one, append to Builder, and end
/// with ToStringAndFree. A builder that grew past 1024 characters is not kept.
#include "core/pools/SelfReturning.h"

#include <cstddef>
#include <string>

namespace mox::core::pools {

class PooledStringBuilder final : public SelfReturning<PooledStringBuilder> {
    using Base = SelfReturning<PooledStringBuilder>;
    friend Base;

public:
    /// The largest capacity a builder may have and still go back to its pool.
    static constexpr std::size_t MaxKeptCapacity = 1024;

    explicit PooledStringBuilder(ObjectPool<PooledStringBuilder>* pool = nullptr) : Base(pool) {}

    std::string Builder;

    /// An empty builder from the shared pool.
    static Ptr GetInstance();
    static std::unique_ptr<ObjectPool<PooledStringBuilder>> CreatePool(std::size_t size);

    [[nodiscard]] std::size_t Length() const { return Builder.size(); }
    [[nodiscard]] std::string ToString() const { return Builder; }
    operator std::string&() { return Builder; } // NOLINT: stands in for its builder

    static std::string ToStringAndFree(Ptr builder);
    /// The part [startIndex, startIndex + length); throws std::out_of_range past the end.
    static std::string ToStringAndFree(Ptr builder, std::size_t startIndex, std::size_t length);

private:
    static void GiveBack(std::unique_ptr<PooledStringBuilder> builder);
};

} // namespace mox::core::pools
