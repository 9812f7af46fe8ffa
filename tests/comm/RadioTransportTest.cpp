/*
 * Runs the radio transport against a scripted serial line on a virtual clock and checks which port
 * settings and data terminal ready state go with each frame. A test installs a write handler that
 * plays the loggers, issues one command and then reads back the recorded writes. Settings travel
 * through modGlobal: a search stores the rate each logger answered at, and later commands take it
 * from that logger's record. Handlers and records must therefore be in place before the command is
 * issued.
 */
#include "SerialFixture.h"

#include "comm/RadioComSettings.h"
#include "comm/clsRadio.h"
#include "core/LoggerTable.h"

using namespace comm;

namespace {

const QString kFast = QStringLiteral("115200,n,8,1");
const QString kSlow = QStringLiteral("9600,n,8,1");

struct RadioTransport : SerialFixture {
    clsRadio transport{line};

    // Loggers that hear the search only at their own rate.
    void LoggersAnswerAt(std::vector<std::pair<std::string, QString>> loggers) {
        // The list is captured by copy because the handler runs after this function has returned.
        // Answering only the four-byte frame gives one answer per pair, not two.
        line.OnWrite([loggers](ScriptedLine& l, const ScriptedLine::Write& w) {
            if (w.Bytes.size() != 4) // the second frame of the pair
                return;
            for (const auto& [id, settings] : loggers)
                if (w.Settings == settings)
                    l.Deliver(replies::Identity(id), std::chrono::milliseconds(5));
        });
    }
    // Returns the gaps in milliseconds between the writes of one command. The line never answers,
    // so the command repeats until it gives up. The table is cleared first so that only this
    // record can supply the settings.
    std::vector<int64_t> WriteSpacingAt(const QString& settings, int32_t cmd = Cmd::ReadStatus) {
        ScriptedLine silent(clock);
        clsRadio radio(silent);
        ClearLoggers();
        const int16_t index = AddLogger(QString::fromLatin1(kId));
        modGlobal.Loggers[static_cast<size_t>(index)].RadioSettings = settings;
        radio.Command(QString::fromLatin1(kId), cmd, 22, "");
        std::vector<int64_t> spacing;
        for (std::size_t i = 1; i < silent.Writes().size(); ++i)
            spacing.push_back((silent.Writes()[i].At - silent.Writes()[i - 1].At).count());
        EXPECT_EQ(silent.Writes().front().Settings, settings);
        EXPECT_EQ(silent.Writes().front().Dtr, settings != kFast);
        return spacing;
    }
};

TEST_F(RadioTransport, ALoggersSettingsAndTheDataTerminalReadyLineFollowTheBaudRate) {
    modGlobal.ComSettings.Settings = QStringLiteral("19200,n,8,1");
    const std::pair<const char*, QString> radioSettings[] = {
        {"00001A", kFast}, {"00001B", kSlow}, {"00001C", QString()}, {"00001D", QStringLiteral("fast")}};
    for (const auto& [id, settings] : radioSettings)
        modGlobal.Loggers[static_cast<size_t>(AddLogger(QString::fromLatin1(id)))].RadioSettings = settings;
    struct Case {
        const char* id;
        const char* settings;
        bool dtr;
    };
    // The order of the rows matters: the unknown FFFFFF keeps 115200 only because the 00001A row
    // just before it left the port there.
    const Case cases[] = {
        {"00001A", "115200,n,8,1", false}, {"00001B", "9600,n,8,1", true},
        {"00001C", "19200,n,8,1", true}, // none found for it: the port's own settings
        {"00001D", "19200,n,8,1", true}, // refused by the port: the same
        {"00001A", "115200,n,8,1", false}, {"FFFFFF", "115200,n,8,1", false}, // not in the table: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyRadioComSettings(QString::fromLatin1(c.id)), QString::fromLatin1(c.settings)) << c.id;
        EXPECT_EQ(mscComm().Settings(), QString::fromLatin1(c.settings)) << c.id;
        EXPECT_EQ(mscComm().DTREnable(), c.dtr) << c.id;
    }
    EXPECT_EQ(clock.EventDispatches(), 6); // one tick each
}

TEST_F(RadioTransport, TheSearchAlternatesRateAndDataTerminalReady) {
    modGlobal.CancelFlag = false;
    // No logger answers here, so the search is ended by the cancel flag once 300 ms of virtual
    // time have passed.
    clock.OnProcessEvents([&] { modGlobal.CancelFlag = clock.Elapsed() >= std::chrono::milliseconds(300); });
    transport.Command(QStringLiteral("2"), Cmd::Search, 9, "");
    const auto& writes = line.Writes();
    ASSERT_GE(writes.size(), 8u);
    // Steps over whole pairs; a last write without its partner is left out. Pairs 0 and 4 are
    // fast, 2 and 6 slow.
    for (std::size_t pair = 0; pair + 1 < writes.size(); pair += 2) {
        const bool fast = pair / 2 % 2 == 0; // the port stood at 9600: the first write is fast
        EXPECT_EQ(writes[pair].Settings, fast ? kFast : kSlow) << pair;
        EXPECT_EQ(writes[pair].Dtr, !fast) << pair;
        EXPECT_EQ(Hex(writes[pair].Bytes), "AA55AAA250FE");
        EXPECT_EQ(Hex(writes[pair + 1].Bytes), "00000000");
    }
}

TEST_F(RadioTransport, ASearchFromOtherSettingsStartsAtNineThousandSixHundred) {
    // 19200 is neither of the two search rates, so there is nothing to alternate from.
    mscComm().SetSettings(QStringLiteral("19200,n,8,1"));
    LoggersAnswerAt({{"7A0001", kSlow}});
    transport.Command(QStringLiteral("1"), Cmd::Search, 9, "");
    EXPECT_EQ(line.Writes().front().Settings, kSlow);
}

TEST_F(RadioTransport, FramesGoOutTwiceAsOftenAtTheFastRate) {
    // 6000 / 20 is 300 gaps, thus 301 writes; at the slow rate 150 gaps of 40 ms. ReadValue gives
    // 5000 / 150 = 33 gaps, the last write at 4950 ms.
    EXPECT_EQ(WriteSpacingAt(kFast), std::vector<int64_t>(6000 / 20, 20));
    EXPECT_EQ(WriteSpacingAt(kSlow), std::vector<int64_t>(6000 / 40, 40));
    // Half of 150 falls between polls: the frame still goes out every 150.
    EXPECT_EQ(WriteSpacingAt(kFast, Cmd::ReadValue), std::vector<int64_t>(5000 / 150, 150));
}

TEST_F(RadioTransport, EveryRecordTakesTheSettingsItsOwnLoggerAnsweredAt) {
    LoggersAnswerAt({{"7A0001", kSlow}, {"7A0002", kFast}});
    const std::string found = transport.Command(QStringLiteral("2"), Cmd::Search, 9, "");
    // Two answers of nine bytes each. The rates are kept by ID, as no records exist yet.
    EXPECT_EQ(found.size(), 18u);
    EXPECT_EQ(modGlobal.RadioComSettings[QStringLiteral("7A0001")], kSlow);
    EXPECT_EQ(modGlobal.RadioComSettings[QStringLiteral("7A0002")], kFast);

    // Records made in another order than the answers came.
    AddLogger(QStringLiteral("7B0000"));
    AddLogger(QStringLiteral("7A0002"));
    AddLogger(QStringLiteral("7A0001"));
    // The port starts at the wrong rate for 7A0002, which answers only at the fast one, so Connect
    // succeeds only if it applies the record's settings first.
    mscComm().SetSettings(kSlow);
    line.OnWrite([](ScriptedLine& l, const ScriptedLine::Write& w) {
        if (w.Settings == kFast)
            l.Deliver(replies::Identity("7A0002"));
    });
    EXPECT_EQ(transport.Command(QStringLiteral("7A0002"), Cmd::Connect, 9, "").size(), 7u);
    EXPECT_EQ(transport.CurrentSettings(), kFast);
    EXPECT_FALSE(line.Writes().back().Dtr);

    // Found again at the other rate: the record follows.
    LoggersAnswerAt({{"7A0002", kSlow}});
    transport.Command(QStringLiteral("1"), Cmd::Search, 9, "");
    // Index 1 is 7A0002, the second record added above.
    EXPECT_EQ(modGlobal.Loggers[1].RadioSettings, kSlow);
}

TEST_F(RadioTransport, SettingsAreAppliedAlsoForCommandsItDoesNotCarry) {
    const int16_t index = AddLogger(QString::fromLatin1(kId));
    modGlobal.Loggers[static_cast<size_t>(index)].RadioSettings = kFast;
    // An empty result and no writes show that 186 is not sent, yet the port has already changed.
    EXPECT_EQ(transport.Command(QString::fromLatin1(kId), 186, 7, ""), "");
    EXPECT_EQ(mscComm().Settings(), kFast);
    EXPECT_FALSE(mscComm().DTREnable());
    EXPECT_TRUE(line.Writes().empty());
}

} // namespace
