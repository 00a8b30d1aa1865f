/*
 * Exercises whole-file reads and writes, moving a file aside and the lock on a data folder, each
 * in a temporary folder of its own. Writes go through a ".tmp" neighbour, so the tests check both
 * the final file and that nothing is left beside it. Failures are compared by their FileErrorKind,
 * because callers must be able to tell a missing file from one that exists but cannot be read.
 */
#include "platform/files/Files.h"

#include "platform/files/TestFolder.h"

#include <fstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mox::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Returns the kind of the FileError that the action raises. If none is raised, the test is marked
// as failed and Io is returned only because a value is needed; other exceptions pass through.
FileErrorKind KindOf(auto&& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "no FileError was raised";
    return FileErrorKind::Io;
}

class FilesTest : public ::testing::Test {
protected:
    mox::testing::TestFolder _folder;
};

TEST_F(FilesTest, AShorterWriteLeavesExactlyTheNewContentAndNoTemporaryFile) {
    const auto path = _folder / "player_save.bytes";
    WriteFileAtomically(path, BytesOf("a long first content"));
    WriteFileAtomically(path, BytesOf("short"));

    EXPECT_EQ(ReadWholeFile(path), BytesOf("short"));
    EXPECT_FALSE(std::filesystem::exists(_folder / "player_save.bytes.tmp"));
    // An empty write is valid and leaves an existing file of no bytes, not a missing one.
    WriteFileAtomically(path, {});
    EXPECT_TRUE(ReadWholeFile(path).empty());
}

TEST_F(FilesTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    const auto missing = _folder / "missing";
    EXPECT_EQ(KindOf([&] { ReadWholeFile(missing); }), FileErrorKind::NotFound);
    EXPECT_EQ(TryReadWholeFile(missing), std::nullopt);
    // A missing parent folder counts as a missing file too.
    EXPECT_EQ(TryReadWholeFile(_folder / "missing" / "deeper"), std::nullopt);

    // A folder where the file should be opens but cannot be read: not "missing", so not a new start.
    std::filesystem::create_directory(_folder / "folder");
    EXPECT_EQ(KindOf([&] { TryReadWholeFile(_folder / "folder"); }), FileErrorKind::Io);
}

TEST_F(FilesTest, AWriteThatCannotStartLeavesTheOldFile) {
    EXPECT_EQ(KindOf([&] { WriteFileAtomically(_folder / "no" / "save", BytesOf("x")); }),
              FileErrorKind::NotFound);

    // The temporary file's name is taken by a folder: the write fails, the old save stays.
    const auto path = _folder / "save";
    WriteFileAtomically(path, BytesOf("old"));
    std::filesystem::create_directory(_folder / "save.tmp");
    EXPECT_THROW(WriteFileAtomically(path, BytesOf("new")), FileError);
    EXPECT_EQ(ReadWholeFile(path), BytesOf("old"));
}

TEST_F(FilesTest, AFullDiskKeepsTheLastWholeFile) {
    const auto mountPoint = _folder / "small";
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    // Declared after the mount succeeded, so the disk is detached on each way out of the test,
    // before the fixture's folder is destroyed.
    struct Unmount {
        std::filesystem::path Path;
        ~Unmount() { ::umount2(Path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    const auto path = mountPoint / "player_save.bytes";
    // The old file and the temporary one must fit together: 40 KiB plus 40 KiB exceeds 64 KiB, so
    // the second write runs out of space before it can replace the first.
    const Bytes good(40 * 1024, 0x5a);
    WriteFileAtomically(path, good);

    try {
        WriteFileAtomically(path, Bytes(40 * 1024, 0x33));
        FAIL() << "a second 40 KiB file fitted on a 64 KiB disk";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Kind(), FileErrorKind::NoSpace);
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(ReadWholeFile(path), good);
    EXPECT_FALSE(std::filesystem::exists(mountPoint / "player_save.bytes.tmp"))
        << "the failed write left its part";
    // A small write succeeds only if the failed one gave its space back.
    WriteFileAtomically(path, BytesOf("fits again"));
    EXPECT_EQ(ReadWholeFile(path), BytesOf("fits again"));
}

TEST_F(FilesTest, MovingAsideNeverReplacesAnEarlierCopy) {
    const auto path = _folder / "player_save.bytes";
    std::vector<std::filesystem::path> moved;
    // The path is free again after each move, so the same name is damaged three times and the
    // copies are numbered from the second on.
    for (const std::string content : {"first", "second", "third"}) {
        WriteText(path, content);
        moved.push_back(MoveAside(path, ".damaged"));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(moved[0].filename(), "player_save.bytes.damaged");
    EXPECT_EQ(moved[1].filename(), "player_save.bytes.damaged.1");
    EXPECT_EQ(moved[2].filename(), "player_save.bytes.damaged.2");
    EXPECT_EQ(ReadWholeFile(moved[0]), BytesOf("first"));
    EXPECT_EQ(ReadWholeFile(moved[2]), BytesOf("third"));

    EXPECT_EQ(KindOf([&] { MoveAside(path, ".damaged"); }), FileErrorKind::NotFound);
}

TEST_F(FilesTest, OneProcessPerDataFolder) {
    auto lock = DataFolderLock::TryAcquire(_folder.Path());
    ASSERT_TRUE(lock.has_value());
    EXPECT_FALSE(DataFolderLock::TryAcquire(_folder.Path()).has_value());

    const pid_t child = ::fork();
    // The child reports through its exit code, 1 if it got the lock. Using _exit skips the
    // destructors and exit handlers it inherited, which belong to the parent's test run.
    if (child == 0) _exit(DataFolderLock::TryAcquire(_folder.Path()).has_value() ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process got the lock";

    lock.reset();
    EXPECT_TRUE(DataFolderLock::TryAcquire(_folder.Path()).has_value());
    // Folders that do not exist yet, here two levels deep, are created when the lock is taken.
    EXPECT_TRUE(DataFolderLock::TryAcquire(_folder / "created" / "on demand").has_value());
}

} // namespace
} // namespace mox::platform
