#pragma once
/// The data folder of one end-to-end test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace Game::Testing {

/// A fixture whose test plays in a folder of its own under the system's temporary folder, named
/// after its kind, the process and the test. The folder starts empty and is removed after a test
/// that passed; a failure keeps it to look into, and so does VARNOX_KEEP_GAME_DATA, to open the
/// prepared saves by hand (at another window size, say).
class PlayFolder : public ::testing::Test {
protected:
    explicit PlayFolder(std::string kind) : _kind(std::move(kind)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::ranges::replace(name, '/', '-');
        _root = std::filesystem::temp_directory_path() /
                ("varnox-" + _kind + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override {
        if (!HasFailure() && !std::getenv("VARNOX_KEEP_GAME_DATA")) std::filesystem::remove_all(_root);
    }

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    [[nodiscard]] std::filesystem::path DataDir() const { return _root / "data"; }

private:
    std::string _kind;
    std::filesystem::path _root;
};

} // namespace Game::Testing
