// A process that writes one file over and over, killed at random moments: what a crash in the
// middle of a write leaves behind.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace vornel::testing_support {

// Runs `write(n)` for n = 0, 1, 2... in a child process until it is killed, at a moment drawn
// from a fixed seed between the start of the first write and the end of the second (as long as
// one write takes here, timed first); then calls `check`. Does this `rounds` times, or for five
// seconds at most. A write that fails ends the child, and the test fails.
inline void KillWhileWriting(int rounds, const std::function<bool(int)>& write,
                             const std::function<void()>& check) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(write(0));
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::mt19937 random(21);
    std::uniform_int_distribution<long> microseconds(0, 2 * once.count() + 200);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int round = 0; round < rounds && std::chrono::steady_clock::now() < end; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) {
                if (!write(n)) {
                    std::_Exit(1);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "a write failed in round " << round;
        check();
    }
}

}  // namespace vornel::testing_support
