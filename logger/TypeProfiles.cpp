/*
 * Maps a logger type code to the fixed settings the search applies to it. The table is built once,
 * on the first lookup, and ProfileOf then scans it and falls back to a general profile for codes
 * it does not list. The returned references point to static data and stay valid for the rest of
 * the program.
 */
#include "TypeProfiles.h"

#include "core/LoggerTypes.h"

#include <vector>

namespace logger {
namespace {

namespace T = LoggerType;

constexpr int32_t kCelsius = 131;
constexpr int32_t kPercent = 251;
constexpr int32_t kGravity = 269;
constexpr int32_t kVolt = 307;
constexpr int32_t kKm = 377;

// Codes must not be empty, since the first one decides the flags of the whole row.
struct Row {
    std::vector<float> Codes;
    TypeProfile Profile;
};

// Fills what differs from row to row; the flags keep their defaults until Rows or ProfileOf sets
// them. An empty optional is not the same as kNoUnit, which sets "no unit".
TypeProfile Make(std::optional<int32_t> dataStart, std::optional<QString> format, std::optional<int32_t> unit,
                 std::optional<int32_t> decimals, IdentifyReads reads, int32_t calUpper = 10) {
    TypeProfile p;
    p.DataStart = dataStart;
    p.NumberFormat = std::move(format);
    p.UnitId = unit;
    p.Decimals = decimals;
    p.Reads = reads;
    p.CalValuesUpper = calUpper;
    return p;
}

using R = IdentifyReads;

const std::vector<Row>& Rows() {
    // A local static is initialised once, even with several threads calling, and the vector is
    // never changed afterwards, so references into it hold.
    static const std::vector<Row> rows = [] {
        const QString f0 = QStringLiteral("0");
        const QString f1 = QStringLiteral("0.0");
        const QString f2 = QStringLiteral("0.00");
        std::vector<Row> r = {
            {{T::V15}, Make(33, f1, kCelsius, 1, R::None)},
            {{T::V30}, Make(49, f0, kNoUnit, 0, R::Status)},
            {{T::V40, T::V42}, Make(49, f1, kCelsius, 1, R::Status, 1)},
            {{T::V41}, Make(49, f1, kCelsius, 1, R::StatusThenType, 1)},
            {{T::V43}, Make(65, f1, kCelsius, 1, R::StatusThenType)},
            {{T::V45}, Make(1025, f1, kCelsius, 1, R::StatusThenType)},
            {{T::V50}, Make(49, f0, kPercent, 0, R::StatusThenType)},
            {{T::V51}, Make(81, std::nullopt, std::nullopt, std::nullopt, R::Status)},
            {{T::V52, T::V53}, Make(81, f1, std::nullopt, 1, R::StatusThenType)},
            {{T::V62}, Make(81, f1, kGravity, 1, R::StatusThenType)},
            {{T::V61}, Make(65, f1, kGravity, 1, R::StatusThenType)},
            {{T::V80}, Make(49, f2, kVolt, 2, R::StatusThenType)},
            {{T::V81, T::V82, T::V83}, Make(81, f1, kNoUnit, 1, R::StatusThenType)},
            {{T::V90}, Make(65, QStringLiteral("000000"), kKm, 0, R::TypeOnly)},
            {{T::V91}, Make(65, std::nullopt, std::nullopt, std::nullopt, R::Status)},
            {{T::V93, T::V31}, Make(81, f0, std::nullopt, 0, R::StatusThenType, 0)},
            {{T::V240}, Make(std::nullopt, f2, std::nullopt, 2, R::None)},
        };
        for (Row& row : r) {
            // Flags follow the first code and apply to the whole row: V53 gets V52's failure
            // message and V31 gets V93's CalFirstIsOne. Reordering the codes of a row would change
            // them.
            const float code = row.Codes.front();
            row.Profile.StatusFailureMessage = code == T::V52 || code == T::V62;
            row.Profile.CalFirstIsOne = code == T::V93;
            row.Profile.SetsEndMarker = code != T::V240;
            row.Profile.ReadingDevice = code == T::V240;
        }
        return r;
    }();
    return rows;
}

} // namespace

const TypeProfile& ProfileOf(float TypeCode) {
    // Codes must match exactly, and the first match wins if a code is listed twice.
    for (const Row& row : Rows())
        for (const float code : row.Codes)
            if (code == TypeCode)
                return row.Profile;
    // An unlisted code is no error: it gets two decimals and no reads, and leaves data start and
    // unit unchanged.
    static const TypeProfile other = [] {
        TypeProfile p = Make(std::nullopt, QStringLiteral("0.00"), std::nullopt, 2, R::None);
        p.SetsEndMarker = false;
        return p;
    }();
    return other;
}

} // namespace logger
