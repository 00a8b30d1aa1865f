// Replays the save fuzzer's seeds: each decodes or fails with a SerializationError, and whatever
// decodes writes back to bytes that decode to the same bytes.
#include "playerdata/SaveFormat.h"
#include "serialization/SerializationError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace Records = Shared::Entities::PlayerData;

TEST(SaveCorpus, SeedsDecodeAndWriteBackUnchanged) {
    const char* source = std::getenv("VARNOX_SOURCE_DIR");
    const auto directory =
        std::filesystem::path(source ? source : "..") / "tools" / "fuzz" / "corpus" / "save";
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    int records = 0;
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::shared_ptr<Records::PlayerData> record;
        ASSERT_NO_THROW(record = Records::DecodeSave(bytes));
        if (!record) continue;
        const auto written = Records::EncodeSave(*record);
        EXPECT_EQ(Records::EncodeSave(*Records::DecodeSave(written)), written);
        ++records;
    }
    EXPECT_GE(records, 5);
}

} // namespace
