#pragma once
/// Popping a stack that may be empty or absent.
#include <optional>
#include <utility>

namespace mox::core::extensions {

/// The popped top, or nothing for an empty or null stack.
template <class S>
    requires requires(S& stack) {
        stack.top();
        stack.pop();
        stack.empty();
    }
auto TryPop(S* stack) -> std::optional<typename S::value_type> {
    if (stack == nullptr || stack->empty()) return std::nullopt;
    std::optional<typename S::value_type> top{std::move(stack->top())};
    stack->pop();
    return top;
}
template <class S>
auto TryPop(S& stack) -> decltype(TryPop(&stack)) {
    return TryPop(&stack);
}

} // namespace mox::core::extensions
