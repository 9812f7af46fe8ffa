#pragma once

#include <cstdint>

namespace ui {

// The view codes of the main window; CurrentView holds -1 before the first view.
namespace MainView {
constexpr int16_t None = -1;
constexpr int16_t Start = 0;     // fraMain
constexpr int16_t Graph = 1;     // fraGrafik
constexpr int16_t Setup = 2;     // fraParameter
constexpr int16_t LoggerList = 3; // fraLogger
constexpr int16_t Table = 4;     // fraTabelle
} // namespace MainView

} // namespace ui
