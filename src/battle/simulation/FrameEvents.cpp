/*
 * Formats a unit event as one line of text, independent of locale, with its action by name and its
 * numbers in shortest round-trip form.
 */
#include "battle/simulation/FrameEvents.h"

#include <charconv>
#include <string>

namespace Shared::Simulation::Entities {

namespace {

std::string NumberText(double value) {
    char text[32];
    // The shortest form of a double needs at most 24 characters, so the buffer cannot overflow; no
    // terminator is written, hence the range constructor.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

template <class E>
std::string MemberText(E value) {
    const auto name = mox::core::EnumName(value);
    // A value without a name prints as its number, so an action of 6 gives "6".
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(value));
}

} // namespace

std::string UnitEvent::ToString() const {
    return "UnitEvent: " + UnitId.ToString() + " Action: " + MemberText(Action) + " Position " +
           NumberText(Position) + " Destination: " + NumberText(Destination);
}

} // namespace Shared::Simulation::Entities
