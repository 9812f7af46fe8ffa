/*
 * Finds the string id of a logger type's label by searching a fixed table.
 */
#include "LoggerTypes.h"

#include <utility>

int32_t TypeLabelId(float code) {
    using namespace LoggerType;
    static constexpr std::pair<float, int32_t> kLabels[] = {
        {V15, 145}, {V30, 147}, {V31, 923}, {V40, 146}, {V41, 146}, {V42, 146}, {V43, 390},
        {V45, 352}, {V50, 149}, {V51, 364}, {V52, 392}, {V53, 392}, {V61, 148}, {V62, 148},
        {V80, 312}, {V81, 178}, {V82, 178}, {V83, 409}, {V90, 371}, {V91, 384}, {V93, 404},
    };
    // The comparison is exact, so a code that carries a rounding error finds no label.
    for (const auto& [type, label] : kLabels)
        if (type == code)
            return label;
    return 0;
}
