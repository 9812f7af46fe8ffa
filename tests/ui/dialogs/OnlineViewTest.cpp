// The online view offscreen: one record, a scripted transport front, and
// ticks run directly; what the value label, the memory area and the commands
// show for each reply.
#include "TestSupport.h"
#include "UseLanguage.h"
#include "WidgetApplication.h"
#include "tests/comm/FakeIrDALibrary.h"
#include "tests/logger/FakeLoggers.h"

#include "comm/CommandTable.h"
#include "comm/CommunFactory.h"
#include "comm/clsCommun.h"
#include "comm/clsSockIrDA.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "platform/Twips.h"
#include "ui/dialogs/OnlineLauncher.h"
#include "ui/dialogs/frmOnline.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

const QString kId = u"7A0041"_s;
// The position counts from 1, so 64 bytes lie before the data.
constexpr int16_t kDataStart = 65;

// A status reply whose memory pointer lies Used bytes past the data's start.
std::string Status(uint16_t used) {
    // Status(1000) gives 1064, which is 0x0428: 0x04 goes to byte 14 and 0x28 to byte 15. The
    // largest value used here, 65456, gives 65520 and still fits; above 65471 the sum would wrap.
    const uint16_t pointer = static_cast<uint16_t>(used + kDataStart - 1);
    std::string data(16, '\0');
    data[14] = static_cast<char>(pointer >> 8);
    data[15] = static_cast<char>(pointer & 0xFF);
    return LoggerReplyBytes(kId, comm::ReplyCode::ReadStatus, data);
}

// A payload with zero bytes must be passed as a std::string with its length, since a plain literal
// would end at the first zero.
std::string Live(const std::string& payload) {
    return LoggerReplyBytes(kId, comm::ReplyCode::ReadValue, payload);
}

// Runs frmOnline over record 0 without waiting for its timer. A test prepares the record and the
// scripted replies, calls Open and then Tick, and reads the labels, the list of sent commands and
// the count of list rebuilds. The replies are read when a command is sent, so they can be changed
// between ticks.
class OnlineView : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = u"Morvale"_s;
        testing_support::UseLanguage(false);
    }
    void TearDown() override {
        // The dialog goes first, while the logger table it was opened on still exists; then the
        // globals and the pinned language are reset for the next test.
        dialog.reset();
        modGlobal = GlobalState{};
        LocaleService::Unpin();
    }
    LoggerRecord& AddRecord(float version) {
        const int16_t i = ::AddLogger(kId);
        LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        r.LoggerVersion = version;
        r.Source = RecordSource::SourceSearch;
        r.State = LoggerState::StateFound;
        r.MemorySize = 32;
        r.DataStart = kDataStart;
        r.NumberFormat = u"0.0"_s;
        r.Decimals = 1;
        r.Unit = u"°C"_s;
        // Zeros mean no offset for type 4.1. For the scaled types they are two equal raw points,
        // for which the decoders give no value, so tests that need one set their own calibration.
        r.CalValues.assign(6, 0.0);
        return r;
    }
    LoggerRecord& Record() { return modGlobal.Loggers.at(0); }
    ui::frmOnline& Open(float version) {
        // A record already in use is kept, and version then has no effect. Tests that need special
        // fields call AddRecord first; tests that change the type clear the table first.
        if (modGlobal.Loggers.empty() || Record().Source == RecordSource::SourceFree)
            AddRecord(version);
        dialog = std::make_unique<ui::frmOnline>(0, [this] { ++fills; });
        return *dialog;
    }
    // Runs the timer's handler inside the call, so a test sees the complete result of one tick on
    // return.
    void Tick() { dialog->tmrOnLine_Timer(); }
    template <class T> T& Find(const QString& name) { return *dialog->findChild<T*>(name); }
    QLabel& Value() { return Find<QLabel>(u"lblMeasuring"_s); }
    int Sent(int32_t cmd) const { return static_cast<int>(std::count(commands.begin(), commands.end(), cmd)); }
    // Asks isHidden and not isVisible, because most tests never show the dialog, and children of a
    // window that is not shown count as invisible.
    bool Shown(const QString& name) { return !dialog->findChild<QWidget*>(name)->isHidden(); }

    // The first member, so it is constructed before the dialog and destroyed after it.
    testing_support::ApplicationFirst application;
    testing_support::RecordingMessageBoxes boxes;
    // Each transport front a fake over the record's logger, the commands
    // recorded; a scripted reply ("" for none) answers in place of the logger.
    std::optional<std::string> live;
    // Left without a value, live and status let the fake logger answer by itself, which is not the
    // same as the empty string.
    std::optional<std::string> status = Status(1000);
    // Runs in the middle of an exchange, after the command is recorded and before its reply is
    // returned, so a test can press Close while the view is waiting.
    std::function<void(int32_t cmd)> during;
    std::vector<int32_t> commands;
    // Stands before dialog, so it is in place when a dialog is built and is taken away after the
    // dialog is destroyed.
    comm::ScopedCommunMaker maker{[this] {
        auto fake = std::make_unique<FakeLoggers>();
        sim::SimLoggerSetup logger;
        logger.LoggerID = kId.toStdString();
        // Read at each construction of a front, so it follows the type of the record the test has
        // just added. The fallback covers an empty table.
        logger.TypeCode = modGlobal.Loggers.empty() ? 4.1f : Record().LoggerVersion;
        fake->Add(logger);
        fake->Intercept = [this](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
            commands.push_back(cmd);
            if (during)
                during(cmd);
            if (cmd == comm::Cmd::ReadValue)
                return live;
            if (cmd == comm::Cmd::ReadStatus)
                return status;
            // Other commands go to the fake logger.
            return std::nullopt;
        };
        CommunTransports transports;
        transports.SockIrDA = std::move(fake);
        return std::make_unique<clsCommun>(std::move(transports));
    }};
    int fills = 0;
    std::unique_ptr<ui::frmOnline> dialog;
};

// Type 3.1 is the row where the two line counts differ: it is built with one placeholder line and
// shows two after a tick without a reply.
TEST_F(OnlineView, ThePlaceholderHasTheTypesLinesAtTheBuildAndWithoutAReply) {
    const struct {
        float type;
        int buildLines;
        int tickLines;
        int fontSize;
        int width;
    } cases[] = {{1.5f, 1, 1, 36, 4500}, {3.0f, 1, 1, 36, 4500}, {3.1f, 1, 2, 36, 4500}, {4.1f, 1, 1, 36, 4500},
                 {5.1f, 2, 2, 20, 4500},  {5.3f, 2, 2, 20, 4500}, {6.1f, 2, 2, 20, 4500}, {6.2f, 2, 2, 20, 4500},
                 {8.2f, 1, 1, 36, 6500},  {8.3f, 2, 2, 20, 4500}, {9.1f, 2, 2, 20, 10000}, {9.3f, 2, 2, 20, 4500},
                 {7.7f, 1, 1, 36, 4500}};
    live = "";
    const QString one = u"- - -"_s;
    const QString two = u"- - -\n- - -"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this, Open would keep the record of the previous type.
        modGlobal.Loggers.clear();
        Open(c.type);
        EXPECT_EQ(Value().text(), c.buildLines == 1 ? one : two);
        EXPECT_EQ(Value().font().pointSize(), c.fontSize);
        EXPECT_TRUE(Value().font().bold());
        EXPECT_EQ(dialog->width(), platform::PixelsFromTwips(c.width));
        Tick();
        EXPECT_EQ(Value().text(), c.tickLines == 1 ? one : two);
        EXPECT_EQ(Value().font().pointSize(), c.fontSize);
    }
    // A missing reply is shown by the placeholder alone, with no message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(OnlineView, TheBuildNamesTheLoggerAndItsTypeAndHidesTheMemoryArea) {
    testing_support::UseLanguage(true);
    Open(4.1f);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerID"_s).text(), u"Logger ID: 7A0041"_s);
    EXPECT_EQ(Find<QLabel>(u"lblLoggerType"_s).text(), u"TEMP 0,1 (32 kB)"_s);
    EXPECT_EQ(Find<QPushButton>(u"cmdClose"_s).text(), u"&Abbrechen"_s);
    EXPECT_TRUE(Find<QPushButton>(u"cmdClose"_s).isDefault());
    // The memory area and the status line stay hidden until a tick has found out which of them
    // applies.
    for (const QString& name : {u"lblMemoryLevel"_s, u"lblMemoryValue"_s, u"pgbMemoryLevel"_s, u"lblStatus"_s})
        EXPECT_FALSE(Shown(name)) << name.toStdString();
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(dialog->tmrOnLine().isActive());
    EXPECT_EQ(dialog->tmrOnLine().interval(), 500);
}

// The record's number format and unit apply to some types and not to others: 3.0 puts the unit
// directly after the number, 4.1 puts a space between, and 8.3 shows kA/m although the record says
// cm. The decimal sign follows the language.
TEST_F(OnlineView, ValueTextsInTheTypesPatternsAndUnits) {
    const struct {
        bool german;
        float type;
        QString numberFormat;
        QString unit;
        std::string payload;
        QString text;
    } cases[] = {
        {true, 3.0f, u"0"_s, u"cm"_s, "\x65", u"100cm"_s},
        {true, 5.1f, u"0.00"_s, u""_s, "\x7F\x5F", u"61 %\n42,7 °C"_s},
        {true, 9.1f, u"0.0"_s, u""_s, std::string("\x00\x07\x00\x00\x00\x78", 6),
         u"QRM-Spindel: 1.5056-1\nGesamte Umdrehungen: 7 U\nGesamte Betriebszeit: 2 h"_s},
        {true, 4.1f, u"0.0"_s, u"°C"_s, "\x19\x40", u"25,3 °C"_s},
        {false, 4.1f, u"0.0"_s, u"°C"_s, "\x19\x40", u"25.3 °C"_s},
        {false, 5.2f, u"0.0"_s, u""_s, std::string("\x40\x00\x19\x00", 4), u"- - -\n24.3 °C"_s},
        {false, 8.3f, u"0.0"_s, u"cm"_s, std::string("\x04\x4C", 2), u"1100.0 kA/m\n- - -"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        testing_support::UseLanguage(c.german);
        modGlobal.Loggers.clear();
        LoggerRecord& r = AddRecord(c.type);
        r.NumberFormat = c.numberFormat;
        r.Unit = c.unit;
        // Raw 0 stands for 0 and raw 1 for 1, so a scaled type shows its raw number: 0x044C
        // appears as 1100.0.
        r.CalValues = {0, 0, 1, 1, 0, 0};
        live = Live(c.payload);
        Open(c.type);
        Tick();
        EXPECT_EQ(Value().text(), c.text);
    }
}

TEST_F(OnlineView, ASwitchedOffLoggerShowsItsStatusWithoutAStatusCommand) {
    Open(4.1f);
    // Set after the dialog is built, so the tick has to read the state from the record itself.
    Record().State = LoggerState::StateSwitchedOff;
    live = Live("\x19\x40");
    Tick();
    // The second tick shows that the status command stays away, while the live value is still read
    // each time.
    Tick();
    EXPECT_EQ(Sent(comm::Cmd::ReadValue), 2);
    EXPECT_EQ(Sent(comm::Cmd::ReadStatus), 0);
    EXPECT_EQ(Find<QLabel>(u"lblStatus"_s).text(), u"Logger switched off."_s);
    EXPECT_TRUE(Shown(u"lblStatus"_s));
    EXPECT_FALSE(Shown(u"pgbMemoryLevel"_s));
    EXPECT_EQ(Value().text(), u"25.3 °C"_s);
}

TEST_F(OnlineView, NoUsedMemoryShowsNoMeasuringProgramAndUsedMemoryTheLevel) {
    Open(4.1f);
    Record().State = LoggerState::StateNoProgram;
    // The pointer then stands at 64, one before the data's start, so nothing is used.
    status = Status(0);
    Tick();
    EXPECT_EQ(Find<QLabel>(u"lblStatus"_s).text(), u"No active measuring programm."_s);
    EXPECT_TRUE(Shown(u"lblStatus"_s));
    EXPECT_FALSE(Shown(u"pgbMemoryLevel"_s));
    EXPECT_EQ(Record().State, LoggerState::StateNoProgram);

    status = Status(6572); // a tenth of the memory behind the header
    Tick();
    // Used memory moves the record out of the no-program state, and the status line gives way to
    // the memory area.
    EXPECT_EQ(Record().State, LoggerState::StateFound);
    EXPECT_FALSE(Shown(u"lblStatus"_s));
    for (const QString& name : {u"lblMemoryLevel"_s, u"lblMemoryValue"_s, u"pgbMemoryLevel"_s})
        EXPECT_TRUE(Shown(name)) << name.toStdString();
    EXPECT_EQ(Find<QLabel>(u"lblMemoryValue"_s).text(), u"10.04 %"_s);
    EXPECT_EQ(Find<QProgressBar>(u"pgbMemoryLevel"_s).value(), 10);
    EXPECT_EQ(Find<QProgressBar>(u"pgbMemoryLevel"_s).toolTip(), u"Memory used: 10.04 %"_s);

    // A level within the bar's whole number still shows.
    status = Status(6578);
    Tick();
    // 6578 / 65456 is 10.0495 %, so the text goes from 10.04 to 10.05 while the bar stays at 10.
    // The text must therefore not depend on the bar's value changing.
    EXPECT_EQ(Find<QLabel>(u"lblMemoryValue"_s).text(), u"10.05 %"_s);
}

TEST_F(OnlineView, AFullMemoryOnShowIsNotAskedAgain) {
    Open(4.1f);
    // With 64 bytes before the data, 65456 used bytes are the whole of the 65456 available.
    status = Status(65456);
    Tick();
    ASSERT_EQ(Record().MemoryLevel, 100);
    EXPECT_EQ(Find<QLabel>(u"lblMemoryValue"_s).text(), u"100.00 %"_s);
    // Serves as a marker: a status reply with used memory would set the state back to found, so
    // finding it unchanged confirms that none was handled.
    Record().State = LoggerState::StateNoProgram;
    commands.clear();
    Tick();
    Tick();
    EXPECT_EQ(Sent(comm::Cmd::ReadValue), 2);
    EXPECT_EQ(Sent(comm::Cmd::ReadStatus), 0);
    EXPECT_EQ(Record().State, LoggerState::StateNoProgram);
}

TEST_F(OnlineView, AnEmptyStatusReplyPutsThePlaceholderInAndKeepsTheMemoryArea) {
    Open(4.1f);
    live = Live("\x19\x40");
    Tick();
    status = "";
    // The live value arrives in this tick too, but the missing status reply still replaces it with
    // the placeholder. The level from the first tick stays on show.
    Tick();
    EXPECT_EQ(Value().text(), u"- - -"_s);
    EXPECT_TRUE(Shown(u"pgbMemoryLevel"_s));
}

TEST_F(OnlineView, ACounterThatCannotMeasureSaysSoInElevenPointsFromThenOn) {
    const struct {
        float type;
        QString counts; // 3.1 counts its second value in minutes
    } cases[] = {{9.3f, u"5 Imp\n16 Imp"_s}, {3.1f, u"5 Imp\n0 Imp"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        modGlobal.Loggers.clear();
        LoggerRecord& r = AddRecord(c.type);
        r.CalValues = {1.0};
        r.NumberFormat = u"0"_s;
        r.Unit = u"Imp"_s;
        Open(c.type);
        // The word 0xFFFF in front marks that measuring is not possible; the second field is still
        // filled.
        live = Live(std::string("\xFF\xFF\x00\x00\x00\x10", 6));
        Tick();
        EXPECT_EQ(Value().text(), u" \nMeasurement currently not posssible"_s);
        EXPECT_EQ(Value().font().pointSize(), 11);
        live = Live(std::string("\x00\x05\x00\x00\x00\x10", 6));
        Tick();
        // The count 0x0010 is 16. Type 9.3 multiplies it by the factor 1.0, while 3.1 takes it as
        // seconds, and 16 / 60 is 0 whole minutes.
        EXPECT_EQ(Value().text(), c.counts);
        // The small font set for the message stays after values return.
        EXPECT_EQ(Value().font().pointSize(), 11);
    }
}

// Close itself just raises the cancel flag, and the transport is still held. The next tick sees
// the flag before sending anything, releases the transport, stops the timer, has the list rebuilt
// and lowers the flag.
TEST_F(OnlineView, CloseBetweenTicksEndsTheNextTickBeforeAnyCommand) {
    Open(4.1f);
    Find<QPushButton>(u"cmdClose"_s).click();
    EXPECT_TRUE(modGlobal.CancelFlag);
    EXPECT_TRUE(dialog->HoldsTransport());
    Tick();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(fills, 1);
    EXPECT_FALSE(dialog->HoldsTransport());
    EXPECT_FALSE(modGlobal.CancelFlag);
    EXPECT_FALSE(dialog->tmrOnLine().isActive());
}

TEST_F(OnlineView, CloseWhileTheLiveValueWaitsSendsNoStatusCommand) {
    Open(4.1f);
    // The click arrives while the tick is inside its first exchange, so that same tick must notice
    // the flag, skip the status command and unload.
    during = [this](int32_t cmd) {
        if (cmd == comm::Cmd::ReadValue)
            Find<QPushButton>(u"cmdClose"_s).click();
    };
    live = "";
    Tick();
    EXPECT_EQ(commands, std::vector<int32_t>{comm::Cmd::ReadValue});
    EXPECT_EQ(fills, 1);
    EXPECT_FALSE(dialog->HoldsTransport());
}

TEST_F(OnlineView, CloseCancelsTheInfraredLibraryOnlyUnderType4) {
    auto library = std::make_shared<FakeIrDALibrary>();
    modGlobal.GlobalSockIrDA = std::make_shared<clsSockIrDA>(library);
    for (const int32_t type : {4, 0}) {
        // The fake library records its calls across both rounds, so the list is emptied to count
        // the cancels of one type at a time.
        library->Calls.clear();
        modGlobal.ComSettings.Type = type;
        modGlobal.Loggers.clear();
        Open(4.1f);
        Find<QPushButton>(u"cmdClose"_s).click();
        const auto cancels = std::count_if(library->Calls.begin(), library->Calls.end(),
                                           [](const FakeLibraryCall& call) { return call.Function == "Cancel"; });
        EXPECT_EQ(cancels, type == 4 ? 1 : 0) << type;
    }
}

TEST_F(OnlineView, EnterAndEscapePressCloseAndTheTickUnloads) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        modGlobal.Loggers.clear();
        fills = 0;
        Open(4.1f);
        dialog->show();
        QTest::keyClick(dialog.get(), key);
        EXPECT_TRUE(modGlobal.CancelFlag);
        // A QDialog normally closes at once on Escape. Here the key has to go through the Close
        // button, so the window stays until the next tick unloads it.
        EXPECT_TRUE(dialog->isVisible());
        Tick();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(fills, 1);
    }
}

// Closing the window itself takes another path than the button: with no tick running it unloads at
// once, leaves the cancel flag down and does not have the list rebuilt.
TEST_F(OnlineView, ASystemCloseBetweenTicksUnloadsAtOnceWithoutTheListRebuilt) {
    Open(4.1f);
    dialog->show();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->HoldsTransport());
    EXPECT_FALSE(dialog->tmrOnLine().isActive());
    EXPECT_FALSE(modGlobal.CancelFlag);
    EXPECT_EQ(fills, 0);
}

TEST_F(OnlineView, ASystemCloseDuringATickLetsTheTickEndBeforeTheTransportGoes) {
    Open(4.1f);
    dialog->show();
    bool heldDuringTheExchange = false;
    during = [&](int32_t cmd) {
        if (cmd != comm::Cmd::ReadValue)
            return;
        dialog->close();
        // The exchange that led here is still using the transport, so the close may not release it
        // yet; that has to wait until the tick ends.
        heldDuringTheExchange = dialog->HoldsTransport();
    };
    live = Live("\x19\x40");
    Tick();
    EXPECT_TRUE(heldDuringTheExchange);
    // The pending close also ends the tick early: the live reply arrives, but no status command
    // follows.
    EXPECT_EQ(commands, std::vector<int32_t>{comm::Cmd::ReadValue});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->HoldsTransport());
    EXPECT_FALSE(modGlobal.CancelFlag);
    EXPECT_EQ(fills, 0);
}

// The table is empty here, so index 0 names no record, just as -1 does. In both cases no command
// is sent and the owner gets no view as a child.
TEST_F(OnlineView, AnIndexNamingNoRecordInUseOpensNothing) {
    QWidget owner;
    int opened = 0;
    ui::ShowOnlineView(owner, 0, [&] { ++opened; });
    ui::ShowOnlineView(owner, -1, [&] { ++opened; });
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(owner.findChildren<ui::frmOnline*>().empty());
}

} // namespace
