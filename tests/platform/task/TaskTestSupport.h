#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/task/Scheduler.h"
#include "platform/task/Task.h"
#include "platform/task/UnobservedExceptionHandler.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace tasktest {

inline std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

// A stepped loop with its own scheduler, and every unobserved failure caught
// in `unobserved` instead of the log.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = task::SetUnobservedExceptionHandler([this](std::exception_ptr e) { unobserved.push_back(What(e)); });
    }
    void TearDown() override { task::SetUnobservedExceptionHandler(previous_); }

    // Steps one frame at a time until `t` ends; the number of frames it took,
    // or -1 when it had not ended after `limit` frames.
    template <typename T>
    int FramesUntilDone(const task::Task<T>& t, int limit = 1000) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (t.IsCompleted()) return frames;
            loop.Step(1);
        }
        return -1;
    }

    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    std::vector<std::string> unobserved;

private:
    task::UnobservedExceptionHandler previous_;
};

} // namespace tasktest
