/*
 * Drives the classic control as an automation client would: it is created by its ProgID and called
 * through its dispatch interface by member number. Results are judged by what the client can see,
 * namely return values, arguments changed by reference, events, stored properties and the pixels
 * of the window or printed page. The fixture registers, creates and shows the control before each
 * of its tests. The remaining tests check the member table and the rounding helper without
 * creating a control.
 */
#include "ControlFixture.h"
#include "LibraryFixture.h"
#include "PdfPrinter.h"

#include "controls/graph/CVELKGraphCtrl.h"
#include "controls/graph/ClassicTypeLib.h"
#include "controls/graph/RoundDecimals.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/PersistentControl.h"
#include "platform/widgets/PrintSetup.h"

#include <QTest>

namespace {

using graph_test::kClassic;
using graph_test::kPeLor;
using platform::Access;

constexpr int32_t kAddSet = 23;
constexpr int32_t kSetValues = 8;

// The classic control made by its ProgID from its own library, shown.
class Classic : public graph_test::LibraryTest {
protected:
    // The order matters: the ProgID can be created only once it is registered, and the dispatch
    // interface comes from the finished control. Waiting for the window makes sure it can take
    // paint and mouse events.
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(kClassic.Register(), platform::S_Ok);
        control = Create(kClassic.progId);
        ASSERT_TRUE(control);
        dispatch = platform::DispatchOf(control.get());
        ASSERT_TRUE(dispatch);
        control->resize(600, 300);
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    }
    void TearDown() override {
        // The control comes from the library, so it has to go before the base fixture takes that
        // down.
        control.reset();
        LibraryTest::TearDown();
    }

    // The arguments are a copy, so values written back by reference are lost here. Tests that need
    // them call Invoke with a list of their own.
    QVariant Call(int32_t id, QVariantList args) {
        QVariant result;
        EXPECT_EQ(dispatch->Invoke(id, Access::Method, args, &result), platform::S_Ok) << "member " << id;
        return result;
    }
    void Let(int32_t id, const QVariant& value) {
        EXPECT_EQ(dispatch->Invoke(id, Access::Let, {value}), platform::S_Ok) << "property " << id;
    }
    // Points an hour apart, all at the value, from 1 Mar 2024 on.
    void SetValues(const QVariant& id, int count, double value) {
        QList<double> dates, values;
        for (int i = 0; i < count; ++i) {
            dates.append(45352.0 + i / 24.0);
            // Odd points lie one higher, so a value of 5 gives 5, 6, 5, 6 and the curve has some
            // height.
            values.append(value + (i % 2));
        }
        Call(kSetValues, {id, QVariant::fromValue(dates), QVariant::fromValue(values), count, 80, 1});
    }
    // Counts exact matches only, so smoothed edge pixels mixed with the background do not count.
    static int CountOf(const QImage& picture, QRgb colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) == colour;
        return n;
    }

    std::unique_ptr<QWidget> control;
    platform::Dispatch* dispatch = nullptr;
};

TEST(ClassicSurface, EveryMemberResolvesWithTheTypeLibrarysTypes) {
    const QMetaObject& meta = CVELKGraphCtrl::staticMetaObject;
    // Resolving can only fail for members in the table. The fixed count also catches one that was
    // dropped from it.
    ASSERT_EQ(graph::ClassicMembers.size(), 33u);
    graph_test::ExpectEveryMemberResolves(meta, graph::ClassicMembers);
    for (const platform::EventInfo& event : graph::ClassicEvents)
        EXPECT_TRUE(platform::ResolveEvent(meta, event)) << std::string(event.name);
}

TEST_F(Classic, AnswersItsOwnInterfaceAndTakesByReferenceArgumentsAsValues) {
    EXPECT_EQ(dispatch->QueryInterface(kClassic.dispatchId), dispatch);
    EXPECT_FALSE(dispatch->QueryInterface(kPeLor.dispatchId));

    // 255 is pure red, as red is the low byte of an OLE colour. The -1 is how automation clients
    // write true.
    QVariantList byReference{QStringLiteral("Set"), 255, -1, 1};
    QVariant id;
    ASSERT_EQ(dispatch->Invoke(kAddSet, Access::Method, byReference, &id), platform::S_Ok);
    EXPECT_EQ(byReference[1].toInt(), 255);
    SetValues(id, 12, 5);
    const QImage first = control->grab().toImage();
    EXPECT_GT(CountOf(first, qRgb(255, 0, 0)), 20);

    Call(13, {id});
    // The set gets its former id again, and true stands where -1 stood before. The equal picture
    // below shows that both are taken alike.
    const QVariant again = Call(kAddSet, {QStringLiteral("Set"), 255, true, 1});
    EXPECT_EQ(again.toInt(), id.toInt());
    SetValues(again, 12, 5);
    EXPECT_EQ(control->grab().toImage(), first);

    // No index is -7, so the 0 and 11 found afterwards, the first and last of twelve points, must
    // have been written by the call.
    QVariantList indexes{again, -7, -7};
    ASSERT_EQ(dispatch->Invoke(12, Access::Method, indexes), platform::S_Ok);
    EXPECT_EQ(indexes[1].toInt(), 0);
    EXPECT_EQ(indexes[2].toInt(), 11);
}

TEST_F(Classic, MouseEventsFireWithTheirOwnIdsAndNoDoubleClick) {
    std::vector<int32_t> heard;
    ASSERT_NE(
        dispatch->Advise(kClassic.eventsId, [&](int32_t id, int, QVariantList&) { heard.push_back(id); }),
        0u);
    Let(2, -1);  // ServeTips
    Let(3, 150); // ServeTipsDelay
    SetValues(Call(kAddSet, {QStringLiteral("Set"), 255, -1, 1}), 12, 5);
    // A marker's column holds more of its colour than the curve's.
    const QImage picture = control->grab().toImage();
    QPoint marker;
    int tallest = 0;
    for (int x = 0; x < picture.width(); ++x) {
        int n = 0, lastY = 0;
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) == qRgb(255, 0, 0))
                ++n, lastY = y;
        // Keeps the column with the most red so far and its lowest red pixel. Among equals the
        // leftmost wins.
        if (n > tallest)
            tallest = n, marker = QPoint(x, lastY);
    }
    ASSERT_GT(tallest, 2);
    QTest::mouseMove(control.get(), marker);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], 3);
    EXPECT_EQ(heard[1], 2);
    // Event 1 waits for the delay of 150 ms set above, so it must be missing right after the move
    // and come exactly once within the next 400 ms.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), 0);
    QTest::qWait(400);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), 1);

    heard.clear();
    QTest::mouseDClick(control.get(), Qt::LeftButton, {}, marker);
    // -601 is the standard id of the double click event.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), -601), 0);
}

TEST_F(Classic, StoresSixSettingsAfterTheStockPropertiesAndNoPrintDate) {
    Let(7, QStringLiteral("17.12.2026"));
    Let(1, 0);
    platform::PropertyBag bag;
    platform::PropertyExchange saving(bag, platform::PropertyExchange::Direction::Saving);
    platform::PersistentControlOf(control.get())->DoPropExchange(saving);
    // The names are compared in order: the version, four stock properties, then the six settings.
    // The print date set through member 7 must not appear.
    EXPECT_EQ(bag.Names(),
              (QStringList{"_Version", "BackColor", "ForeColor", "Font", "BorderStyle", "FastMode",
                           "ServeTips", "ServeTipsDelay", "HRasterVisible", "VRasterVisible", "AutoUpdate"}));
    EXPECT_EQ(bag.Read(QStringLiteral("FastMode"))->toBool(), false);
}

TEST_F(Classic, AColourChangePaintsNothingUntilTheNextRefresh) {
    const QVariant id = Call(kAddSet, {QStringLiteral("Set"), 255, -1, 1});
    SetValues(id, 12, 5);
    graph_test::PaintCounter paints(control.get());
    // Throws away the paints caused by adding and filling the set, so the next count covers the
    // colour change alone.
    paints.Take();
    Call(25, {id, 0x00FF00});
    // Counted before the grab below, which paints the control itself.
    EXPECT_EQ(paints.Take(), 0);
    // -550 is the standard id of Refresh.
    Call(-550, {});
    EXPECT_GT(CountOf(control->grab().toImage(), qRgb(0, 255, 0)), 20);
}

TEST_F(Classic, APrintedPageKeepsADarkBackColor) {
    graph_test::PdfPrinter pdf;
    platform::SetPrintSetupHandler([&](const platform::PrintSetupRequest&) { return pdf.Make(); });
    // -501 is the standard id of BackColor. The three bytes are equal, so their order does not
    // matter.
    ASSERT_EQ(dispatch->Invoke(-501, Access::Let, {0x303030}), platform::S_Ok);
    SetValues(Call(kAddSet, {QStringLiteral("Set"), 255, -1, 1}), 12, 5);
    Call(22, {-1});
    // The handler refers to the local pdf, so it must be cleared before that goes out of scope.
    platform::SetPrintSetupHandler({});
    const QImage page = pdf.Raster();
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(CountOf(page, qRgb(0x30, 0x30, 0x30)), page.width() * page.height() / 2);
}

TEST_F(Classic, ItsSetsAreItsLibrarysOwn) {
    CVELKVizirOzCtrl hosted;
    hosted.addSet(QStringLiteral("Hosted"), 0, false, 0);
    // Both copies of the module number their sets from 1. A shared list would already hold the
    // hosted set and give 2 here.
    EXPECT_EQ(Call(kAddSet, {QStringLiteral("Classic"), 0, 0, 0}).toInt(), 1);
    ASSERT_EQ(graph::Module().SetList.size(), 1u);
    // Destroying the classic control must clear only its own library's sets and leave the hosted
    // one alone.
    control.reset();
    ASSERT_EQ(graph::Module().SetList.size(), 1u);
    EXPECT_EQ(graph::Module().SetList[0].Caption, QStringLiteral("Hosted"));
}

TEST(ClassicRounding, OnlyTheDigitAfterTheLastKeptDecimalDecides) {
    const struct {
        double x;
        int32_t n;
        double rounded;
    } cases[] = {
        {2.449, 1, 2.4}, {2.45, 1, 2.5}, {-2.45, 1, -2.5},           {0.5, 0, 1},
        {-0.5, 0, -1},   {0.49, 0, 0},   {7000000.44, 1, 7000000.4}, {-12345678.5, 0, -12345679},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(graph::RoundDecimals(c.x, c.n), c.rounded) << c.x << " to " << c.n;
}

} // namespace
