#include "core/pools/PooledStringBuilder.h"

#include <stdexcept>

namespace mox::core::pools {

PooledStringBuilder::Ptr PooledStringBuilder::GetInstance() {
    static const std::unique_ptr<ObjectPool<PooledStringBuilder>> s_poolInstance = CreatePool(32);
    return Lend(*s_poolInstance);
}

std::unique_ptr<ObjectPool<PooledStringBuilder>> PooledStringBuilder::CreatePool(std::size_t size) {
    return MakePool(size);
}

std::string PooledStringBuilder::ToStringAndFree(Ptr builder) {
    std::string text = builder->Builder;
    builder.reset();
    return text;
}

std::string PooledStringBuilder::ToStringAndFree(Ptr builder, std::size_t startIndex, std::size_t length) {
    if (startIndex > builder->Builder.size() || length > builder->Builder.size() - startIndex)
        throw std::out_of_range("PooledStringBuilder: range beyond the text");
    std::string text = builder->Builder.substr(startIndex, length);
    builder.reset();
    return text;
}

void PooledStringBuilder::GiveBack(std::unique_ptr<PooledStringBuilder> builder) {
    if (builder->Builder.capacity() > MaxKeptCapacity) return; // dropped
    builder->Builder.clear();
    ReturnTo(std::move(builder));
}

} // namespace mox::core::pools
