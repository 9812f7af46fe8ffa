#pragma once

#include <initializer_list>
#include <string>

namespace data_tests {

// A memory image of type 4.1 (one-byte samples in half degrees, ended by the
// marker's first byte, one decimal by its settings block) and the measurement
// file that carries it.
constexpr int kMarker = 0xA0;
std::string Image41(std::initializer_list<int> samples);
std::string Mv2File(int typeByte, const std::string& image, const std::string& times = std::string(14, '\0'));

} // namespace data_tests
