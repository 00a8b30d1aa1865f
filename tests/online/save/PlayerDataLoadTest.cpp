#include "SaveTesting.h"
#include "serialization/SerializationError.h"

namespace Game::Services::PlayerData::Testing {
namespace {

using Runtime::LogLevel;

class PlayerDataLoadTest : public SaveTest {};

TEST_F(PlayerDataLoadTest, AFirstStartMakesANewPlayerGivesItTheServerIdAndPushesIt) {
    const LoadResult result = Load();
    ASSERT_FALSE(result.Failure) << FailureText(result);

    ASSERT_EQ(result.Values.size(), 2U);
    // The id is read as recorded at the yield: the values are shared pointers, so Values[0] itself
    // shows the merged id by now.
    EXPECT_EQ(result.IdsAtYield[0], std::nullopt) << "the merge fills the id, not the load";
    EXPECT_EQ(result.Values[1], nullptr);
    EXPECT_TRUE(Log.Contains("Local save file not found, creating new."));
    EXPECT_TRUE(Log.Contains("Save not found on server."));
    EXPECT_EQ(Messages,
              (std::vector<std::string>{"created", "loaded local", "loaded local", "loaded local"}));

    EXPECT_EQ(Store.PlayerData(), result.Values[0]);
    EXPECT_EQ(Store.PlayerData()->Identity->PlayerId, "server-player-7");
    ASSERT_NE(ServerSave(), nullptr);
    EXPECT_EQ(*ServerSave(), *Store.PlayerData());
    EXPECT_EQ(ServerSave()->SerializedAt.Ticks(), 0) << "the push must not stamp the record";
    EXPECT_EQ(Identity.Authorizations, 1);
    EXPECT_TRUE(Service->IsLoaded());
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "loading alone writes no file";
}

TEST_F(PlayerDataLoadTest, AKnownDeviceKeepsTheStrictlyNewerCopy) {
    // Coins tell the copies apart: 100 on the device, 900 on the server. The stamps probe the
    // boundary, since one tick older and exactly equal must both leave the device's copy in place.
    const DateTime early = DateTime(2025, 5, 1, 8, 0, 0, DateTimeKind::Utc);
    const DateTime late = early.AddMinutes(1);
    struct Case {
        const char* Name;
        std::optional<DateTime> ServerStamp; // none: the server has no save (NotFound)
        bool ServerWins;
        const char* Said;
    };
    const Case cases[] = {
        {"an older server copy", early.AddTicks(-1), false, "Local save is newer, applying local save."},
        {"an equal stamp keeps the device's copy", early, false, "Local save is newer, applying local save."},
        {"a newer server copy", late, true, "Server save is newer, applying server save."},
        {"no server copy", std::nullopt, false, "Save not found on server."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Records::PlayerData local = RecordStampedAt(early, 100);
        local.Identity->PlayerId = "device-id";
        WriteLocalSave(local);
        Server.GetFailure = std::nullopt;
        Server.Stored.reset();
        if (c.ServerStamp) {
            Server.Stored = Records::EncodeSave(RecordStampedAt(*c.ServerStamp, 900));
        } else {
            Server.GetFailure = StatusCode::NotFound;
        }
        Server.Sets = 0;
        Messages.clear();
        // Replaces the service only. The store, server and folder carry over from the previous
        // case, which is why the file, the stored copy and the counters are set again above.
        MakeService();

        const LoadResult result = Load();
        ASSERT_FALSE(result.Failure) << FailureText(result);
        EXPECT_TRUE(Log.Contains(c.Said));
        EXPECT_EQ(Store.PlayerData()->Currencies->Coins, c.ServerWins ? 900 : 100);
        EXPECT_EQ(Store.DataSource(),
                  c.ServerWins ? PlayerDataLoadSource::Server : PlayerDataLoadSource::Local);
        EXPECT_EQ(Server.Sets, c.ServerWins ? 0 : 1) << "only the device's winning copy is pushed";
        EXPECT_EQ(Messages.back(), c.ServerWins ? "loaded server" : "loaded local");
        // A winning server copy without an id gets the one the server knows; a local id stays.
        EXPECT_EQ(Store.PlayerData()->Identity->PlayerId, c.ServerWins ? "server-player-7" : "device-id");
        // Values[0] is the device's record even when the server's copy wins, so its stamp is
        // checked in every case.
        EXPECT_EQ(result.Values[0]->SerializedAt, early) << "nothing may restamp the record before the merge";
        // Two neighbouring cases expect the same sentence; without this the second would pass on
        // the first one's entry.
        Log.Clear();
    }
}

TEST_F(PlayerDataLoadTest, UndecodableServerContentsCountAsNoServerSave) {
    WriteLocalSave(RecordStampedAt(DateTime(2025, 1, 1, DateTimeKind::Utc), 100));
    // The call itself succeeds here, so the contents can fail only at decoding, after the fetch.
    Server.GetFailure = std::nullopt;
    Server.Stored = Bytes{0xc7, 0x05, 0x63, 0xd2, 0x00, 0x00, 0x10, 0x00};

    const LoadResult result = Load();
    ASSERT_FALSE(result.Failure) << FailureText(result);
    EXPECT_EQ(result.Values[1], nullptr);
    EXPECT_TRUE(Log.Contains("Save on server is not deserializable"));
    EXPECT_EQ(ServerSave()->Currencies->Coins, 100) << "the device's copy replaces the broken one";
}

TEST_F(PlayerDataLoadTest, AServerThatCannotBeAskedFailsTheLoadAndNothingIsPushedOrSaved) {
    const DateTime stamp = DateTime(2025, 1, 1, DateTimeKind::Utc);
    WriteLocalSave(RecordStampedAt(stamp, 100));
    // The raw bytes are kept so that the last check notices any rewrite, even one that would
    // decode to an equal record.
    const Bytes before = *DiskSaveFiles{}.Read(SavePath());
    // NotFound says that there is no save, but Unavailable leaves open whether the server holds a
    // newer one. Going on could overwrite it, so the load has to fail.
    Server.GetFailure = StatusCode::Unavailable;

    const LoadResult result = Load();
    ASSERT_TRUE(result.Failure);
    EXPECT_EQ(result.Values.size(), 1U) << "the device's record was yielded before the fetch";
    EXPECT_EQ(Server.Sets, 0);
    EXPECT_FALSE(Service->IsLoaded());

    // With no merge, neither the schedule nor a trip to the background may touch the save.
    Runtime::Forget(Service->StartAsync({}));
    // 140 frames of half a second, which is longer than the 65 seconds the end-to-end tests play
    // to see an autosave.
    RunSeconds(70);
    PauseBroker.Publish({true});
    Settle();
    Service->SaveLocal();
    Settle();
    // Writes counts attempts made through the service's own files, failed ones included.
    // WriteLocalSave goes through a separate DiskSaveFiles, so the set-up above is not counted.
    EXPECT_EQ(Files->Writes(), 0);
    EXPECT_EQ(Server.Sets, 0);
    // The device's record is live although the load failed, and the refused saves must not have
    // stamped it either.
    EXPECT_EQ(Store.PlayerData()->SerializedAt, stamp);
    EXPECT_EQ(*DiskSaveFiles{}.Read(SavePath()), before);
}

TEST_F(PlayerDataLoadTest, ADamagedDeviceSaveIsMovedAsideBeforeANewPlayerStarts) {
    struct Case {
        const char* Name;
        Bytes Save;
    };
    Records::PlayerData unitless = RecordStampedAt(DateTime(2025, 1, 1, DateTimeKind::Utc), 5);
    // This case is a complete encoding, so it is refused for the missing units and not for broken
    // bytes.
    unitless.Units.reset();
    Bytes truncated = Records::EncodeSave(RecordStampedAt(DateTime(2025, 1, 1, DateTimeKind::Utc), 5));
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"an empty file", {}},
        {"a file cut in half", truncated},
        {"a record without owned units", Records::EncodeSave(unitless)},
    };
    // Counts the damaged files kept so far. The folder is shared by the cases, so the names run
    // on: ".damaged", then ".damaged.1", then ".damaged.2".
    int copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLocalBytes(c.Save);
        Messages.clear();
        // GetFailure stays NotFound throughout, so each case meets a server without a save,
        // whatever an earlier case pushed.
        MakeService();
        const LoadResult result = Load();
        ASSERT_FALSE(result.Failure) << FailureText(result);
        EXPECT_TRUE(Log.Contains("Unable to deserialize local player save, creating new."));
        EXPECT_EQ(Messages.front(), "created");
        EXPECT_FALSE(std::filesystem::exists(SavePath()));

        const std::filesystem::path kept =
            Folder / (copies == 0 ? "player_save.bytes.damaged"
                                  : "player_save.bytes.damaged." + std::to_string(copies));
        ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
        EXPECT_EQ(*DiskSaveFiles{}.Read(kept), c.Save) << "an earlier damaged copy was replaced";
        ++copies;
        Log.Clear();
    }
}

TEST_F(PlayerDataLoadTest, ASaveThatCannotBeReadFailsTheLoadAndStaysWhereItIs) {
    // A folder in the save's place reads as an I/O error, not as a missing file.
    std::filesystem::create_directory(SavePath());
    const LoadResult result = Load();
    ASSERT_TRUE(result.Failure);
    // The failure comes before the first yield, unlike a failed fetch, which comes after the
    // device's record has been handed out.
    EXPECT_TRUE(result.Values.empty());
    EXPECT_TRUE(Messages.empty()) << "no new player may replace an unreadable save";
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(Folder / "player_save.bytes.damaged"));
}

TEST_F(PlayerDataLoadTest, ASaveMissingOnlyEmptyListsLoadsWithThemFilledIn) {
    // Three kinds of gap: a whole part missing, one list missing inside a part, and a part present
    // without its lists. Missing units, by contrast, count as damage.
    Records::PlayerData data = RecordStampedAt(DateTime(2025, 1, 1, DateTimeKind::Utc), 42);
    data.TutorialData.reset();
    data.AchievementData->ClaimedTiers.reset();
    data.IapData = IAPData{};
    WriteLocalSave(data);

    const LoadResult result = Load();
    ASSERT_FALSE(result.Failure) << FailureText(result);
    const auto& live = *Store.PlayerData();
    // The coins show that the file's own record was kept and no new player took its place.
    EXPECT_EQ(live.Currencies->Coins, 42);
    EXPECT_EQ(live.TutorialData->Completed, std::vector<std::string>{});
    EXPECT_EQ(live.AchievementData->ClaimedTiers, std::vector<std::int32_t>{});
    EXPECT_EQ(live.IapData, IAPData::WithEmptyLists());
}

// The plain read behind no caller's fallback: whatever goes wrong reaches the caller as it is, and
// nothing is logged, moved or made live.
TEST_F(PlayerDataLoadTest, ThePlainLocalReadHandsEveryFailureToItsCaller) {
    // Each call starts a fresh read and steps frames until it ends. Result rethrows whatever the
    // read failed with, so the checks below can catch it here.
    const auto read = [this]() -> std::shared_ptr<Records::PlayerData> {
        auto task = Service->LoadLocalAsync();
        RunUntil([&] { return task.IsDone(); });
        return task.Result();
    };
    try {
        read();
        ADD_FAILURE() << "a missing file must fail";
    } catch (const mox::platform::FileError& error) {
        EXPECT_EQ(error.Kind(), mox::platform::FileErrorKind::NotFound);
    }

    WriteLocalBytes({0xc0});
    // Null without an exception is an outcome of its own, distinct from the missing file above and
    // the damaged one below.
    EXPECT_EQ(read(), nullptr) << "a save of nil is no record";

    WriteLocalBytes({0x92, 0xff, 0x13});
    EXPECT_THROW(read(), mox::serialization::SerializationError);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "a damaged save stays where it is";

    const Records::PlayerData saved = RecordStampedAt(DateTime(2025, 2, 3, DateTimeKind::Utc), 42);
    WriteLocalSave(saved);
    const auto record = read();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, saved);

    // The log and messages are not cleared between the reads, so these checks cover all of them,
    // failed and successful.
    EXPECT_TRUE(Log.Entries().empty());
    EXPECT_TRUE(Messages.empty()) << "reading makes nothing live";
    EXPECT_EQ(Store.PlayerData(), nullptr);
}

TEST_F(PlayerDataLoadTest, AnEmptySaveIsTheStoresNewPlayerMadeLive) {
    // No frame is run: the record is live and both messages are out by the time the call returns.
    const auto record = Service->CreateEmptySave();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Store.PlayerData(), record);
    EXPECT_EQ(Messages, (std::vector<std::string>{"created", "loaded local"}));
}

} // namespace
} // namespace Game::Services::PlayerData::Testing
