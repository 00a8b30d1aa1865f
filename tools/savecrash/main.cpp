// Saves the player record over and over, as the game does, until it is killed. The save's kill
// test starts it, kills it with SIGKILL at a random moment and checks that the file still holds
// one whole save.
//
//     varnox-savecrash <data folder> <first coin count>
//
// Every save has one coin more than the one before; "ready" goes to standard output once the
// first save is on disk. It writes through the same atomic file writer as the game's device
// saves, and gives up by itself after a minute so that a forgotten writer does not run on.
#include "platform/files/Files.h"
#include "playerdata/NewPlayer.h"
#include "playerdata/SaveFormat.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <first coin count>\n", argv[0]);
        return 2;
    }
    namespace Records = Shared::Entities::PlayerData;
    const std::filesystem::path path = std::filesystem::path(argv[1]) / Records::SaveFileName;
    Records::PlayerData data = Records::NewPlayerRecord();
    // A few thousand units make a save of some tens of kilobytes: long enough to be cut mid-write.
    for (int id = 2; id < 4000; ++id)
        data.Units->push_back({id, Records::UnitType::Troop, id % 7, Records::UnitUnlockedState::New});
    data.Currencies->Coins = std::strtoll(argv[2], nullptr, 10);

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (bool first = true; std::chrono::steady_clock::now() < giveUp; first = false) {
        ++data.Currencies->Coins;
        data.Units->at(data.Currencies->Coins % data.Units->size()).Upgrade =
            static_cast<int>(data.Currencies->Coins);
        mox::platform::WriteFileAtomically(path, Records::EncodeSave(data));
        if (first) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
    return 1;
}
