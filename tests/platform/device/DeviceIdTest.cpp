/*
 * Checks that a device id is drawn once, kept in a file and read back by later instances on the
 * same folder. A counting random source shows when a new id is drawn, and a damaged file must
 * raise an error and stay untouched.
 */
#include "platform/device/DeviceId.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using mox::platform::device::DeviceIdError;
using mox::platform::device::FileDeviceId;

struct DeviceIdTest : ::testing::Test {
    // The process id and the test name keep parallel runs and neighbouring tests out of each
    // other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("varnox-device-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(DeviceIdTest, IsMadeOnceAndReadableByTheUserAlone) {
    int draws = 0;
    auto counting = [&](std::span<std::uint8_t> out) {
        ++draws;
        mox::platform::device::SystemRandomBytes(out);
    };
    const auto first = FileDeviceId(folder, counting).GetDeviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(draws, 1);

    struct stat info {};
    ASSERT_EQ(::stat((folder / FileDeviceId::FileName).c_str(), &info), 0);
    // The mask leaves the permission bits: the owner may read and write, and group and others may
    // do nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Every later start reads the same id and draws nothing.
    EXPECT_EQ(FileDeviceId(folder, counting).GetDeviceId(), first);
    EXPECT_EQ(draws, 1);
    // Another folder gives another id, so the id depends on the file and not on the machine.
    EXPECT_NE(FileDeviceId(folder / "other").GetDeviceId(), first);
}

TEST_F(DeviceIdTest, ADamagedFileIsAnErrorNotANewPlayer) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / FileDeviceId::FileName) << "not an id\n";
    EXPECT_THROW(FileDeviceId(folder).GetDeviceId(), DeviceIdError);
    std::ifstream kept(folder / FileDeviceId::FileName);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "not an id");
}

} // namespace
