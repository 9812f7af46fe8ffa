// Type 8.3: the drive logger's scaled input and, derived from how much the last
// samples vary, its rest and activity channel as a step curve.
#include "clsConv.h"

#include "core/GlobalState.h"
#include "data/ConvRun.h"
#include "data/SensorScaling.h"

#include <array>
#include <cmath>

using namespace ConvFrame;
using namespace MemoryImageHeader;

namespace {

constexpr int16_t kWordWidth = 2;
constexpr size_t kCompared = 5; // preceding points whose differences make the activity sum
constexpr SeriesValues::Channels kTwoChannels{2};

struct Point {
    OleDate Time;
    double Value = 0.0;
    double Activity = 0.0;
};

// The points of the samples: each sample's point, and while the input varies
// more than the activity limit two more at its rising edge and its end.
class ActivityCurve {
public:
    ActivityCurve(size_t samples, double limit, double level)
        : points_(3 * samples + 1), limit_(limit), level_(level) {}

    void Add(OleDate time, double value) {
        points_[k_].Time = time;
        points_[k_].Value = value;
        double sum = 0.0;
        if (k_ > kCompared)
            for (size_t j = 1; j <= kCompared; ++j)
                sum += std::fabs(value - points_[k_ - j].Value);
        if (k_ > 0) {
            if (std::fabs(sum) > limit_)
                Active();
            else if (k_ > kCompared)
                for (size_t j = k_ - kCompared; j <= k_; ++j)
                    points_[j].Activity = 0.0;
        }
        UpdateLines(points_[k_]);
        ++k_;
    }

    // The points written (the first Count() of Points()), and the lines over them as they were written.
    const std::vector<Point>& Points() const { return points_; }
    size_t Count() const { return k_; }
    std::vector<double> Lowest() const { return {lowest_.begin(), lowest_.end()}; }
    std::vector<double> Highest() const { return {highest_.begin(), highest_.end()}; }

private:
    // A rising edge is two points at one time, 0 then the level; while the
    // activity lasts each sample takes over the trailing point of the last one.
    void Active() {
        points_[k_].Activity = 0.0;
        if (k_ > 1 && points_[k_ - 2].Activity != 0.0) {
            points_[k_ - 1] = {points_[k_].Time, points_[k_].Value, level_};
            --k_;
        }
        ++k_;
        if (points_[k_ - 1].Activity == 0.0) {
            points_[k_] = {points_[k_ - 1].Time, points_[k_ - 1].Value, level_};
            ++k_;
        }
        points_[k_] = {points_[k_ - 1].Time, points_[k_ - 1].Value, level_};
    }

    void UpdateLines(const Point& point) {
        const std::array<double, 2> values{point.Value, point.Activity};
        if (k_ == 0) {
            lowest_ = highest_ = values;
            return;
        }
        for (size_t c = 0; c < values.size(); ++c) {
            lowest_[c] = std::min(lowest_[c], values[c]);
            highest_[c] = std::max(highest_[c], values[c]);
        }
    }

    std::vector<Point> points_;
    double limit_;
    double level_;
    size_t k_ = 0;
    std::array<double, 2> lowest_{};
    std::array<double, 2> highest_{};
};

} // namespace

bool clsConv::Conv_83(int16_t Index, const std::string& Image) {
    return ConvertImage(
        Index, Image, {true, IntervalForm::ThreeBytes},
        [&](LoggerRecord& record, const Recording& recording) {
            const std::string_view area = CutAtMarker(SampleArea(Image, record.DataStart), record.EndMarker);
            const std::optional<size_t> samples = PlaceSamples(record, recording, area.size(), kWordWidth);
            if (!samples)
                return true;
            const SensorScaling scale(record, SensorScaling::Kind::Folded);
            const StoredValue store(record.NumberFormat);
            ActivityCurve curve(*samples, modGlobal.Threshold.MiddleValue, modGlobal.Threshold.MaxValue);
            ConvProgress progress(ChangeWorkStatus, record.LoggerID, StatusConverting,
                                  static_cast<int32_t>(*samples * kWordWidth));
            for (size_t k = 0; k < *samples; ++k) {
                progress.Sample(static_cast<int32_t>(k * kWordWidth + 1), k + 1 == *samples);
                curve.Add(record.Series.Times[k], store(scale(RawReading(area, k))));
            }
            const std::vector<Point>& points = curve.Points();
            const size_t count = curve.Count();
            record.SampleCount = static_cast<int32_t>(count);
            record.Series.Times.resize(count);
            SeriesValues::Resize(record.Series, kTwoChannels, count);
            for (size_t k = 0; k < count; ++k) {
                record.Series.Times[k] = points[k].Time;
                const std::span<double> values = SeriesValues::Sample(record.Series, kTwoChannels, k);
                values[0] = points[k].Value;
                values[1] = points[k].Activity;
            }
            FinishLines(record, kTwoChannels, curve.Lowest(), curve.Highest());
            return true;
        });
}
