/*
 * Checks the properties a caller reads and writes by row index, and what they do to the widgets
 * behind them. Writes go through the control's setters; results are read back through the getters
 * and also from the row elements that Element looks up, so a value that is stored but not shown
 * fails. Rows come in two kinds, a single one with a main check box and one with channel boxes,
 * and a property may have no element on one kind. Layout checks rely on the fixture's line height
 * of 195 twips and on 15 twips to the pixel.
 */
#include "LoggerListTestSupport.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QTest>

namespace {

using loggerlist_test::Element;
using loggerlist_test::LoggerListTest;
using Properties = LoggerListTest;
using E = LoggerList::Element;

// Invalid indexes must be harmless in both directions: writes vanish and reads give the type's
// empty value. The final count of 2 shows that none of the writes made a row.
TEST_F(Properties, OnIndexZeroAMissingRowOrAMissingElementDoNothingAndReadEmpty) {
    const int16_t single = list->CreateValue();
    const int16_t channels = list->CreateValue(true, true);
    int clicks = 0;
    QObject::connect(list.get(), &LoggerList::LoggerCheckClick, [&] { ++clicks; });

    struct Target {
        const char* what;
        int16_t index;
    };
    // With two rows present, 9 lies beyond the last index, while 0 and -1 lie below the first,
    // which is 1.
    for (const Target& t : {Target{"index 0", 0}, Target{"index -1", -1}, Target{"no such row", 9}}) {
        SCOPED_TRACE(t.what);
        list->setLoggerName(t.index, QStringLiteral("A"));
        list->setLoggerCheck(t.index, true);
        list->setLoggerColor(t.index, 0xFF);
        list->setValueBackColor(t.index, 0xFF);
        list->setLoggerTimeFrom(t.index, 36951);
        EXPECT_EQ(list->LoggerName(t.index), QString());
        EXPECT_FALSE(list->LoggerCheck(t.index));
        EXPECT_EQ(list->LoggerColor(t.index), 0u);
        EXPECT_EQ(list->ValueBackColor(t.index), 0u);
        EXPECT_EQ(list->LoggerTimeFrom(t.index), 0.0);
    }
    // A row with channels lacks the main box, its swatch and its minimum and maximum.
    list->setLoggerCheck(channels, true);
    // The row exists here but the element does not, so the lookup has to be checked for each
    // element and not just for the row.
    list->setLoggerMinMax(channels, QStringLiteral("1 / 2"));
    EXPECT_FALSE(list->LoggerCheck(channels));
    EXPECT_EQ(list->LoggerMinMax(channels), QString());
    EXPECT_EQ(clicks, 0);
    // Its name goes to the name label.
    list->setLoggerName(channels, QStringLiteral("Kühlraum"));
    EXPECT_EQ(list->LoggerName(channels), QStringLiteral("Kühlraum"));
    EXPECT_EQ(Element(*list, E::lblLogger, channels).Caption(), QStringLiteral("Kühlraum"));
    // The other row's name is still empty, so the write reached its own row alone.
    EXPECT_EQ(list->LoggerName(single), QString());
    EXPECT_EQ(list->ValueCounter(), 2);
}

// Events are raised synchronously: handlers run inside the setter, and a setter called from a
// handler raises its own event before the outer handler goes on. Callers may therefore rely on the
// handler's effects once the setter has returned.
TEST_F(Properties, ACheckRaisesItsClickBeforeTheLetReturnsAndNestsFromAHandler) {
    const int16_t single = list->CreateValue();
    const int16_t channels = list->CreateValue(true, true);
    std::vector<QString> trace;
    QObject::connect(list.get(), &LoggerList::LoggerCheckClick, [&](int16_t index) {
        trace.push_back(QStringLiteral("check %1 begin").arg(index));
        list->setLoggerYCheck(channels, true);
        trace.push_back(QStringLiteral("check %1 end").arg(index));
    });
    QObject::connect(list.get(), &LoggerList::LoggerCheckYClick,
                     [&](int16_t index) { trace.push_back(QStringLiteral("y %1").arg(index)); });

    list->setLoggerCheck(single, true);
    trace.push_back(QStringLiteral("returned"));
    // Setting row 1 enters its handler, which ticks Y on row 2; "y 2" falls between begin and end,
    // and "returned" comes last. A queued signal would put "returned" first.
    EXPECT_EQ(trace, (std::vector<QString>{QStringLiteral("check 1 begin"), QStringLiteral("y 2"),
                                           QStringLiteral("check 1 end"), QStringLiteral("returned")}));
    EXPECT_TRUE(list->LoggerCheck(single));
    EXPECT_TRUE(list->LoggerYCheck(channels));

    // Ticking a box that is ticked already changes nothing and must stay silent, or a handler that
    // sets the same value again would call itself without end.
    trace.clear();
    list->setLoggerCheck(single, true);
    EXPECT_TRUE(trace.empty());

    // The user's click raises the same event.
    int xClicks = 0;
    // Adding the index instead of counting checks two things at once: a sum of 2 means one click,
    // carrying the index of the channel row.
    QObject::connect(list.get(), &LoggerList::LoggerCheckXClick, [&](int16_t index) { xClicks += index; });
    QWidget* box = Element(*list, E::chkX, channels).Widget();
    // The point lies five pixels from the left edge at half height, so it lands on the box's
    // square whatever the caption's width is.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(xClicks, 2);
    EXPECT_TRUE(list->LoggerXCheck(channels));
}

TEST_F(Properties, AGreyBoxReadsTicked) {
    const int16_t n = list->CreateValue();
    // A partly checked box is neither on nor off, but LoggerCheck returns a bool, and this state
    // counts as true. The widget is set directly because the control's setter takes just true or
    // false.
    qobject_cast<QCheckBox*>(Element(*list, E::chkLogger, n).Widget())->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(list->LoggerCheck(n));
}

TEST_F(Properties, ChannelCaptionsAndTheNameWidenTheirBoxes) {
    const int16_t single = list->CreateValue();
    const int16_t channels = list->CreateValue(true, false);
    const QString caption = QStringLiteral("Temperatur [°C]");
    list->setLoggerCaptionX(channels, caption);
    EXPECT_EQ(list->LoggerCaptionX(channels), caption);
    loggerlist_test::ExpectCaptionedBox(Element(*list, E::chkX, channels), list->Font(), caption);
    list->setLoggerName(single, caption);
    // The same caption gives the same width in both kinds of row, so the name box and the channel
    // box must be measured alike.
    EXPECT_EQ(Element(*list, E::chkLogger, single).Width(), Element(*list, E::chkX, channels).Width());
    EXPECT_EQ(list->LoggerName(single), caption);
}

// A text whose measured width is exactly the given one.
QString TextOfWidth(const QFont& font, float width) {
    for (int wide = 0; wide < 12; ++wide)
        for (int narrow = 0; narrow < 16; ++narrow)
            for (int middle = 0; middle < 6; ++middle) {
                const QString text = QString(wide, u'm') + QString(middle, u'x') + QString(narrow, u'i');
                if (platform::MeasureTextTwips(font, text).width == width)
                    return text;
            }
    ADD_FAILURE() << "no text of width " << width;
    return {};
}

TEST_F(Properties, AFromCaptionWiderThanTheToLabelMovesTheTimeColumn) {
    const int16_t n = list->CreateValue();
    const float toWidth = Element(*list, E::lblTo, n).Width();

    // A caption exactly as wide as the To label is the boundary case: it is not wider, so both
    // time labels stay at 100.
    list->setLoggerFrom(n, TextOfWidth(list->Font(), toWidth));
    EXPECT_EQ(Element(*list, E::lblTimeFrom, n).Left(), 100);
    EXPECT_EQ(Element(*list, E::lblTimeTo, n).Left(), 100);

    // Widths come in whole pixels: the next one up is the narrowest that is wider.
    const QString wider = TextOfWidth(list->Font(), toWidth + 15);
    list->setLoggerFrom(n, wider);
    EXPECT_EQ(list->LoggerFrom(n), wider);
    // The column moves to 100, plus the new caption width, plus a gap of 50. Both time labels must
    // move together to stay aligned, though just the From caption changed.
    EXPECT_EQ(Element(*list, E::lblTimeFrom, n).Left(), 100 + toWidth + 15 + 50);
    EXPECT_EQ(Element(*list, E::lblTimeTo, n).Left(), 100 + toWidth + 15 + 50);

    // It never moves left.
    list->setLoggerTo(n, QStringLiteral("i"));
    EXPECT_EQ(Element(*list, E::lblTimeTo, n).Left(), 100 + toWidth + 15 + 50);
}

struct DateCase {
    QLocale locale;
    QTime time;
    QString text;
};

TEST_F(Properties, TimesShowTheLocalesDateAndTimeAndReadBack) {
    const int16_t n = list->CreateValue();
    // Dates are counted in days from 30 December 1899, with the time of day as the fraction. 36951
    // is 1 March 2001, and 12:30 adds 45000000 / 86400000, about 0.5208.
    const double march1st2001 = 36951;
    const std::vector<DateCase> cases{
        {QLocale(QLocale::German, QLocale::Germany), QTime(0, 0), QStringLiteral("01.03.01")},
        {QLocale(QLocale::German, QLocale::Germany), QTime(12, 30), QStringLiteral("01.03.01 12:30:00")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(0, 0), QStringLiteral("3/1/01")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(12, 30), QStringLiteral("3/1/01 12:30:00 PM")},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The default locale is switched between writes on the same row, so the setter must look
        // it up on each call. The fixture's TearDown puts the C locale back.
        QLocale::setDefault(c.locale);
        const double date = march1st2001 + c.time.msecsSinceStartOfDay() / 86400000.0;
        list->setLoggerTimeFrom(n, date);
        list->setLoggerTimeTo(n, date);
        EXPECT_EQ(Element(*list, E::lblTimeFrom, n).Caption(), c.text);
        EXPECT_EQ(Element(*list, E::lblTimeTo, n).Caption(), c.text);
        EXPECT_DOUBLE_EQ(list->LoggerTimeFrom(n), date);
        EXPECT_DOUBLE_EQ(list->LoggerTimeTo(n), date);
    }
    // With no whole days there is just a time to show, so the caption carries no date. The locale
    // is still the American one from the last case, hence "PM".
    list->setLoggerTimeFrom(n, 0.5);
    EXPECT_EQ(Element(*list, E::lblTimeFrom, n).Caption(), QStringLiteral("12:00:00 PM"));
    EXPECT_DOUBLE_EQ(list->LoggerTimeFrom(n), 0.5);
    // A row whose times were never set reads as 0.0, the same as a missing row.
    const int16_t empty = list->CreateValue();
    EXPECT_EQ(list->LoggerTimeFrom(empty), 0.0);
}

TEST_F(Properties, RowBackgroundsSkipTheSwatchesAndChannelTexts) {
    const int16_t n = list->CreateValue(true, true, true);
    // The swatch gets its colour first, so that a row background painted over everything would
    // overwrite it and be noticed.
    list->setLoggerXColor(n, 0x0000FF);
    list->setValueBackColor(n, 0x00FFFF);
    EXPECT_EQ(list->ValueBackColor(n), 0x00FFFFu);
    EXPECT_EQ(Element(*list, E::lblType, n).BackColor(), 0x00FFFFu);
    EXPECT_EQ(Element(*list, E::chkY, n).BackColor(), 0x00FFFFu);
    EXPECT_EQ(list->LoggerXColor(n), 0x0000FFu);
    // The channel's minimum and maximum text and the extra line keep the starting colour; the row
    // colour does not reach them.
    EXPECT_EQ(Element(*list, E::lblMinMaxX, n).BackColor(), 0x8000000Fu);
    EXPECT_EQ(Element(*list, E::lblExtraLine, n).BackColor(), 0x8000000Fu);
}

TEST_F(Properties, AFontSetWithRowsLeavesTheChannelTextsInTheirOldFont) {
    const int16_t before = list->CreateValue(true, false, true);
    const QFont old = list->Font();
    QFont bigger = old;
    // pixelSize gives a usable number because the fixture's font was set in pixels; for a font set
    // in points it would return -1.
    bigger.setPixelSize(old.pixelSize() + 4);
    list->setControlFont(bigger);
    EXPECT_EQ(list->Font(), bigger);
    EXPECT_EQ(Element(*list, E::lblType, before).Widget()->font(), bigger);
    // A new font reaches the standing row's type label but not its channel text or extra line.
    // Rows made afterwards use the new font throughout, so old and new rows can differ.
    EXPECT_EQ(Element(*list, E::lblMinMaxX, before).Widget()->font(), old);
    EXPECT_EQ(Element(*list, E::lblExtraLine, before).Widget()->font(), old);
    const int16_t after = list->CreateValue(true, false, true);
    EXPECT_EQ(Element(*list, E::lblMinMaxX, after).Widget()->font(), bigger);
    // The row height follows from the line height at creation, so the later row is taller while
    // the earlier one keeps its height.
    EXPECT_GT(Element(*list, E::fraValue, after).Height(), Element(*list, E::fraValue, before).Height());
}

// Our font is wider than the one the label width was made for.
TEST_F(Properties, ATextLineTooLongForItsLabelWrapsAndItsRowGrows) {
    const int16_t n = list->CreateValue(false, false, true);
    const RowElement& line = Element(*list, E::lblMinMax, n);
    const RowElement& below = Element(*list, E::lblExtraLine, n);
    const RowElement& frame = Element(*list, E::fraValue, n);
    // Both numbers are copied before the long text is set, because `below` and `frame` refer to
    // the live elements and will report their new places.
    const float belowTop = below.Top();
    const float frameHeight = frame.Height();
    list->setLoggerMinMax(
        n, QStringLiteral("Temperatur: Max 4,2 g / Min -4,2 g   Feuchte: Max 80,5 % / Min 10,5 %"));
    const auto& label = *qobject_cast<const QLabel*>(line.Widget());
    // Measures the wrapped text at the label's own width in a rectangle far taller than needed, so
    // the height is limited by the text alone. The label must then hold that result.
    const QRect needed =
        label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 10000), Qt::TextWordWrap, label.text());
    EXPECT_LE(needed.width(), label.width());
    EXPECT_LE(needed.height(), label.height());
    // 195 is the height of one line, so `grown` is what wrapping added. The element below and the
    // frame must shift by exactly this amount, or the row would overlap itself or cut off its last
    // line.
    const float grown = line.Height() - 195;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(below.Top(), belowTop + grown);
    EXPECT_EQ(frame.Height(), frameHeight + grown);
    // A short text again: the row is as it was.
    list->setLoggerMinMax(n, QStringLiteral("1 / 2"));
    // Growth has to be worked out from the one-line height each time; adding to the last height
    // would leave the row too tall here.
    EXPECT_EQ(line.Height(), 195);
    EXPECT_EQ(below.Top(), belowTop);
    EXPECT_EQ(frame.Height(), frameHeight);
}

} // namespace
