/*
 * Checks how the graph control stores data sets and works out the visible ranges from them, and
 * what adding and removing does to tool tips and separators. The tests call the control's public
 * methods and then read the outcome from Module(), the state that the controls share. The fixture
 * starts each test with a reset module and one control. Its helpers add a set first and fill it
 * afterwards, because setValues addresses a set by the id that addSet returned. Two more tests
 * cover the check of a text file's seventh line and the lookup of texts by language.
 */
#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/GraphDataSets.h"
#include "controls/graph/GraphDateTime.h"
#include "controls/graph/GraphStrings.h"

#include "GraphTestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

using namespace graph;
using graph_test::GraphTest;

namespace {

// Dates count in days, so an hour is 1.0 / 24 and kDay + 2.0 / 24 is two o'clock in the morning of
// 1 March 2024.
const double kDay = OleDateFrom(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));

class DataSets : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        control = std::make_unique<CVELKVizirOzCtrl>();
        // Without automatic updates a change causes no repaint of its own; these tests read the
        // module, not the picture.
        control->setAutoUpdate(false);
    }

    // A set of points an hour apart from kDay on.
    int32_t AddSetWith(const std::vector<double>& values, int32_t scale = 100, int alwaysBigPoints = 0) {
        const int32_t id = control->addSet(QStringLiteral("Logger"), 0xFF, false, alwaysBigPoints);
        SetHourly(id, values, scale);
        return id;
    }

    // Gives an existing set new values, which lets a test replace a series under the same id.
    // Value i lies i / 24 days after kDay, so three values span two hours.
    void SetHourly(int32_t id, const std::vector<double>& values, int32_t scale = 100) {
        std::vector<double> dates;
        for (size_t i = 0; i < values.size(); ++i)
            dates.push_back(kDay + static_cast<double>(i) / 24);
        control->setValues(id, dates, values, static_cast<int32_t>(values.size()), scale, 1);
    }

    // Finds the record by its id and not by its position, since removals leave gaps in the ids.
    // The reference leads into the shared list, so use it before sets are added or removed.
    const SetRecord& Set(int32_t id) const {
        for (const SetRecord& s : Module().SetList)
            if (s.setID == id)
                return s;
        // An unknown id ends the test with an exception, as there is no record a reference could
        // be bound to.
        throw std::logic_error("no such set");
    }

    std::unique_ptr<CVELKVizirOzCtrl> control;
};

// The next id comes from the last set in the list, not from a running counter. With 1, 2, 3
// present, removing 3 leaves 2 as the last and 3 is given out again; removing 2 then leaves 3 as
// the last, so 4 follows and the gap stays open.
TEST_F(DataSets, IdsAreTheLastPlusOne) {
    EXPECT_EQ(control->addSet({}, 0, false, 0), 1);
    EXPECT_EQ(control->addSet({}, 0, false, 0), 2);
    EXPECT_EQ(control->addSet({}, 0, false, 0), 3);
    control->removeSet(3);
    EXPECT_EQ(control->addSet({}, 0, false, 0), 3);
    control->removeSet(2);
    EXPECT_EQ(control->addSet({}, 0, false, 0), 4);
    EXPECT_TRUE(control->HasSets());
}

// The lowest bit stands for AlwaysBigPoints and the next one for RightAxis: 2 is binary 10 and 3
// is 11. The negative case is expected to count by its magnitude, 5 or binary 101, giving true and
// false; in two's complement -5 would have the second bit set as well. BigPoints comes from the
// separate third argument.
TEST_F(DataSets, AddSetTakesItsFlagsFromTheBitsOfAlwaysBigPoints) {
    struct Case {
        int argument;
        bool always, right;
    };
    for (const Case c :
         {Case{-5, true, false}, Case{2, false, true}, Case{3, true, true}, Case{0, false, false}}) {
        const SetRecord& set = Set(control->addSet(QStringLiteral("x"), 0x123456, true, c.argument));
        EXPECT_EQ(set.AlwaysBigPoints, c.always) << c.argument;
        EXPECT_EQ(set.RightAxis, c.right) << c.argument;
        EXPECT_TRUE(set.BigPoints);
        EXPECT_TRUE(set.Visible);
        EXPECT_FALSE(set.HasValues);
        EXPECT_EQ(set.Color, 0x123456u);
        EXPECT_EQ(set.FromIndex, 0);
        EXPECT_EQ(set.ToIndex, 0);
    }
}

TEST_F(DataSets, SetValuesCopiesTheArraysAndClampsTheScale) {
    std::vector<double> dates{kDay, kDay + 1}, values{1, 2};
    const int32_t id = control->addSet({}, 0, false, 0);
    // A scale of 0 is raised to 1, and the 250 given further down is lowered to 100. The rounding
    // of 7 is stored as given and also becomes the decimals of the left axis.
    control->setValues(id, dates, values, 2, 0, 7);
    dates[0] = values[0] = 99; // the caller's arrays stay the caller's
    EXPECT_EQ((*Set(id).Dates)[0], kDay);
    EXPECT_EQ((*Set(id).Values)[0], 1);
    EXPECT_EQ(Set(id).setScaleValue, 1);
    EXPECT_EQ(Set(id).setRound, 7);
    EXPECT_EQ(Module().LeftDecimals, 7);
    control->setValues(id, dates, values, 2, 250, 0);
    EXPECT_EQ(Set(id).setScaleValue, 100);
    EXPECT_TRUE(Set(id).HasValues);
}

// The count decides the stored length, not the arrays: a count of 3 with one value stores 5, 0, 0.
// A negative count is taken as 0, and the set still counts as having values.
TEST_F(DataSets, ACountBeyondTheArraysReadsNoFurther) {
    const std::vector<double> dates{kDay}, values{5};
    const int32_t id = control->addSet({}, 0, false, 0);
    control->setValues(id, dates, values, 3, 100, 0);
    EXPECT_EQ(Set(id).Count, 3);
    EXPECT_EQ(*Set(id).Values, (std::vector<double>{5, 0, 0}));
    control->setValues(id, dates, values, -4, 100, 0);
    EXPECT_EQ(Set(id).Count, 0);
    EXPECT_TRUE(Set(id).HasValues);
}

TEST_F(DataSets, RescanSetsTheValueRangeWithTheScaleMargin) {
    // At a scale of 80 the data fill 80 percent of the axis: the span of 10 becomes 10 / 0.8 =
    // 12.5, and the extra 2.5 is split evenly, giving 8.75 and 21.25. The time axis gets no
    // margin.
    AddSetWith({10, 20}, 80);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, 8.75);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, 21.25);
    EXPECT_DOUBLE_EQ(Module().FullRange.Ymin, 8.75);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmin, kDay);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmax, kDay + 1.0 / 24);

    // The old set has to go first, or its margin would still take part in the range. At a scale of
    // 100 the axis ends exactly at the data.
    control->removeSet(1);
    AddSetWith({10, 20}, 100);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, 10);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, 20);
}

// The range follows the sets' points as they are now: values given again,
// a set taken out, points that are no number.
TEST_F(DataSets, TheRangeFollowsTheSetsAsTheyAreNow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<std::vector<double>> sets; // ids 1, 2, ...
        int32_t changed;                       // this set gets the new values
        std::optional<std::vector<double>> newValues; // none: the set is removed
        double ymin, ymax, xmax;
    };
    // In the first case set 1 shrinks from 0..50 to 12..14, so set 2 alone decides the range of
    // 10..20. In the last case the numbers left are 4, 8 replaced by 6, hence 4..6; the time range
    // still reaches the third hour, although the point there is no number, so such points count in
    // time but not in value.
    const Case cases[] = {
        {"narrower values replace the extremes", {{0, 50, 25}, {10, 20}}, 1, std::vector<double>{12, 14}, 10, 20,
         kDay + 1.0 / 24},
        {"a shorter series pulls the time in", {{5, 6, 7}, {1, 2}}, 1, std::vector<double>{3}, 1, 3, kDay + 1.0 / 24},
        {"wider values push the range out", {{5, 6}, {1, 2}}, 2, std::vector<double>{-4, 9, 0}, -4, 9,
         kDay + 2.0 / 24},
        {"a removed set takes its extremes along", {{0, 100, 0, 0}, {10, 20}}, 1, std::nullopt, 10, 20,
         kDay + 1.0 / 24},
        {"no number counts in no range", {{nan, 4, nan}, {8, nan}}, 2, std::vector<double>{nan, 6, nan, nan}, 4, 6,
         kDay + 3.0 / 24},
    };
    for (const Case& c : cases) {
        control.reset(); // the last control gone empties the shared sets
        control = std::make_unique<CVELKVizirOzCtrl>();
        control->setAutoUpdate(false);
        // The shared list is empty again here, so the sets get the ids 1, 2 and so on that the
        // cases refer to.
        for (const std::vector<double>& values : c.sets)
            AddSetWith(values);
        if (c.newValues)
            SetHourly(c.changed, *c.newValues);
        else
            control->removeSet(c.changed);
        EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, c.ymin) << c.name;
        EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, c.ymax) << c.name;
        EXPECT_DOUBLE_EQ(Module().ViewRange.Xmin, kDay) << c.name;
        EXPECT_DOUBLE_EQ(Module().ViewRange.Xmax, c.xmax) << c.name;
    }
}

// A single point would give both axes a length of zero. The value 5 therefore becomes 4..6, and
// the time gets a day on each side.
TEST_F(DataSets, AFlatRangeIsWidenedByOneAndOneDay) {
    AddSetWith({5});
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, 4);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, 6);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmin, kDay - 1);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmax, kDay + 1);
}

TEST_F(DataSets, ARightAxisSetLeavesTheLeftAxisInverted) {
    // The 2 puts the set on the right axis. No set then narrows the left axis, which keeps the
    // start values of the search with the minimum above the maximum.
    AddSetWith({3, 7, 5}, 100, 2);
    EXPECT_TRUE(control->RightAxisUsed());
    EXPECT_DOUBLE_EQ(Module().ViewRange.Y2min, 3);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Y2max, 7);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, 1000000);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, -1000000);
    // The full range of the right axis keeps its first values.
    EXPECT_DOUBLE_EQ(Module().FullRange.Y2max, 20);
    EXPECT_DOUBLE_EQ(Module().FullRange.Y2min, -21);
}

// A set without values narrows nothing, so the rescan ends with the extremes it starts from: one
// million either way and the years 1000 and 3000.
TEST_F(DataSets, SetsWithoutValuesGiveTheStartValues) {
    control->addSet({}, 0, false, 0);
    control->rescanMinMax();
    const GraphRange expected{-1000000,
                              1000000,
                              -1000000,
                              1000000,
                              OleDateFrom(QDateTime(QDate(1000, 1, 1), QTime(0, 0))),
                              OleDateFrom(QDateTime(QDate(3000, 1, 1), QTime(0, 0)))};
    EXPECT_EQ(Module().ViewRange, expected);
    EXPECT_DOUBLE_EQ(Module().FullRange.Ymax, expected.Ymax);
    EXPECT_DOUBLE_EQ(Module().FullRange.Xmin, expected.Xmin);
}

// With no set left, both value axes go to -10..10, while the time axis and the full range stay as
// the last data left them.
TEST_F(DataSets, RemovingTheLastSetResetsTheValueAxesOnly) {
    AddSetWith({10, 20});
    const GraphRange full = Module().FullRange;
    const double xmin = Module().ViewRange.Xmin;
    control->removeSet(1);
    EXPECT_FALSE(control->HasSets());
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, 10);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymin, -10);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Y2max, 10);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Y2min, -10);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmin, xmin);
    EXPECT_EQ(Module().FullRange, full);
}

TEST_F(DataSets, AThresholdSpansTheTimeRangeOfTheDataAndCountsInTheValueRange) {
    AddSetWith({10, 20, 15});
    const int32_t line = control->addSet({}, 0, false, 0);
    // The flag is written straight into the newest record, and before setValues, so that it is in
    // place when the dates are stored. The given dates 500 days ahead are then replaced by the
    // first and last date of the data.
    Module().SetList.back().IsThreshold = true;
    const std::vector<double> now{kDay + 500, kDay + 500}, value{30, 30};
    control->setValues(line, now, value, 2, 100, 0);
    EXPECT_EQ(*Set(line).Dates, (std::vector<double>{kDay, kDay + 2.0 / 24}));
    EXPECT_DOUBLE_EQ(Module().ViewRange.Ymax, 30);
    EXPECT_DOUBLE_EQ(Module().ViewRange.Xmax, kDay + 2.0 / 24);
}

TEST_F(DataSets, RescanPushesTheViewOnlyWhileTheHistoryHoldsEntries) {
    AddSetWith({10, 20});
    EXPECT_EQ(Module().HistoryTop, -1);
    // HistoryTop is the index of the newest entry and -1 when there is none. This push makes it 0;
    // adding and filling the next set raises it by exactly one, and entry 1 holds the view from
    // before.
    PushZoomSnapshot(Module(), false);
    const GraphRange before = Module().ViewRange;
    AddSetWith({0, 50});
    EXPECT_EQ(Module().HistoryTop, 1);
    EXPECT_DOUBLE_EQ(Module().ZoomHistory[1].Ymax, before.Ymax);
}

TEST_F(DataSets, RemoveSetTakesItsToolTipsAndAllItsSeparators) {
    AddSetWith({1, 2});
    AddSetWith({3, 4});
    control->AddToolTip(1, 0, QStringLiteral("a"), 0);
    control->AddToolTip(2, 0, QStringLiteral("b"), 0);
    // The second number of each entry is the set's id. Removing set 1 takes the first entry and
    // removing 9 takes the third, which leaves the one of set 2.
    Module().SeparatorList = {{1, 1, 1}, {2, 2, 1}, {3, 9, 0}};
    control->removeSet(1);
    ASSERT_EQ(Module().ToolTipList.size(), 1u);
    EXPECT_EQ(Module().ToolTipList[0].setID, 2);
    control->removeSet(9); // no such set: its separators still go
    ASSERT_EQ(Module().SeparatorList.size(), 1u);
    EXPECT_EQ(Module().SeparatorList[0].setID, 2);
}

// No set 7 exists, yet its tool tips are kept. Their ids follow the last entry as those of the
// sets do: after 1 is removed, 2 is the last and 3 comes next. Removing the unknown 42 changes
// nothing, so "y" and "z" remain.
TEST_F(DataSets, ToolTipsNeedNoSetAndAreRemovedFromTheTail) {
    EXPECT_EQ(control->AddToolTip(7, 3, QStringLiteral("x"), 1), 1);
    EXPECT_EQ(control->AddToolTip(7, 4, QStringLiteral("y"), 1), 2);
    control->RemoveToolTip(1);
    EXPECT_EQ(control->AddToolTip(7, 5, QStringLiteral("z"), 1), 3);
    control->RemoveToolTip(42);
    ASSERT_EQ(Module().ToolTipList.size(), 2u);
    EXPECT_EQ(Module().ToolTipList[0].Text, QStringLiteral("y"));
    EXPECT_EQ(Module().ToolTipList[0].Alignment, 1);
}

// The answer is true when a seventh line can be read and is not empty; a single blank is enough,
// and an eighth line does not help. In the long file the 60 characters take two reads of 49 and
// 11, then 2, 3, 4 and 5 take reads three to six, and the seventh read meets the empty line.
TEST_F(DataSets, HasTwoChannelsLooksAtTheSeventhLine) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& text) {
        // The file closes when the lambda returns, so its bytes are on disk before the control
        // opens it. Without the text flag the line ends are written exactly as given.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    EXPECT_FALSE(control->hasTwoChannels(QString()));
    EXPECT_TRUE(control->hasTwoChannels(write("two.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nKanal 2\r\n")));
    EXPECT_TRUE(control->hasTwoChannels(write("blank.txt", "1\n2\n3\n4\n5\n6\n \n")));
    EXPECT_FALSE(control->hasTwoChannels(write("one.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\r\n8\r\n")));
    EXPECT_FALSE(control->hasTwoChannels(write("short.txt", "1\n2\n3\n4\n5\n6\n")));
    // A line beyond 49 characters is read in two parts: the empty line moves up to the seventh read.
    EXPECT_FALSE(control->hasTwoChannels(write("long.txt", QByteArray(60, 'x') + "\n2\n3\n4\n5\n\n7\n")));
    EXPECT_FALSE(control->hasTwoChannels(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST_F(DataSets, EveryInstanceSharesTheSetsAndAnyDestructionEmptiesThem) {
    auto other = std::make_unique<CVELKVizirOzCtrl>();
    AddSetWith({1, 2, 3}, 100, 1);
    control->AddToolTip(1, 1, QStringLiteral("tip"), 0);
    ASSERT_EQ(Module().SetList.size(), 1u);

    // The other instance sees and changes the same sets.
    EXPECT_EQ(other->addSet(QStringLiteral("second"), 0, false, 0), 2);
    control->removeSet(2);
    EXPECT_EQ(Module().SetList.size(), 1u);

    // Tips are switched on before drawing so that the drawing records hot points, which the test
    // needs below.
    other->setServeTips(true);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        // The block ends this painter before another one opens on the same image, as a paint
        // device takes one painter at a time. The pixels are never examined, so the image needs no
        // filling.
        QPainter painter(&image);
        other->OnDraw(painter, image.rect());
    }
    // The optional holds a copy of the first hot point, so its position can still be used once the
    // list has been emptied.
    const std::optional<HotPointRecord> before = Module().HotPointList.All().empty()
                                                     ? std::nullopt
                                                     : std::optional(Module().HotPointList.All().front());
    ASSERT_TRUE(before);

    // Destroying either control empties the shared lists, even though the set was added through
    // the one that remains.
    other.reset();
    EXPECT_TRUE(Module().SetList.empty());
    EXPECT_TRUE(Module().ToolTipList.empty());
    // Nothing of the destroyed sets is left to dangle: the remaining instance draws and searches.
    {
        QPainter painter(&image);
        control->OnDraw(painter, image.rect());
    }
    EXPECT_FALSE(Module().HotPointList.At(before->PixelX, before->PixelY));
    // Removing a set that is already gone does no harm, and numbering starts again at 1.
    control->removeSet(1);
    EXPECT_EQ(control->addSet({}, 0, false, 0), 1);
}

// A text is found by the base of its language plus an offset, the same offset for both languages.
// The last text has offset 11; 12 gives an empty string.
TEST(GraphStrings, GermanAndEnglishTextsByTheLanguageBase) {
    EXPECT_EQ(GraphString(GermanBase + 1), QStringLiteral("Datum"));
    EXPECT_EQ(GraphString(EnglishBase + 1), QStringLiteral("Date"));
    EXPECT_EQ(GraphString(GermanBase + 7), QStringLiteral("Zeitraum:"));
    EXPECT_EQ(GraphString(EnglishBase + 7), QStringLiteral("Timeframe:"));
    EXPECT_EQ(GraphString(GermanBase + 11), QStringLiteral("Temperatur:"));
    EXPECT_EQ(GraphString(EnglishBase + 10), QStringLiteral("Humidity:"));
    EXPECT_EQ(GraphString(GermanBase + 12), QString());
}

} // namespace
