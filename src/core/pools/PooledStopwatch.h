#pragma once
/// A stopwatch from a pool of 128, for timing sections of work and adding them to per-key totals.
#include "core/Stopwatch.h"
#include "core/TimeSpan.h"
#include "core/pools/SelfReturning.h"

#include <functional>
#include <string_view>

namespace mox::core::pools {

class PooledStopwatch final : public Stopwatch, public SelfReturning<PooledStopwatch> {
    using Base = SelfReturning<PooledStopwatch>;
    friend Base;

public:
    explicit PooledStopwatch(ObjectPool<PooledStopwatch>* pool = nullptr);

    /// (key, accumulated) -> accumulated plus this stopwatch's elapsed time: the update function
    /// for adding the measured time to a per-key total.
    std::function<TimeSpan(std::string_view key, TimeSpan accumulated)> UpdateValueFactory;

    /// A stopwatch from the shared pool, at zero and stopped (start it yourself).
    static Ptr StartInstance();
    static std::unique_ptr<ObjectPool<PooledStopwatch>> CreatePool();

private:
    static void GiveBack(std::unique_ptr<PooledStopwatch> stopwatch);
};

} // namespace mox::core::pools
