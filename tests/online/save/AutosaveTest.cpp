/*
 * Drives the player save service with time moved by the tests and counts what reaches the file and
 * the server. The schedule tests start the autosave loop, load a known device, then advance the
 * frame loop and compare the write and push counts with the rhythm: a local save every 5 seconds,
 * with every thirteenth replaced by a full save that also goes to the server. Other tests call the
 * save methods directly to cover overlapping saves and a full disk. The load comes before the
 * pushes are counted, because it resets that count.
 */
#include "SaveTesting.h"

namespace Game::Services::PlayerData::Testing {
namespace {

class AutosaveTest : public SaveTest {
protected:
    /// A known device whose copy wins the merge; the merge's push is the server's first save.
    void LoadKnownDevice() {
        WriteLocalSave(RecordStampedAt(DateTime(2025, 1, 1, DateTimeKind::Utc), 100));
        const LoadResult result = Load();
        ASSERT_FALSE(result.Failure) << FailureText(result);
        ASSERT_EQ(Server.Sets, 1);
        // The merge has already pushed once; starting from zero lets the tests count later pushes
        // alone.
        Server.Sets = 0;
    }

    void StartAutosave() { Runtime::Forget(Service->StartAsync(_stop.Token())); }

    Runtime::CancellationTokenSource _stop;
};

TEST_F(AutosaveTest, TwelveLocalSavesFiveSecondsApartThenAFullSave) {
    StartAutosave();
    LoadKnownDevice();
    struct Mark {
        double Until;
        int Writes;
        int Pushes;
    };
    // The checks at 4.5, 64.5 and 69.5 seconds stand just before a save is due, so one that comes
    // early fails too. At 65 seconds both counts rise, as the full save takes that slot's place in
    // the 5-second rhythm.
    const Mark marks[] = {
        {4.5, 0, 0},   {5.0, 1, 0},   {10.0, 2, 0},  {60.0, 12, 0},
        {64.5, 12, 0}, {65.0, 13, 1}, {69.5, 13, 1}, {70.0, 14, 1},
    };
    double at = 0;
    for (const auto& mark : marks) {
        Now = Now.AddSeconds(mark.Until - at);
        RunSeconds(mark.Until - at);
        at = mark.Until;
        EXPECT_EQ(Files->Writes(), mark.Writes) << "at " << at << " s";
        EXPECT_EQ(Server.Sets, mark.Pushes) << "at " << at << " s";
    }
    // Local saves stamp the record with the game clock; the full save at 65 s sends the stamp of
    // the local save at 60 s as it is.
    EXPECT_EQ(LocalSave()->SerializedAt, Now);
    EXPECT_EQ(ServerSave()->SerializedAt, Now.AddSeconds(-10));
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());

    _stop.Cancel();
    RunSeconds(70);
    // Left running, the loop would reach 28 writes at 140 seconds, so a count of at most 27 shows
    // that it stopped.
    EXPECT_LE(Files->Writes(), 27) << "the loop must see the cancellation at its next cycle";
}

TEST_F(AutosaveTest, ATripToTheBackgroundSavesFullyEvenInTheFirstSeconds) {
    StartAutosave();
    LoadKnownDevice();
    // Two seconds is before the first local save at 5, so the one write seen below comes from the
    // pause.
    RunSeconds(2);
    Store.PlayerData()->Currencies->Coins = 555;
    PauseBroker.Publish({true});
    Settle();
    RunUntil([this] { return Server.Sets == 1; });
    EXPECT_EQ(Files->Writes(), 1);
    EXPECT_EQ(LocalSave()->Currencies->Coins, 555);
    EXPECT_EQ(ServerSave()->Currencies->Coins, 555);

    PauseBroker.Publish({false});
    Settle();
    EXPECT_EQ(Files->Writes(), 1) << "coming back saves nothing";
    EXPECT_EQ(Server.Sets, 1);
}

TEST_F(AutosaveTest, AFailingServerNeitherStopsAutosavingNorTheFile) {
    StartAutosave();
    LoadKnownDevice();
    Server.SetFailure = StatusCode::Unavailable;
    RunSeconds(65);
    EXPECT_EQ(Files->Writes(), 13) << "the full save's file is written although the server fails";
    EXPECT_TRUE(
        Log.Contains("Autosave: unable to save the player on the server: " +
                     std::string(RemoteCallError(StatusCode::Unavailable, "stand-in server").what())));
    RunSeconds(65);
    EXPECT_EQ(Files->Writes(), 26) << "one failed full save must not end the schedule";
    // Two full saves, and between them the owed save sent again 5, 10 and 20 s after the failure.
    EXPECT_EQ(Server.Sets, 5);
    EXPECT_TRUE(Service->ServerWriteOwed());

    Store.PlayerData()->Currencies->Coins = 4321;
    Server.SetFailure.reset();
    // Waiting for the longest gap between resends makes sure one falls inside the span; it carries
    // the current coins, not those of the failed save.
    RunSeconds(PlayerDataService::OwedWriteLongestWait);
    EXPECT_FALSE(Service->ServerWriteOwed()) << "the server has the save once it takes one";
    EXPECT_EQ(ServerSave()->Currencies->Coins, 4321);
}

TEST_F(AutosaveTest, AServerThatNeverAnswersHoldsUpNoLocalSave) {
    StartAutosave();
    LoadKnownDevice();
    Server.Hang = true;
    // Full saves fall due at 65 and 130 seconds; the first push is still waiting at 130, so the
    // second is skipped while its file is written.
    RunSeconds(130);
    EXPECT_EQ(Files->Writes(), 26);
    EXPECT_EQ(Server.Sets, 1) << "a second push must not queue behind one that still waits";
    Server.Hang = false;
    RunSeconds(65);
    EXPECT_EQ(Server.Sets, 2);
}

TEST_F(AutosaveTest, OverlappingSavesEndWithTheLastOneWholeOnDisk) {
    LoadKnownDevice();
    // With writes held, the first save is stuck and the saves stamped 1, 2 and 3 seconds later
    // pile up behind it. On release the held one is written, then one write with the newest stamp
    // and coins settles all three.
    Files->HoldWrites();
    const DateTime first = Now;
    std::vector<Runtime::Task<>> saves;
    saves.push_back(Service->SaveLocalAsync());
    Now = first.AddSeconds(1);
    saves.push_back(Service->SaveLocalAsync());
    Now = first.AddSeconds(2);
    Store.PlayerData()->Currencies->Coins = 777;
    saves.push_back(Service->SaveAsync());
    Now = first.AddSeconds(3);
    saves.push_back(Service->SaveLocalAsync());
    for (int i = 0; i < 5; ++i)
        Loop.RunFrame(0);
    EXPECT_FALSE(saves.front().IsDone()) << "the first write is held";

    Files->ReleaseWrites();
    RunUntil(
        [&] { return std::all_of(saves.begin(), saves.end(), [](auto& save) { return save.IsDone(); }); });
    for (auto& save : saves)
        EXPECT_NO_THROW(save.Result());
    EXPECT_EQ(Files->Writes(), 2) << "the three waiting saves merge into the newest";
    EXPECT_EQ(LocalSave()->SerializedAt, first.AddSeconds(3));
    EXPECT_EQ(LocalSave()->Currencies->Coins, 777);
    EXPECT_FALSE(std::filesystem::exists(Folder / "player_save.bytes.tmp"));
}

TEST_F(AutosaveTest, AFullDiskIsLoggedAndKeepsTheLastGoodSave) {
    LoadKnownDevice();
    Service->SaveLocal();
    Settle();
    const DateTime good = Now;
    ASSERT_EQ(LocalSave()->SerializedAt, good);

    Files->FailWrites = true;
    // Moving the clock gives a later save a different stamp, so the check against good would
    // notice an overwritten file.
    Now = Now.AddMinutes(1);
    auto local = Service->SaveLocalAsync();
    RunUntil([&] { return local.IsDone(); });
    EXPECT_NO_THROW(local.Result()) << "a failed local save does not fail its caller";
    EXPECT_TRUE(Log.Contains("Unable to save the player on this device: writing " + SavePath().string() +
                             ".tmp: No space left on device"));

    auto full = Service->SaveAsync();
    RunUntil([&] { return full.IsDone(); });
    EXPECT_THROW(full.Result(), mox::platform::FileError);
    EXPECT_EQ(Server.Sets, 1) << "the server still gets the full save";
    EXPECT_EQ(LocalSave()->SerializedAt, good);
}

} // namespace
} // namespace Game::Services::PlayerData::Testing
