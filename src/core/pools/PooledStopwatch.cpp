#include "core/pools/PooledStopwatch.h"

namespace mox::core::pools {

PooledStopwatch::PooledStopwatch(ObjectPool<PooledStopwatch>* pool)
    : Base(pool),
      // Pooled instances never move, so capturing this is safe for the object's life.
      UpdateValueFactory([this](std::string_view, TimeSpan accumulated) { return accumulated + Elapsed(); }) {
}

PooledStopwatch::Ptr PooledStopwatch::StartInstance() {
    static const std::unique_ptr<ObjectPool<PooledStopwatch>> s_poolInstance = CreatePool();
    Ptr stopwatch = Lend(*s_poolInstance);
    stopwatch->Reset();
    return stopwatch;
}

std::unique_ptr<ObjectPool<PooledStopwatch>> PooledStopwatch::CreatePool() { return MakePool(128); }

void PooledStopwatch::GiveBack(std::unique_ptr<PooledStopwatch> stopwatch) {
    stopwatch->Reset();
    ReturnTo(std::move(stopwatch));
}

} // namespace mox::core::pools
