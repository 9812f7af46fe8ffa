/*
 * Exercises the extra three-line row that setTreshold puts at the head of a logger list, on the
 * list object supplied by the shared fixture. The row draws its index from the same pool as
 * ordinary rows, so the tests mix CreateValue, DestroyValue and setTreshold and then read
 * TresholdID and RowOrder. Its lines are addressed as 1 to 3, and what the line members do is read
 * back from the row's elements.
 */
#include "LoggerListTestSupport.h"

namespace {

using loggerlist_test::Element;
using loggerlist_test::LoggerListTest;
using Treshold = LoggerListTest;
using E = LoggerList::Element;

TEST_F(Treshold, TakesTheFirstIndexAndStaysOnTop) {
    list->setAutoUpdate(true);
    list->setTreshold(true);
    EXPECT_EQ(list->TresholdID(), 1);
    EXPECT_EQ(list->RowOrder(), std::vector<int16_t>{1});
    EXPECT_EQ(list->CreateValue(), 2);
    EXPECT_EQ(list->RowOrder(), (std::vector<int16_t>{1, 2}));
    // Three lines: Int(585) + 5 + 280.
    EXPECT_EQ(Element(*list, E::fraValue, 1).Height(), 870);
    EXPECT_EQ(Element(*list, E::fraValue, 2).Top(), 870);
    EXPECT_EQ(list->ValueCounter(), 2);

    EXPECT_EQ(Element(*list, E::chkLogger, 1).Top(), 100);
    EXPECT_EQ(Element(*list, E::lblColorX, 1).Top(), 315);
    EXPECT_EQ(Element(*list, E::chkY, 1).Top(), 520);
    EXPECT_EQ(Element(*list, E::chkY, 1).Left(), 395);
    EXPECT_FALSE(list->Find(E::lblType, 1));
}

TEST_F(Treshold, ReusesAFreedIndexInTheMiddleAndIsBuiltOnce) {
    for (int i = 0; i < 3; ++i)
        list->CreateValue();
    // Leaves 1 and 3 in use, so 2 is the lowest free index, whichever kind of row asks next.
    list->DestroyValue(2);
    list->setTreshold(true);
    list->setTreshold(true);
    EXPECT_EQ(list->TresholdID(), 2);
    EXPECT_EQ(list->RowOrder(), (std::vector<int16_t>{2, 1, 3}));
    EXPECT_EQ(list->ValueCounter(), 3);
    // Not arranged without AutoUpdate.
    EXPECT_EQ(Element(*list, E::fraValue, 2).Top(), -970);

    list->setTreshold(false);
    EXPECT_EQ(list->TresholdID(), -1);
    EXPECT_EQ(list->RowOrder(), (std::vector<int16_t>{1, 3}));
    // Removing the top row gave its index back to the pool, so an ordinary row can take 2 again.
    EXPECT_EQ(list->CreateValue(), 2);
}

TEST_F(Treshold, RaisesOnlyTheLineOfABoxThatChanges) {
    std::vector<int16_t> lines;
    int rowClicks = 0;
    QObject::connect(list.get(), &LoggerList::LoggerTresholdCheckClick, [&](int16_t line) { lines.push_back(line); });
    // The lambda takes no arguments, so Qt drops those of the signals and one counter serves all
    // three.
    for (auto signal : {&LoggerList::LoggerCheckClick, &LoggerList::LoggerCheckXClick, &LoggerList::LoggerCheckYClick})
        QObject::connect(list.get(), signal, [&] { ++rowClicks; });
    list->setTreshold(true);
    EXPECT_TRUE(lines.empty());

    list->setTresholdCheck(3, true);
    // Setting the value the box already has raises no second signal.
    list->setTresholdCheck(3, true);
    EXPECT_EQ(lines, std::vector<int16_t>{3});
    EXPECT_TRUE(list->TresholdCheck(3));
    list->setTresholdCheck(0, true);
    list->setTresholdCheck(4, true);
    EXPECT_EQ(lines, std::vector<int16_t>{3});
    EXPECT_EQ(rowClicks, 0);
}

TEST_F(Treshold, LineMembersReachTheirBoxAndSwatch) {
    // While the row is not built, reads give an empty text or 0 and the colour write has no
    // effect.
    EXPECT_EQ(list->TresholdLineValue(1), QString());
    list->setTresholdColor(1, 0xFF);
    EXPECT_EQ(list->TresholdColor(1), 0u);

    list->setTreshold(true);
    const QString text = QStringLiteral("Max 25,0 °C");
    list->setTresholdLineValue(2, text);
    list->setTresholdLineValue(0, text);
    list->setTresholdLineValue(4, text);
    EXPECT_EQ(list->TresholdLineValue(2), text);
    EXPECT_EQ(list->TresholdLineValue(1), QString());
    loggerlist_test::ExpectCaptionedBox(Element(*list, E::chkX, 1), list->Font(), text);
    EXPECT_EQ(Element(*list, E::chkLogger, 1).Width(), 195);

    list->setTresholdColor(3, 0x0000FF);
    EXPECT_EQ(list->TresholdColor(3), 0x0000FFu);
    EXPECT_TRUE(list->TresholdEnabled(1));
    list->setTresholdEnabled(1, false);
    EXPECT_FALSE(list->TresholdEnabled(1));
    EXPECT_TRUE(Element(*list, E::lblColor, 1).Widget()->isEnabled());

    // Built again, every line starts empty.
    list->setTreshold(false);
    list->setTreshold(true);
    EXPECT_EQ(list->TresholdLineValue(2), QString());
    EXPECT_TRUE(list->TresholdEnabled(1));
}

} // namespace
