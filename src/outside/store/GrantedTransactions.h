#pragma once
/// The store transactions already granted to the player and not yet confirmed to the store. Each
/// is an entry of IapData.Details, saved together with the grant itself, so that a purchase the
/// store reports again after a crash is only confirmed, never granted twice. An entry goes once
/// the store has the confirmation.
#include "playerdata/PlayerData.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Outside::Store {

/// The Reason of such an entry; its ProductId is the short product id and its Target the store's
/// transaction id.
inline constexpr std::string_view GrantedReason = "granted";
inline constexpr std::string_view GrantedSource = "store";

[[nodiscard]] bool IsTransactionGranted(const ::IAPData* data, std::string_view transactionId);
/// Adds the entry unless the transaction is already noted; makes the list when absent.
void AddGrantedTransaction(::IAPData& data, const std::string& productId, const std::string& transactionId);
/// The noted transactions as (short product id, transaction id), in the order noted.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> GrantedTransactions(const ::IAPData* data);
/// Removes every entry of the transaction; true when there was one.
bool RemoveGrantedTransaction(::IAPData* data, std::string_view transactionId);

} // namespace Game::Outside::Store
