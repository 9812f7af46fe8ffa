/*
 * Keeps the chart control's settings and passes curves and tooltips to the module. The settings
 * belong to one instance, but the sets live in Module(), which the instances share. Setters store
 * their value and call Changed, which marks the control modified and, where the picture is
 * affected, asks for a redraw if autoUpdate_ is on. A paint collects the settings through Options,
 * draws the chart into frame_ and copies that image to the widget, so a moving rubber band can
 * reuse it.
 */
#include "CVELKVizirOzCtrl.h"

#include "CVELKVizirOzPropPage.h"
#include "GraphConfiguration.h"
#include "GraphDataSets.h"
#include "GraphModule.h"
#include "LoggerValuesList.h"
#include "TextExportFile.h"

#include "platform/widgets/FontExchange.h"

#include <QPaintEvent>
#include <QPainter>

using namespace graph;

namespace {

// The stored form's version (1.0); older versions load like it.
constexpr int32_t kPropertyVersion = 0x10000;
constexpr short kGermanLanguage = 100;
// The chart's face: Arial on the original's systems, its metric twin here.
const char* const kChartFace = "Liberation Sans";
constexpr double kChartPointSize = 8.25;

QFont DefaultChartFont() {
    QFont font(QString::fromLatin1(kChartFace));
    font.setPointSizeF(kChartPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

CVELKVizirOzCtrl::CVELKVizirOzCtrl(QWidget* parent)
    : QWidget(parent), dispatch_(*this, ThisConfiguration().control) {
    // A new window starts without sets of its own (HasSets clear), yet shows the module's data.
    setFont(DefaultChartFont());
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    setMouseTracking(true);
    tipTimer_.setObjectName(QStringLiteral("TipTimer"));
    followTimer_.setObjectName(QStringLiteral("FollowTimer"));
    for (QTimer* timer : {&tipTimer_, &followTimer_}) {
        // The timers are members and children at once. Members are destroyed before the QWidget
        // base deletes its children, and each timer then leaves the child list, so none is deleted
        // twice.
        timer->setParent(this);
        timer->setSingleShot(true);
    }
    connect(&tipTimer_, &QTimer::timeout, this, &CVELKVizirOzCtrl::OnTipTimer);
    connect(&followTimer_, &QTimer::timeout, this, &CVELKVizirOzCtrl::OnFollowTimer);
}

CVELKVizirOzCtrl::~CVELKVizirOzCtrl() {
    // The lists are the module's: this empties them for every other instance too.
    Module().ReleaseAll();
}

void CVELKVizirOzCtrl::Changed(bool redraw) {
    SetModifiedFlag(true);
    if (redraw)
        RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::RedrawIfAutoUpdate() {
    if (autoUpdate_)
        Invalidate();
}

void CVELKVizirOzCtrl::Invalidate() {
    // Must be cleared, or the next paint would show the old image again with only the rubber band
    // laid over it.
    dragFrameOnly_ = false;
    update();
}

void CVELKVizirOzCtrl::setAutoUpdate(bool value) {
    autoUpdate_ = value;
    // Turning the setting on draws nothing by itself; changes made while it was off appear with
    // the next full paint, for example after Refresh.
    Changed(false);
}

void CVELKVizirOzCtrl::setFastMode(bool value) {
    fastMode_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setHasLoggerValuesTable(bool value) {
    hasLoggerValuesTable_ = value;
    // Hidden, the list keeps its rows: shown again, it needs no refill.
    if (LoggerValuesList* list = Module().ValuesList)
        list->setVisible(value);
    // Ends the lock, so Options no longer passes lockX_ to the drawing.
    tableLocked_ = false;
    Changed(true);
}

void CVELKVizirOzCtrl::setHRasterVisible(bool value) {
    hRasterVisible_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setLanguage(short value) {
    language_ = value;
    Changed(false);
}

void CVELKVizirOzCtrl::setPrintDate(const QString& value) {
    printDate_ = value;
    Changed(false);
}

void CVELKVizirOzCtrl::setServeTips(bool value) {
    serveTips_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setServeTipsDelay(int value) {
    serveTipsDelay_ = value;
    Changed(false);
}

void CVELKVizirOzCtrl::setVRasterVisible(bool value) {
    vRasterVisible_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setBackColor(uint value) {
    backColor_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setForeColor(uint value) {
    foreColor_ = value;
    Changed(true);
}

void CVELKVizirOzCtrl::setBorderStyle(short value) {
    borderStyle_ = value;
    Changed(true);
}

int CVELKVizirOzCtrl::addSet(const QString& Caption, uint Color, bool BigPoints, int AlwaysBigPoints) {
    const int32_t id = AddSetRecord(Module(), Caption, Color, BigPoints, AlwaysBigPoints);
    // No redraw is asked for here; setValues does that through rescanMinMax once the set has its
    // values.
    hasSets_ = true;
    return id;
}

void CVELKVizirOzCtrl::setValues(int setID, const QList<double>& Dates, const QList<double>& Values,
                                 int Count, int setScaleValue, int setRound) {
    // The spans point into the two lists without copying them, which holds because the lists
    // outlive this call.
    setValues(setID, std::span<const double>(Dates.constData(), static_cast<size_t>(Dates.size())),
              std::span<const double>(Values.constData(), static_cast<size_t>(Values.size())), Count,
              setScaleValue, setRound);
}

void CVELKVizirOzCtrl::setValues(int32_t setID, std::span<const double> Dates, std::span<const double> Values,
                                 int32_t Count, int32_t setScaleValue, int32_t setRound) {
    SetValuesOf(Module(), setID, Dates, Values, Count, setScaleValue, setRound);
    rescanMinMax();
}

void CVELKVizirOzCtrl::removeSet(int setID) {
    // The table entry goes first, even when no set record with this ID is found and the method
    // ends at the next check.
    RemoveLoggerFromTable(setID);
    if (!RemoveSetRecord(Module(), setID))
        return;
    rescanMinMax();
    // After the last set is gone, rescanMinMax finds an empty list and asks for no redraw, so the
    // old curve would stay visible without the request made here.
    if (Module().SetList.empty()) {
        hasSets_ = false;
        RedrawIfAutoUpdate();
    }
}

int CVELKVizirOzCtrl::AddToolTip(int setID, int Index, const QString& Text, int Alignment) {
    const int32_t id = AddToolTipRecord(Module(), setID, Index, Text, Alignment);
    RedrawIfAutoUpdate();
    return id;
}

void CVELKVizirOzCtrl::RemoveToolTip(int ID) {
    RemoveToolTipRecord(Module(), ID);
}

void CVELKVizirOzCtrl::rescanMinMax() {
    const bool hadSets = !Module().SetList.empty();
    RescanRanges(Module(), rightAxisUsed_);
    if (hadSets)
        RedrawIfAutoUpdate();
}

bool CVELKVizirOzCtrl::hasTwoChannels(const QString& file) {
    return FileHasTwoChannels(file);
}

// Adds one set per channel of the file, all over the same dates, and returns the ID of the first.
// The result is -1 when the file could not be read or has no channel. The IDs of further channels
// are not returned.
int CVELKVizirOzCtrl::addSetPerFile(const QString& file) {
    // The channels' curve colours: red, and RGB(232, 253, 0).
    constexpr uint kChannelColours[] = {255, 65000};
    constexpr int kMarkerAtEveryPoint = 1;
    constexpr int kScale = 80;
    constexpr int kDecimals = 1;
    const std::optional<TextExport> loaded = ReadTextExport(file, language_);
    if (!loaded)
        return -1;
    int firstID = -1;
    for (size_t c = 0; c < loaded->channels.size(); ++c) {
        const ExportChannel& channel = loaded->channels[c];
        const int id = addSet(channel.caption, kChannelColours[c], true, kMarkerAtEveryPoint);
        // Each channel asks for a redraw through rescanMinMax, but these requests only schedule a
        // paint, and Qt merges them.
        setValues(id, loaded->dates, channel.values, static_cast<int32_t>(loaded->dates.size()), kScale,
                  kDecimals);
        if (c == 0)
            firstID = id;
    }
    return firstID;
}

void CVELKVizirOzCtrl::Refresh() {
    // Unlike Invalidate, this paints before it returns, and it does so even when autoUpdate_ is
    // off.
    repaint();
}

platform::HResult CVELKVizirOzCtrl::DoVerb(int32_t verb) {
    if (verb != platform::OleIVerb_Properties)
        return AutomationControl::DoVerb(verb);
    // A window of its own, as the platform's property frame is.
    auto* page = new CVELKVizirOzPropPage(nullptr, language_);
    // The page has no parent and no pointer to it is kept, so closing it is what frees it.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->show();
    return platform::S_Ok;
}

void CVELKVizirOzCtrl::DoPropExchange(platform::PropertyExchange& px) {
    // CVELKGraphCtrl exchanges this shared part alone. A property added there is stored by both
    // controls, one added below only by this one.
    ExchangeSharedProperties(px);
    px.Exchange(QStringLiteral("HasLoggerValuesTable"), hasLoggerValuesTable_, false);
    px.Exchange(QStringLiteral("Language"), language_, kGermanLanguage);
}

void CVELKVizirOzCtrl::ExchangeSharedProperties(platform::PropertyExchange& px) {
    int32_t version = kPropertyVersion;
    px.Exchange(QStringLiteral("_Version"), version, kPropertyVersion);

    QFont chartFont = font();
    px.ExchangeOleColor(QStringLiteral("BackColor"), backColor_, 0xFFFFFF);
    px.ExchangeOleColor(QStringLiteral("ForeColor"), foreColor_, 0x000000);
    platform::ExchangeFont(px, QStringLiteral("Font"), chartFont, DefaultChartFont());
    px.Exchange(QStringLiteral("BorderStyle"), borderStyle_, short{0});

    px.Exchange(QStringLiteral("FastMode"), fastMode_, true);
    px.Exchange(QStringLiteral("ServeTips"), serveTips_, false);
    int32_t delay = serveTipsDelay_;
    px.Exchange(QStringLiteral("ServeTipsDelay"), delay, 0);
    px.Exchange(QStringLiteral("HRasterVisible"), hRasterVisible_, true);
    px.Exchange(QStringLiteral("VRasterVisible"), vRasterVisible_, true);
    px.Exchange(QStringLiteral("AutoUpdate"), autoUpdate_, true);

    // The font and the delay were exchanged through local copies, so loaded values must be carried
    // back. When saving, the copies already equal the settings, and setFont is not called
    // needlessly.
    if (px.IsLoading()) {
        serveTipsDelay_ = delay;
        setFont(chartFont);
    }
}

// Loading from an empty bag gives each exchanged property the default named in its Exchange call,
// so the defaults are written down only once. DoPropExchange is virtual, so a derived control
// resets just the properties it stores. The print date is not exchanged and keeps its value.
void CVELKVizirOzCtrl::OnResetState() {
    platform::PropertyBag empty;
    platform::PropertyExchange defaults(empty, platform::PropertyExchange::Direction::Loading);
    DoPropExchange(defaults);
}

// Gathers the settings for one drawing. The result holds pointers to this control and to its
// printStrip_, so it must not outlive the control.
ChartOptions CVELKVizirOzCtrl::Options(CurveDetail detail) {
    ChartOptions options;
    options.font = font();
    options.backColor = backColor_;
    options.foreColor = foreColor_;
    options.hRasterVisible = hRasterVisible_;
    options.vRasterVisible = vRasterVisible_;
    options.serveTips = serveTips_;
    options.rightAxisUsed = rightAxisUsed_;
    options.printDate = printDate_;
    options.detail = detail;
    options.table = this;
    if (tableLocked_)
        options.lockX = lockX_;
    options.printStrip = &printStrip_;
    const EngineOptions& engine = ThisConfiguration().options;
    options.pageInBackColor = engine.pageInBackColor;
    // An engine without a rounding function of its own leaves the default of ChartOptions in
    // place.
    if (engine.roundWhole)
        options.roundWhole = engine.roundWhole;
    return options;
}

void CVELKVizirOzCtrl::OnDraw(QPainter& painter, const QRect& bounds, CurveDetail detail) {
    DrawChart(painter, bounds, Options(detail), Module());
}

void CVELKVizirOzCtrl::paintEvent(QPaintEvent*) {
    // Drawn into an image first: the curves then go straight into its pixels.
    // A move of the rubber band only lays its frame over the last drawing.
    if (!dragFrameOnly_ || frame_.size() != size()) {
        // A resize during a drag also leads here: if the widget grows from 400 to 500 pixels in
        // width, the old image no longer fits and the chart is drawn anew despite dragFrameOnly_.
        // The pixels of a new QImage are undefined until OnDraw has run.
        if (frame_.size() != size())
            frame_ = QImage(size(), QImage::Format_RGB32);
        QPainter painter(&frame_);
        OnDraw(painter, frame_.rect());
    }
    // The flag counts for one paint only, so a later paint that no rubber band move announced
    // draws the whole chart.
    dragFrameOnly_ = false;
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
    // The rubber band goes onto the widget and not into frame_; otherwise each move would leave
    // its earlier frames behind in the reused image.
    DrawDragFrame(painter);
}
