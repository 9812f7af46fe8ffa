// The fills of the two-channel types: temperature and humidity 5.1 to 5.3
// (channel X humidity, Y temperature) and position 6.1 and 6.2.
#include "frmStartControls.h"

#include "ChannelLimits.h"
#include "UpDown.h"

#include "core/GlobalState.h"
#include "data/NumberFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>
#include <utility>

namespace ui {

// What a two-channel type's fill shows besides the common steps: string ids
// of its texts, the order of each row's limit texts, and whether the
// channel boxes of one logger only show the logger's channels.
struct frmStart::ChannelPage {
    // A caption per channel, X first.
    struct Captions {
        int32_t x = 0;
        int32_t y = 0;
    };
    int32_t typeLabel = 0;
    int32_t range = 0;
    int32_t thresholdSwitch = 0;
    Captions boxes;
    Captions rows;
    bool upperFirst = false;
    bool boxesFixed = false;
};

namespace {

constexpr int32_t kThresholdFrame = 209;
constexpr int32_t kUpperCaption = 194;
constexpr int32_t kUnderCaption = 195;
constexpr int32_t kAccountFor = 193;
constexpr int32_t kAccountFor52 = 393; // without an access key
constexpr int32_t kRavun51 = 364;
constexpr int32_t kRavun52 = 392;
constexpr int32_t kBrind = 148;
constexpr int32_t kRangeRavun = 367;
constexpr int32_t kRangeBrind = 280;
constexpr int32_t kHumidity = 368;
constexpr int32_t kTemperature = 369;
constexpr int32_t kHumidityRow = 365;
constexpr int32_t kTemperatureRow = 366;
constexpr int32_t kPositionTemperature = 267;
constexpr int32_t kAcceleration = 268;
constexpr int32_t kPositionTemperatureRow = 278;
constexpr int32_t kAccelerationRow = 279;

// The limits the settings read took from one logger; none for all loggers.
std::vector<double>* ReportedLimits(int16_t position) {
    return position >= 0 ? &modGlobal.Loggers.at(static_cast<size_t>(position)).CalValues : nullptr;
}

} // namespace

void frmStart::Fill_51() {
    static const ChannelPage page{
        kRavun51, kRangeRavun, kAccountFor, {kHumidity, kTemperature}, {kHumidityRow, kTemperatureRow}};
    FillChannelPage(page, start_fills::HumidityLimits51());
}

// Out-of-range limits are corrected in the record as well.
void frmStart::Fill_52() {
    static const ChannelPage page{
        kRavun52, kRangeRavun, kAccountFor52, {kHumidity, kTemperature}, {kHumidityRow, kTemperatureRow}};
    FillChannelPage(page, start_fills::HumidityLimits52(ReportedLimits(LoggerArrayPosition_)));
}

void frmStart::Fill_61() {
    static const ChannelPage page{kBrind,
                                  kRangeBrind,
                                  kAccountFor,
                                  {kPositionTemperature, kAcceleration},
                                  {kPositionTemperatureRow, kAccelerationRow}};
    FillChannelPage(page, start_fills::PositionLimits61());
}

// X has an upper limit only: its lower limit stays 0, unseen. The rows
// follow the logger's limit block, acceleration first, whatever the channel
// boxes' captions say.
void frmStart::Fill_62() {
    static const ChannelPage page{kBrind,
                                  kRangeBrind,
                                  kAccountFor,
                                  {kPositionTemperature, kAcceleration},
                                  {kAccelerationRow, kPositionTemperatureRow},
                                  true,
                                  true};
    const Controls::Limit& under = C().axleX.under;
    for (QWidget* control : std::initializer_list<QWidget*>{under.label, under.text, under.upDown})
        control->hide();
    FillChannelPage(page, start_fills::PositionLimits62(ReportedLimits(LoggerArrayPosition_)));
}

void frmStart::FillChannelPage(const ChannelPage& page, const start_limits::LimitTables& tables) {
    Controls& c = C();
    FillTitleAndInfo({page.typeLabel, [](const LoggerRecord&) {}});
    FillChannelBoxes(page);
    SetCaption(c.lblRange, LangText(page.range));
    SetWarning(0, 0);

    c.fraAxleSwith->setTitle(QString());
    c.chkAxleX->setText(LangText(page.boxes.x));
    c.chkAxleY->setText(LangText(page.boxes.y));
    c.fraStartThreshold61->setTitle(LangText(kThresholdFrame));
    c.chkStartThresholdSwith61->setText(LangText(page.thresholdSwitch));
    for (const auto& [row, caption] : {std::pair{&c.axleX, page.rows.x}, std::pair{&c.axleY, page.rows.y}}) {
        SetCaption(row->caption, LangText(caption));
        SetCaption(row->upper.label, LangText(kUpperCaption));
        SetCaption(row->under.label, LangText(kUnderCaption));
    }
    FillChannelLimits(tables, page.upperFirst);
    FillSettingsAndButtons();
}

// The boxes mirror the logger's channels; one that reports none gets both,
// as one channel always records. Each change runs the box's handling.
void frmStart::FillChannelBoxes(const ChannelPage& page) {
    const Controls& c = C();
    bool x = true;
    bool y = true;
    bool thresholdOn = false;
    if (LoggerArrayPosition_ >= 0) {
        const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_));
        x = r.ChannelSet == 1 || r.ChannelSet == 3;
        y = r.ChannelSet == 2 || r.ChannelSet == 3;
        if (!x && !y)
            x = y = true;
        thresholdOn = r.StatusFlags[0] != 0;
    }
    if (x)
        c.chkAxleX->setCheckState(Qt::Checked);
    if (y)
        c.chkAxleY->setCheckState(Qt::Checked);
    // Its handling enables the rows of the ticked channels.
    if (thresholdOn)
        c.chkStartThresholdSwith61->setCheckState(Qt::Checked);
    if (page.boxesFixed && LoggerArrayPosition_ >= 0) {
        c.chkAxleX->setEnabled(false);
        c.chkAxleY->setEnabled(false);
    }
}

// Takes the tables and writes the four limit texts from them; each text
// runs its change rule.
void frmStart::FillChannelLimits(const start_limits::LimitTables& tables, bool upperFirst) {
    Limits_ = tables;
    const NumberFormat pattern(LimitFormat_);
    const Controls& c = C();
    for (const auto& [row, under] : {std::pair{&c.axleX, size_t{0}}, std::pair{&c.axleY, size_t{2}}}) {
        std::pair<const Controls::Limit*, size_t> order[] = {{&row->under, under}, {&row->upper, under + 1}};
        if (upperFirst)
            std::swap(order[0], order[1]);
        for (const auto& [limit, slot] : order)
            limit->text->setText(pattern(Limits_.Value.at(slot)));
    }
}

} // namespace ui
