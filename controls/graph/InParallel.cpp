#include "InParallel.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>

namespace graph {
namespace {

// The graph's own: a pool that others fill could hold its parts back.
QThreadPool& Workers() {
    static QThreadPool pool;
    return pool;
}

} // namespace

void InParallel(int32_t count, const std::function<void(int32_t)>& work) {
    std::atomic<int32_t> next{0};
    auto takeParts = [&] {
        for (int32_t part = next++; part < count; part = next++)
            work(part);
    };
    const int helpers = std::max(std::min(count, QThread::idealThreadCount()) - 1, 0);
    std::latch done(helpers);
    for (int h = 0; h < helpers; ++h) {
        // A helper that cannot start at once is not waited for: this thread takes its parts.
        const bool started = Workers().tryStart([&] {
            takeParts();
            done.count_down();
        });
        if (!started)
            done.count_down();
    }
    takeParts();
    done.wait();
}

} // namespace graph
