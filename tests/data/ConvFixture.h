#pragma once

#include "ImageBuilder.h"

#include "core/GlobalState.h"
#include "core/LoggerRecord.h"
#include "core/SampleClock.h"
#include "data/clsConv.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace data_tests {

// A converter as the file layer calls it: a measurement, never a calibration read-out.
using Converter = bool (*)(clsConv&, int16_t, const std::string&, bool fromMvl);

template <bool (clsConv::*Member)(int16_t, const std::string&, bool)>
bool WithMvl(clsConv& conv, int16_t index, const std::string& image, bool fromMvl) {
    return (conv.*Member)(index, image, fromMvl);
}

// What the callers set on a record before they convert, per type.
struct TypeSetup {
    const char* Name;
    Converter Convert;
    int32_t DataStart;
    const char* NumberFormat;
    bool TwoByteInterval;
    int32_t Decimals = 0;
};

inline const TypeSetup Type15{"Type15", WithMvl<&clsConv::Conv_15>, 33, "0.0", false, 1};
inline const TypeSetup Type30{"Type30", WithMvl<&clsConv::Conv_30>, 49, "0", true};
inline const TypeSetup Type40{"Type40", WithMvl<&clsConv::Conv_40>, 49, "0.0", false, 1};
inline const TypeSetup Type43{
    "Type43", [](clsConv& c, int16_t i, const std::string& m, bool) { return c.Conv_43(i, m); },
    65,       "0.0",
    false,    1};
inline const TypeSetup Type50{
    "Type50",
    [](clsConv& c, int16_t i, const std::string& m, bool mvl) { return c.Conv_50(i, m, mvl, false); }, 49,
    "0", false};
inline const TypeSetup Type51{
    "Type51", [](clsConv& c, int16_t i, const std::string& m, bool) { return c.Conv_51(i, m); }, 81, "0",
    false};
inline const TypeSetup Type61{"Type61",
                              [](clsConv& c, int16_t i, const std::string& m, bool mvl) {
                                  bool calibrationRead = false;
                                  return c.Conv_61(i, m, mvl, calibrationRead);
                              },
                              65,
                              "0.0",
                              false,
                              1};
template <bool (clsConv::*Member)(int16_t, const std::string&)>
bool WithoutMvl(clsConv& conv, int16_t index, const std::string& image, bool) {
    return (conv.*Member)(index, image);
}

inline const TypeSetup Type45{"Type45", WithoutMvl<&clsConv::Conv_45>, 1025, "0.0", false, 1};
inline const TypeSetup Type52{"Type52", WithoutMvl<&clsConv::Conv_52>, 81, "0.0", false, 1};
inline const TypeSetup Type62{"Type62", WithoutMvl<&clsConv::Conv_62>, 81, "0.0", false, 1};
inline const TypeSetup Type80{"Type80", WithMvl<&clsConv::Conv_80>, 49, "0.00", false, 2};
inline const TypeSetup Type81{"Type81", WithoutMvl<&clsConv::Conv_81>, 81, "0.0", false, 1};
inline const TypeSetup Type82{"Type82", WithoutMvl<&clsConv::Conv_82>, 81, "0.0", false, 1};
inline const TypeSetup Type83{"Type83", WithoutMvl<&clsConv::Conv_83>, 81, "0.0", false, 1};
inline const TypeSetup Type90{"Type90", WithoutMvl<&clsConv::Conv_90>, 65, "000000", false, 0};
inline const TypeSetup Type93{"Type93", WithoutMvl<&clsConv::Conv_93>, 81, "0.0", false, 1};

// A new image of the type's header layout.
inline ImageBuilder NewImage(const TypeSetup& type) {
    return ImageBuilder(type.DataStart, type.TwoByteInterval);
}

struct ProgressEvent {
    QString Text;
    int32_t Status;
    uint8_t Percent;
};

// A fresh logger table with one record, a converter that records its progress
// events, and a virtual clock that counts the passes of the UI's events.
class ConvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { modGlobal = GlobalState{}; }

    // Sets the record up for the type; the end marker and calibration offset
    // are the callers' too.
    void Prepare(const TypeSetup& type, const std::string& endMarker, double calibration = 0.0);
    bool Convert(const TypeSetup& type, const std::string& image, bool fromMvl = false);

    LoggerRecord& Record() { return modGlobal.Loggers.at(static_cast<size_t>(index_)); }
    int16_t Index() const { return index_; }
    std::vector<double> Values() { return Record().Series.Values; }

    clsConv conv_;
    std::vector<ProgressEvent> events_;
    platform::VirtualClock clock_;

private:
    platform::ScopedClock scopedClock_{clock_};
    int16_t index_ = -1;
};

// Parameterised cases print as their name.
template <class Case>
requires requires(const Case& c) {
    c.Name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.Name;
}

// Test names of parameterised cases.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.Name); };

// The date value of a date and time.
OleDate At(int year, int month, int day, int hour, int minute, int second);
inline OleDate At(const LoggerTime& t) {
    return At(2000 + t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

} // namespace data_tests
