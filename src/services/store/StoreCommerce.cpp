/*
 * Turns a purchase's source reason into the JSON text sent along with it, and back.
 */
#include "services/store/StoreCommerce.h"

#include <nlohmann/json.hpp>

namespace mox::core::commerce {

std::string ToPayloadJson(const IapSourceReason* reason) {
    if (reason == nullptr) return {};
    return nlohmann::json{{"Source", reason->Source}}.dump();
}

IapSourceReasonPtr FromPayloadJson(std::string_view payload) {
    // With exceptions off, a malformed text parses to a discarded value, which is no object and so
    // ends as null.
    const auto json = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return nullptr;
    const auto source = json.find("Source");
    if (source == json.end() || !source->is_string()) return nullptr;
    return IapSourceReason::From(source->get<std::string>());
}

} // namespace mox::core::commerce
