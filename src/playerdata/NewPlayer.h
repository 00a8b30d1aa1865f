#pragma once
/// The record of a brand-new player: the starting base, troop and general, one deck holding them,
/// 200 energy, the first campaign level.
#include "playerdata/PlayerData.h"

namespace Shared::Entities::PlayerData {

/// Every field not set here keeps its PlayerData{} value: never serialized, music and sound on.
PlayerData NewPlayerRecord();

} // namespace Shared::Entities::PlayerData
