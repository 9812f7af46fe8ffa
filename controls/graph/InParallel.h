#pragma once

#include <cstdint>
#include <functional>

// Work that falls into independent parts, spread over the processor's cores.
namespace graph {

// Runs work(0) .. work(count - 1), each once, on the graph's worker threads and
// the calling thread, and returns when all have run. The parts must not throw.
void InParallel(int32_t count, const std::function<void(int32_t)>& work);

} // namespace graph
