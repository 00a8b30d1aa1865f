/*
 * Keeps notes of granted transactions as marked entries in the details list of IAPData; entries
 * with another Reason are left alone. IsEntryOf decides what belongs to a transaction for both the
 * lookup and the removal, so the two agree. The entries live in the caller's data, and saving them
 * is up to the caller.
 */
#include "outside/store/GrantedTransactions.h"

#include <algorithm>

namespace Game::Outside::Store {

namespace {

bool IsEntryOf(const ::PurchaseData& entry, std::string_view transactionId) {
    return entry.Reason == GrantedReason && entry.Target && *entry.Target == transactionId;
}

} // namespace

bool IsTransactionGranted(const ::IAPData* data, std::string_view transactionId) {
    if (!data || !data->Details || transactionId.empty()) return false;
    return std::ranges::any_of(*data->Details,
                               [&](const ::PurchaseData& entry) { return IsEntryOf(entry, transactionId); });
}

void AddGrantedTransaction(::IAPData& data, const std::string& productId, const std::string& transactionId) {
    // An empty id is not noted, since IsTransactionGranted could not find it again and repeated
    // calls would pile up entries.
    if (transactionId.empty() || IsTransactionGranted(&data, transactionId)) return;
    if (!data.Details) data.Details.emplace();
    data.Details->push_back(::PurchaseData{.ProductId = productId,
                                           .Source = std::string(GrantedSource),
                                           .Reason = std::string(GrantedReason),
                                           .Target = transactionId});
}

std::vector<std::pair<std::string, std::string>> GrantedTransactions(const ::IAPData* data) {
    // Built as a copy, so a caller may change the list while walking the result.
    std::vector<std::pair<std::string, std::string>> granted;
    if (!data || !data->Details) return granted;
    for (const ::PurchaseData& entry : *data->Details)
        if (entry.Reason == GrantedReason && entry.Target && !entry.Target->empty())
            granted.emplace_back(entry.ProductId.value_or(""), *entry.Target);
    return granted;
}

bool RemoveGrantedTransaction(::IAPData* data, std::string_view transactionId) {
    if (!data || !data->Details) return false;
    return std::erase_if(*data->Details,
                         [&](const ::PurchaseData& entry) { return IsEntryOf(entry, transactionId); }) > 0;
}

} // namespace Game::Outside::Store
