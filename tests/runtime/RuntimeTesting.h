#pragma once

#include "runtime/FrameLoop.h"
#include "runtime/Log.h"
#include "runtime/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace RuntimeTesting {

/// A frame loop stepped by hand, with the log captured and the unobserved failures cleared
/// before and after. Members die in reverse: the loop shuts down while the log is still captured.
class LoopTest : public ::testing::Test {
protected:
    LoopTest() { Runtime::UnobservedFailures::Clear(); }
    ~LoopTest() override { Runtime::UnobservedFailures::Clear(); }

    void RunFrames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(seconds);
    }

    Runtime::LogCapture log;
    Runtime::FrameLoop loop;
};

/// Records its destruction: a coroutine local that shows when its frame is destroyed.
class Witness {
public:
    Witness(std::vector<std::string>& record, std::string name) : _record(&record), _name(std::move(name)) {}
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    ~Witness() { _record->push_back(_name + " destroyed"); }

private:
    std::vector<std::string>* _record;
    std::string _name;
};

inline std::string PhaseName(Runtime::Phase phase) {
    static const char* const names[] = {"Input",      "Initialization", "Update", "Animation",
                                        "LateUpdate", "PostLateUpdate", "Draw",   "EndOfFrame"};
    return names[static_cast<int>(phase)];
}

} // namespace RuntimeTesting
