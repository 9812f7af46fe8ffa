#include "controls/graph/InParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace graph;

namespace {

// Every part runs once, however the parts and the threads compare.
TEST(InParallel, EveryPartRunsExactlyOnce) {
    for (const int32_t count : {0, 1, 3, 500}) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
        InParallel(count, [&](int32_t part) { ++runs[static_cast<size_t>(part)]; });
        for (int32_t part = 0; part < count; ++part)
            EXPECT_EQ(runs[static_cast<size_t>(part)], 1) << "part " << part << " of " << count;
    }
}

// Callers on several threads at once want more helpers than the pool has
// threads: each returns, and every part of every call has run.
TEST(InParallel, CallersAtOnceAllFinish) {
    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int caller = 0; caller < 6; ++caller)
        callers.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                InParallel(64, [&](int32_t) { ++total; });
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(total, 6 * 20 * 64);
}

} // namespace
