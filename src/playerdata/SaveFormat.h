#pragma once
/// The save: the player record as one byte string, the same on the device and on the server.
///
/// The record is a MessagePack array of its fields in declaration order (PlayerData.h), every
/// member record an array of its own, absent members, lists and texts nil. Moments are timestamp
/// extensions (UTC), store prices decimal text, enumerations their integer values. A plain encoding
/// of 64 bytes or more (every real record) is framed as one LZ4 block inside extension 99; readers
/// take both forms and ignore whatever follows the first value.
#include "playerdata/PlayerData.h"
#include "serialization/Formatter.h"
#include "serialization/Resolvers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Shared::Entities::PlayerData {

/// The save file's name in the data folder, and the tag of a damaged save moved aside.
inline constexpr std::string_view SaveFileName = "player_save.bytes";
inline constexpr std::string_view DamagedSaveTag = ".damaged";

/// Every record type of the save, for resolvers that list the game's records.
using PlayerDataTypes =
    mox::serialization::TypeList<PlayerData, Stats, Currencies, UnitData, DeckData, Deck, DeckAddress,
                                 Tutorial, AchievementData, IdleData, FooterNotificationData, Identity,
                                 SettingData, AdjustTelemetryHistory, ::IAPData, ::Purchase, ::PurchaseData,
                                 ::CurrencyItems, ::StoreProduct>;

/// Answers the formatters of the save's records, and of the two value kinds they carry that the
/// standard resolver does not know: moments (timestamp extension) and decimals (text). PlayerData's
/// formatter calls its serialization callbacks. Chain it before the standard resolver.
class PlayerDataResolver final : public mox::serialization::IFormatterResolver {
public:
    static const PlayerDataResolver& Instance();
    [[nodiscard]] const void* Find(const mox::serialization::TypeEntry& type) const override;
};

/// The options of the save: this resolver, then the standard one, with LZ4 block framing.
const mox::serialization::SerializerOptions& SaveOptions();
/// The same framing over another resolver chain (the game's, which must reach PlayerDataResolver).
mox::serialization::SerializerOptions SaveOptionsOver(const mox::serialization::IFormatterResolver& resolver);

std::vector<std::uint8_t> EncodeSave(const PlayerData& data,
                                     const mox::serialization::SerializerOptions& options = SaveOptions());

/// The record of a save, or null for a save that holds nil. Bytes that are not a save raise
/// mox::serialization::SerializationError, and nothing else.
std::shared_ptr<PlayerData> DecodeSave(std::span<const std::uint8_t> bytes,
                                       const mox::serialization::SerializerOptions& options = SaveOptions());

/// Makes a loaded record safe for the services, which dereference every member: a member that a
/// new player has empty anyway (tutorials, achievements, the safe, purchases, identity, telemetry
/// history, and their lists) gets its empty default, which hides nothing. A member that carries
/// progress (statistics, balances, owned units, decks and their slots) cannot be made up; the
/// answer then names it and the record must be treated as damaged. Nothing is changed in that case.
std::optional<std::string> MendLoadedRecord(PlayerData& data);

} // namespace Shared::Entities::PlayerData
