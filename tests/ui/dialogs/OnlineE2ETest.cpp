// The online view end to end: the main window as the program makes it, a
// row's Online button, the real half-second timer, and the logger simulator on
// the infrared medium (through the IrDA library) and on a pseudo-terminal.
#include "tests/irda/IrdaFixture.h"
#include "tests/ui/main/ProgramFixture.h"

#include "controls/loggerlist/LoggerWorks.h"
#include "controls/loggerlist/RowElement.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "platform/Clock.h"
#include "sim/BuiltInLoggers.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "ui/dialogs/OnlineLauncher.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

using namespace Qt::StringLiterals;

// The limit for one opened view, counted from before the button is pressed. It keeps a view that
// never shows the expected state from blocking the test run.
constexpr qint64 kPatienceMs = 30000;
const QString kPlaceholder = u"- - -"_s;

class OnlineE2E : public main_tests::ProgramWindowTest {
protected:
    // As the program makes it, the online view installed as the program does.
    void Open() {
        // The callback counts in fills how often the view asks for the list to be rebuilt; the
        // tests compare that count with the number of views closed.
        OpenWindow([this](ui::frmMain& main) {
            ui::InstallOnlineView(main, main_tests::ServicesOf(main, [this] { ++fills; }));
        });
    }
    void Search(int count) {
        window->findChild<QLineEdit*>(u"txtLoggerCounter"_s)->setText(QString::number(count));
        // Qualified, because the overload with a count hides the base's Search. The count must be
        // in the text field before the search starts.
        ProgramWindowTest::Search();
    }
    // Looks the record up anew on each call, so no reference is kept while the table may change.
    // It throws because a gtest ASSERT cannot be used in a function that returns a value.
    LoggerRecord& Record(const char* id) {
        const int16_t i = FindLogger(QString::fromLatin1(id), 0, 0);
        if (i < 0)
            throw std::runtime_error("not found");
        return modGlobal.Loggers.at(static_cast<size_t>(i));
    }

    // Presses the row's Online button; `seen` looks at the open view every
    // 50 ms until it answers true (or patience ends), then Close is pressed.
    // True when the view closed after `seen` was satisfied.
    bool Online(const char* id, const std::function<bool(QDialog&)>& seen) {
        bool satisfied = false;
        bool pressed = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        // The click on the Online button returns after the view has closed, so the view can be
        // watched only from a timer that fires in the event loop running inside that click.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* view = window->findChild<QDialog*>(u"frmOnline"_s);
            // Pressing Close does not end the view at once, so the poll may fire again before it
            // is gone; pressed keeps it from looking or clicking a second time.
            if (!view || pressed || !view->isVisible())
                return;
            satisfied = seen(*view);
            // When patience runs out, Close is pressed all the same, so the click below can
            // return; satisfied stays false and the result is false.
            if (satisfied || clock.elapsed() > kPatienceMs) {
                pressed = true;
                view->findChild<QPushButton*>(u"cmdClose"_s)->click();
            }
        });
        poll.start(50);
        const RowElement* online = Works().Find(LoggerWorks::cmdOnLine, Record(id).WorksRow);
        if (!online)
            throw std::runtime_error("no Online button");
        static_cast<QPushButton*>(online->Widget())->click();
        poll.stop();
        // The view must also be gone from the window's children, not merely hidden.
        return satisfied && pressed && !window->findChild<QDialog*>(u"frmOnline"_s);
    }
    static QString ValueOf(QDialog& view) { return view.findChild<QLabel*>(u"lblMeasuring"_s)->text(); }
    // Two different values and the bar at the record's level, which the
    // simulator's memory pointer gave.
    bool MovesAndShowsTheLevel(QDialog& view, const sim::SimLogger& logger, const char* id) {
        const QString value = ValueOf(view);
        // The placeholder is left out, or a change from it to the first value would already count
        // as movement.
        if (value != kPlaceholder)
            values.insert(value);
        const auto* bar = view.findChild<QProgressBar*>(u"pgbMemoryLevel"_s);
        const LoggerRecord& r = Record(id);
        // DataStart counts from 1, so DataStart - 1 bytes lie before the data and come off both
        // the used bytes and the total. With DataStart 65, for example, 6572 used bytes are 6572 /
        // 65456 = 10.04 %.
        const double used = static_cast<double>(logger.EndOfData()) - (r.DataStart - 1);
        const double level = used / (65520.0 - (r.DataStart - 1)) * 100;
        // The margin of 0.006 admits a level rounded to two decimals, which is off by at most
        // 0.005. The bar holds the whole number, cut and not rounded.
        return values.size() >= 2 && !bar->isHidden() && std::abs(r.MemoryLevel - level) < 0.006 &&
               bar->value() == static_cast<int>(r.MemoryLevel);
    }

    // Must stand before useClock, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    platform::SystemClock systemClock;
    platform::ScopedClock useClock{systemClock};
    std::set<QString> values;
    int fills = 0;
};

sim::SimLoggerSetup RoomLogger(const char* id) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 300;
    return sim::PatternLogger(id, 4.1f, pattern);
}

TEST_F(OnlineE2E, OverInfraredTheValuesMoveTheLevelShowsAndCloseRebuildsTheList) {
    ScopedTimeScale time{0.1};
    // Declared before the simulator, which works in its folder, so the medium is removed after the
    // simulator has gone.
    ScopedIrMedium medium;
    sim::LoggerSimulator simulator(sim::SimSettings{0, 1, medium.Folder()});
    const sim::SimLogger& room = simulator.AddInfraredLogger(RoomLogger("7A0141"));
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    // Set before the window opens and searches, so the search already runs over infrared.
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
    Open();
    Search(1);
    ASSERT_EQ(GetLastLoggerIndex(), 0);

    EXPECT_TRUE(Online("7A0141", [&](QDialog& view) { return MovesAndShowsTheLevel(view, room, "7A0141"); }));
    EXPECT_GE(values.size(), 2u);
    EXPECT_EQ(fills, 1);
    // Close raises this flag to end the view, and it must be down again afterwards.
    EXPECT_FALSE(modGlobal.CancelFlag);
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();
}

// Opens three views one after another on the same window, so fills runs on from 1 to 3.
TEST_F(OnlineE2E, OnASerialLineTheValuesMoveACounterSaysItCannotMeasureAndAMutedLoggerShowsThePlaceholder) {
    sim::LoggerSimulator simulator;
    const sim::SimLogger& room = simulator.AddLineLogger(RoomLogger("7A0241"));
    sim::SimLogger& counter = simulator.AddLineLogger(sim::BuiltInLogger("7A0293", 9.3f, 32).value());
    // A fatal failure inside the helper ends just the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(StartOnTheLine(simulator));
    Open();
    Search(2);
    ASSERT_EQ(GetLastLoggerIndex(), 1);

    EXPECT_TRUE(Online("7A0241", [&](QDialog& view) { return MovesAndShowsTheLevel(view, room, "7A0241"); }));
    EXPECT_EQ(fills, 1);

    // The first counter word 0xFFFF is what makes the view say it cannot measure. The length is
    // given because of the zero bytes.
    counter.SetLivePayload(std::string("\xFF\xFF\x00\x00\x00\x00", 6));
    EXPECT_TRUE(Online("7A0293", [](QDialog& view) {
        return ValueOf(view) == u" \nMeasurement currently not posssible"_s &&
               view.findChild<QLabel*>(u"lblMeasuring"_s)->font().pointSize() == 11;
    }));

    // Far more than the test can use up, so the logger stays mute to the end. Commands still reach
    // it and are recorded.
    simulator.Faults().LoseNextReplies(1000000);
    // Marks where the first view's commands end, so they are not counted for this one.
    const std::size_t asked = room.Received().size();
    EXPECT_TRUE(Online("7A0241", [&](QDialog& view) {
        int liveCommands = 0;
        const std::vector<sim::ReceivedCommand> received = room.Received();
        for (std::size_t k = asked; k < received.size(); ++k)
            liveCommands += received[k].Name == "CmdReadValue";
        // The placeholder also stands there from the start, so it proves something only after live
        // values have been asked for, here at least twice.
        return liveCommands >= 2 && ValueOf(view) == kPlaceholder;
    }));
    EXPECT_EQ(fills, 3);
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();
}

} // namespace
