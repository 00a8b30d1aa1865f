// Replays the fuzzer's seed images: each must load or fail with a typed error, and the seeds that
// are well formed must load.
#include "config/MemoryDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::filesystem::path CorpusDirectory() {
    const char* source = std::getenv("VARNOX_SOURCE_DIR");
    const std::filesystem::path root = source ? source : "..";
    return root / "tools" / "fuzz" / "corpus" / "config_image";
}

TEST(FuzzCorpusTest, SeedImagesLoadOrFailWithTypedErrors) {
    const auto directory = CorpusDirectory();
    ASSERT_TRUE(std::filesystem::is_directory(directory)) << directory;
    int loaded = 0;
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        try {
            const Game::Config::MemoryDatabase database(bytes);
            ++loaded;
        } catch (const Game::Config::ConfigError&) {
        } catch (const mox::serialization::SerializationError&) {
        }
    }
    EXPECT_GE(loaded, 4);
}

} // namespace
