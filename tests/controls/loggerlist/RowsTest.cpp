/*
 * Checks how rows are built, numbered, stacked, scrolled and removed. CreateValue builds a row
 * from three switches and parks it above the visible area; arranging then puts the frames under
 * each other in display order, which happens when a row changes with AutoUpdate on, when
 * AutoUpdate is switched on, and on a resize. Index and display position are separate: indexes are
 * reused, while a new row goes to the end. Positions are in twips at 15 to the pixel, and follow
 * from the fixture's line height of 195.
 */
#include "LoggerListTestSupport.h"

#include "platform/Twips.h"

#include <QScrollBar>

#include <cmath>

namespace {

using loggerlist_test::Element;
using loggerlist_test::LoggerListTest;
using Rows = LoggerListTest;
using E = LoggerList::Element;

// One combination of the three switches with its frame height. `tops` names the elements whose
// place is checked and `missing` those that must not exist; elements in neither list are not
// looked at.
struct RowCase {
    bool x, y, extra;
    float height;
    std::vector<std::pair<E, float>> tops;
    std::vector<E> missing;
};

// The numbers follow from the line height of 195. A row begins at 100 and each line takes 195 + 10
// = 205, giving 100, 305, 510 and so on. In a channel row the name line takes 195 + 20, so the
// first channel stands at 315. With both channels the type is at 725, and four lines later the
// first minimum and maximum is at 725 + 4 × 205 = 1545.
TEST_F(Rows, AreBuiltWithTheirElementsAndPlacedFromTheLineHeight) {
    const std::vector<RowCase> cases{
        {false, false, false, 1450,
         {{E::lblColor, 100}, {E::chkLogger, 100}, {E::lblType, 305}, {E::lblFrom, 510}, {E::lblTimeFrom, 510},
          {E::lblTo, 715}, {E::lblTimeTo, 715}, {E::lblPeriode, 920}, {E::lblMinMax, 1125}},
         {E::lblLogger, E::chkX, E::chkY, E::lblMinMaxX, E::lblExtraLine}},
        {false, false, true, 1650, {{E::lblMinMax, 1125}, {E::lblExtraLine, 1330}}, {E::lblLogger}},
        {true, false, false, 1650,
         {{E::lblLogger, 100}, {E::lblColorX, 315}, {E::chkX, 315}, {E::lblType, 520}, {E::lblMinMaxX, 1340}},
         {E::chkLogger, E::lblColor, E::lblMinMax, E::chkY}},
        {false, true, false, 1650,
         {{E::lblColorY, 315}, {E::chkY, 315}, {E::lblType, 520}, {E::lblMinMaxY, 1340}},
         {E::chkLogger, E::chkX, E::lblMinMaxX}},
        {true, true, false, 2040,
         {{E::lblLogger, 100}, {E::chkX, 315}, {E::lblColorY, 520}, {E::chkY, 520}, {E::lblType, 725},
          {E::lblMinMaxX, 1545}, {E::lblMinMaxY, 1750}},
         {E::chkLogger, E::lblColor, E::lblMinMax, E::lblExtraLine}},
        {true, true, true, 2230, {{E::lblMinMaxY, 1750}, {E::lblExtraLine, 1955}}, {E::chkLogger}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "X " << c.x << " Y " << c.y << " extra line " << c.extra);
        // The rows stay in the control, so the six cases get the indexes 1 to 6, which the checks
        // after the loop rely on.
        const int16_t n = list->CreateValue(c.x, c.y, c.extra);
        const RowElement& frame = Element(*list, E::fraValue, n);
        EXPECT_EQ(frame.Height(), c.height);
        EXPECT_EQ(frame.Top(), -c.height - 100); // above the visible area until arranged
        for (const auto& [array, top] : c.tops)
            EXPECT_EQ(Element(*list, array, n).Top(), top) << array;
        for (E array : c.missing)
            EXPECT_FALSE(list->Find(array, n)) << array;
        // Picks the topmost check box the row has. Its left edge is the line height plus 200, so
        // 395, and it starts as a square without caption.
        const RowElement& box = Element(*list, c.x ? E::chkX : c.y ? E::chkY : E::chkLogger, n);
        EXPECT_EQ(box.Left(), 395);
        EXPECT_EQ(box.Width(), 195);
        EXPECT_EQ(box.Value(), 0);
        EXPECT_TRUE(box.Visible());
        EXPECT_TRUE(Element(*list, E::TrennLine, n).Visible());
        EXPECT_TRUE(frame.Visible());
    }
    // A widget's object name is the element's name, an underscore and the row index, which makes
    // it possible to find one from outside.
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("chkLogger_1")), Element(*list, E::chkLogger, 1).Widget());
    EXPECT_EQ(list->ScrollBar().minimum(), 1);
    EXPECT_EQ(list->ScrollBar().maximum(), 6);
}

TEST_F(Rows, FollowTheMeasuredLineHeightOfTheDesignTimeFont) {
    LoggerList fresh;
    const float th = platform::MeasureTextTwips(fresh.Font(), QStringLiteral("Test")).height;
    ASSERT_GT(th, 0);
    const int16_t n = fresh.CreateValue(true, true, false);
    const auto body = static_cast<int>(std::floor(th * 9));
    // With both channels a row has nine lines. The height is nine line heights cut to a whole
    // number, plus that number's last digit, plus 280: for 195 this gives 1755 + 5 + 280 = 2040,
    // as in the table above.
    EXPECT_EQ(Element(fresh, E::fraValue, n).Height(), static_cast<float>(body + body % 10 + 280));
    EXPECT_EQ(Element(fresh, E::chkY, n).Left(), th + 200);
    EXPECT_EQ(Element(fresh, E::lblColorY, n).Top(), 100 + th + 20 + th + 10);
    EXPECT_EQ(Element(fresh, E::lblType, n).Top(), 100 + th + 20 + 2 * (th + 10));
}

TEST_F(Rows, ReuseTheLowestFreeIndexButShowItLast) {
    list->setAutoUpdate(true);
    for (int i = 0; i < 3; ++i)
        list->CreateValue();
    list->DestroyValue(2);
    // The second call hits a row that is gone already and must change neither the order nor the
    // count.
    list->DestroyValue(2);
    EXPECT_EQ(list->RowOrder(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(Element(*list, E::fraValue, 3).Top(), 1450);
    EXPECT_EQ(list->CreateValue(true), 2);
    // The new row takes the free index 2 but stands behind row 3. Its top is 2900, the sum of the
    // two plain rows of 1450 before it; its own height plays no part.
    EXPECT_EQ(list->RowOrder(), (std::vector<int16_t>{1, 3, 2}));
    EXPECT_EQ(Element(*list, E::fraValue, 2).Top(), 2900);
    EXPECT_EQ(list->ValueCounter(), 3);
    list->DestroyValue(0);
    list->DestroyValue(-4);
    EXPECT_EQ(list->ValueCounter(), 3);
}

TEST_F(Rows, StayAboveTheTopWithoutAutoUpdateUntilSetOrResized) {
    const int16_t first = list->CreateValue();
    // A row of 1450 waits at -1450 - 100 = -1550, fully out of sight.
    EXPECT_EQ(Element(*list, E::fraValue, first).Top(), -1550);
    list->setAutoUpdate(true);
    EXPECT_EQ(Element(*list, E::fraValue, first).Top(), 0);

    list->setAutoUpdate(false);
    const int16_t second = list->CreateValue();
    EXPECT_EQ(Element(*list, E::fraValue, second).Top(), -1550);
    // A resize arranges the rows even with AutoUpdate off.
    list->resize(210, 400);
    EXPECT_EQ(Element(*list, E::fraValue, second).Top(), 1450);
    EXPECT_EQ(Element(*list, E::fraValue, second).Width(), 3150);
    // Twips are rounded to whole pixels: 1450 / 15 is 96.67, so top and height both become 97, and
    // 210 pixels make the 3150 twips of width.
    EXPECT_EQ(Element(*list, E::fraValue, second).Widget()->geometry(), QRect(0, 97, 210, 97));
}

TEST_F(Rows, ThatDoNotFitGetTheScrollBarAndLoseItsWidth) {
    list->setAutoUpdate(true);
    for (int i = 0; i < 4; ++i) // 5800 of 6000 twips
        list->CreateValue();
    EXPECT_TRUE(list->ScrollBar().isHidden());
    EXPECT_EQ(Element(*list, E::fraValue, 4).Width(), 3000);
    // The dividing line sits 10 twips above the lower edge of its frame.
    EXPECT_EQ(Element(*list, E::TrennLine, 4).Top(), 1440);
    EXPECT_EQ(Element(*list, E::TrennLine, 4).Width(), 3000);

    // Five rows need 7250 twips, more than the 6000 in view. The bar takes 15 pixels, or 225
    // twips, so frames and dividing lines shrink from 3000 to 2775, including those of rows made
    // earlier.
    list->CreateValue();
    EXPECT_FALSE(list->ScrollBar().isHidden());
    EXPECT_EQ(list->ScrollBar().geometry(), QRect(185, 0, 15, 400));
    for (int16_t n = 1; n <= 5; ++n)
        EXPECT_EQ(Element(*list, E::fraValue, n).Width(), 2775);
    EXPECT_EQ(Element(*list, E::TrennLine, 1).Width(), 2775);
    // 6000 / 1450 - 1 rows in view: Max = 6 frames - 3.
    EXPECT_EQ(list->ScrollBar().maximum(), 3);

    for (int16_t n = 5; n >= 1; --n)
        list->DestroyValue(n);
    EXPECT_TRUE(list->RowOrder().empty());
    EXPECT_TRUE(list->ScrollBar().isHidden());
}

TEST_F(Rows, ScrolledToValueThreeHideTheFirstTwo) {
    list->setAutoUpdate(true);
    for (int i = 0; i < 6; ++i)
        list->CreateValue();
    list->ScrollBar().setValue(3);
    // Rows before the bar's value are hidden and the row at that value moves to the top, so
    // scrolling goes by whole rows and not by pixels.
    EXPECT_FALSE(Element(*list, E::fraValue, 1).Visible());
    EXPECT_FALSE(Element(*list, E::fraValue, 2).Visible());
    EXPECT_TRUE(Element(*list, E::fraValue, 3).Visible());
    EXPECT_EQ(Element(*list, E::fraValue, 3).Top(), 0);
    EXPECT_EQ(Element(*list, E::fraValue, 4).Top(), 1450);

    list->ScrollBar().setValue(1);
    EXPECT_TRUE(Element(*list, E::fraValue, 1).Visible());
    EXPECT_EQ(Element(*list, E::fraValue, 3).Top(), 2900);
}

TEST_F(Rows, NeverReportAClickWhileBuilt) {
    int clicks = 0;
    for (auto signal : {&LoggerList::LoggerCheckClick, &LoggerList::LoggerCheckXClick, &LoggerList::LoggerCheckYClick})
        QObject::connect(list.get(), signal, [&] { ++clicks; });
    // The tick comes first so that index 1 is given up in a ticked state. The new row on the same
    // index must start unticked, and neither removing nor building may add to the single click
    // counted.
    list->setLoggerCheck(list->CreateValue(), true);
    ASSERT_EQ(clicks, 1);
    list->DestroyValue(1);
    EXPECT_EQ(list->CreateValue(true, true, true), 1);
    EXPECT_FALSE(list->LoggerXCheck(1));
    EXPECT_EQ(clicks, 1);
}

} // namespace
