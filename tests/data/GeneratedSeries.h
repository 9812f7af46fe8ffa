#pragma once

#include <cstdint>
#include <vector>

namespace data_tests {

// The values a converter stores for values generated as a logger of the type
// encodes them (two channels: two values per sample, channel 0 first): each
// rounded by the type's rule.
std::vector<double> StoredSeries(float typeCode, int32_t channelSet, const std::vector<double>& generated);

} // namespace data_tests
