/*
 * Runs the search action on simulated loggers and checks the records it leaves in the logger
 * table, the reply and the commands sent. A test adds loggers or replaces chosen answers through
 * Intercept, calls Act with a search text, then reads the records by index or ID. Result says
 * whether something was found and Failed whether something went wrong on the way, so both can be
 * true at once. The table lasts from one Act to the next within a test, and several tests depend
 * on that.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "core/ErrorBox.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"

namespace {

// A logger with just enough memory to be identified. The image is 96 zero bytes, longer than the
// highest data start checked here, 81, and the sample interval goes to offsets 9 to 11.
sim::SimLoggerSetup Plain(const char* id, float type) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = id;
    setup.TypeCode = type;
    setup.Image = std::string(0x60, '\0'); // some data after every type's data start
    setup.Image.replace(9, 3, sim::StoredCount(setup.IntervalSeconds)); // the header the status follows
    return setup;
}

struct Search : LoggerFixture {
    // Gives -1 when the table has no such ID, so it also serves to check that a logger was not
    // recorded.
    int16_t IndexOf(const char* id) { return FindLogger(QString::fromLatin1(id), 0, 0); }
    // Keeps the order in which the commands were sent. An empty result means that nothing was sent
    // to this ID.
    std::vector<int32_t> CommandsTo(const char* id) const {
        std::vector<int32_t> cmds;
        for (const auto& call : loggers->Calls)
            if (call.ID == QLatin1String(id))
                cmds.push_back(call.Cmd);
        return cmds;
    }
    // The search answers with these identity records, whatever the loggers are.
    void AnswerSearchWith(std::string records) {
        // The records are captured by copy because the function stays in Intercept after this call
        // returns. A returned string replaces the logger's answer, even when it is empty. nullopt
        // leaves the command to the simulated loggers.
        loggers->Intercept = [records](const QString&, int32_t cmd,
                                       const std::string&) -> std::optional<std::string> {
            if (cmd == comm::Cmd::Search)
                return records;
            return std::nullopt;
        };
    }
};

// Encodes a single identity record, so a test can join several into one search reply. The type is
// the raw byte, not the type code.
std::string Identity(const char* id, uint8_t type, uint8_t state = 0) {
    return comm::IdentityRecord{id, 32, type, 0xFF, state}.Encode();
}

// A byte whose hex digits are both decimal reads as those digits: 0x15 gives 1.5 and 0x43 gives
// 4.3. The others fit their value divided by ten: 0x2A is 42 and gives 4.2, 0xF0 is 240 and gives
// 24.0.
TEST_F(Search, TypeBytesGiveTheTypeCodes) {
    loggers->Add(Plain("7A0015", 1.5f));
    loggers->Add(Plain("7A0042", 4.2f));
    loggers->Add(Plain("7A0091", 9.1f));
    AnswerSearchWith(Identity("7A0015", 0x15) + Identity("7A0043", 0x43) + Identity("7A0042", 0x2A) +
                     Identity("F00001", 0xF0) + Identity("7A0091", 0x91));
    const LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo5"));
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_TRUE(reply.Failed); // the 4.3 logger does not answer its reads
    const std::pair<const char*, float> expected[] = {
        {"7A0015", 1.5f}, {"7A0043", 4.3f}, {"7A0042", 4.2f}, {"F00001", 24.0f}};
    for (const auto& [id, type] : expected)
        EXPECT_EQ(Record(IndexOf(id)).LoggerVersion, type) << id;
    // A 1.5 logger gets this one command and no status or settings reads.
    EXPECT_EQ(CommandsTo("7A0015"), std::vector<int32_t>{comm::Cmd::B6});
    // The search reply named this ID but no such logger was added. The record is still made, with
    // its type, and turns red.
    EXPECT_EQ(Record(IndexOf("7A0043")).StatusColor, LoggerColor::Red);
    EXPECT_EQ(Record(IndexOf("7A0042")).StatusColor, LoggerColor::WindowText);
    // No logger with this ID was added either, yet its record is not red: type 24.0 is accepted
    // from the identity record, with no end marker stored.
    const LoggerRecord& device = Record(IndexOf("F00001"));
    EXPECT_EQ(device.StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(device.NumberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(device.Decimals, 2);
    EXPECT_TRUE(device.EndMarker.empty());
    const LoggerRecord& counter = Record(IndexOf("7A0091"));
    EXPECT_EQ(counter.StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(counter.DataStart, 65);
    EXPECT_EQ(counter.NumberFormat, QStringLiteral("0.0000")); // the new record's own
    EXPECT_EQ(counter.Decimals, 4);
    EXPECT_EQ(counter.ChannelSet, 3);
}

TEST_F(Search, RecordsAreMadeInReplyOrderAndRefreshedByTheNextSearch) {
    for (const char* id : {"7A0003", "7A0001", "7A0002"})
        loggers->Add(Plain(id, 4.0f));
    // A record with the same ID that came from a file. The search must leave it alone and make its
    // own, so the new records take indexes 1 to 3 and the total is four.
    const int16_t fromFile = AddLogger(QStringLiteral("7A0001"));
    Record(fromFile).Source = RecordSource::SourceFile;
    // The lower-case text checks that the prefix is matched without regard to case.
    EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("lgco3")).Result, ReplyResult(true));
    ASSERT_EQ(GetLastLoggerIndex(), 3);
    EXPECT_EQ(Record(1).LoggerID, QStringLiteral("7A0003"));
    EXPECT_EQ(Record(2).LoggerID, QStringLiteral("7A0001"));
    EXPECT_EQ(Record(3).LoggerID, QStringLiteral("7A0002"));
    EXPECT_EQ(Record(fromFile).Source, RecordSource::SourceFile);
    // Set by hand so that a second search that reset the state would be noticed.
    Record(1).State = LoggerState::StateRead;
    Act(LoggerActionCode::Search, QStringLiteral("LgCo3"));
    EXPECT_EQ(GetLastLoggerIndex(), 3);
    EXPECT_EQ(Record(1).State, LoggerState::StateRead); // a record found again keeps its state
}

TEST_F(Search, ASwitchedOffLoggerIsSwitchedOffWhateverItsRecordSaid) {
    sim::SimLoggerSetup setup = Plain("7A0001", 4.0f);
    setup.SwitchedOff = true;
    loggers->Add(setup);
    const int16_t index = AddLogger(QStringLiteral("7A0001"));
    // The search reuses a record only if it came from a search, as the file record in the test
    // above shows. Without this line a second record would be made and this one left as it was.
    Record(index).Source = RecordSource::SourceSearch;
    Record(index).State = LoggerState::StateRead;
    Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    EXPECT_EQ(Record(index).State, LoggerState::StateSwitchedOff);
}

// Of three loggers, the first is recorded, the second is left untouched because its calibration is
// waiting, and the third is never reached. The result is still true.
TEST_F(Search, APendingCalibrationStopsTheScanAtItsRecord) {
    for (const char* id : {"7A0001", "7A0002", "7A0003"})
        loggers->Add(Plain(id, 4.0f));
    const int16_t pending = AddLogger(QStringLiteral("7A0002"));
    Record(pending).Source = RecordSource::SourceSearch;
    Record(pending).Job = LoggerJob::JobCalibrate;
    // Differs from the logger's real type 4.0, so an overwritten record would show.
    Record(pending).LoggerVersion = 5.0f;
    const LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo3"));
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_NE(IndexOf("7A0001"), -1);
    EXPECT_EQ(IndexOf("7A0003"), -1);
    EXPECT_EQ(Record(pending).LoggerVersion, 5.0f);
    EXPECT_TRUE(CommandsTo("7A0002").empty());
}

TEST_F(Search, AFragmentAtTheEndIsNoLogger) {
    loggers->Add(Plain("7A0001", 4.0f));
    // One whole record followed by the first six bytes of another. The text asks for two loggers,
    // but only the whole record may enter the table.
    AnswerSearchWith(Identity("7A0001", 0x40) + Identity("7A0002", 0x40).substr(0, 6));
    EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo2")).Result, ReplyResult(true));
    EXPECT_EQ(GetLastLoggerIndex(), 0);
}

TEST_F(Search, OneLoggerByItsID) {
    loggers->Add(Plain("7A0001", 4.0f));
    loggers->Add(Plain("7A0002", 4.0f));
    EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgID7A0002")).Result, ReplyResult(true));
    EXPECT_EQ(GetLastLoggerIndex(), 0);
    EXPECT_EQ(Record(0).LoggerID, QStringLiteral("7A0002"));

    // An ID that nobody answers is a plain "not found": the result is false without the failure
    // flag, and the record from the search before stays in the table.
    const LoggerReply missing = Act(LoggerActionCode::Search, QStringLiteral("LgID7A0009"));
    EXPECT_EQ(missing.Result, ReplyResult(false));
    EXPECT_FALSE(missing.Failed);
    EXPECT_EQ(GetLastLoggerIndex(), 0);
}

TEST_F(Search, NothingAnsweringOrAnUnknownTextFindsNothing) {
    for (const char* text : {"LgCo2", "Hallo", ""}) {
        const LoggerReply reply = Act(LoggerActionCode::Search, QString::fromLatin1(text));
        EXPECT_EQ(reply.Result, ReplyResult(false)) << text;
        EXPECT_FALSE(reply.Failed);
    }
    EXPECT_EQ(GetLastLoggerIndex(), -1);
    // One call for three texts: LgCo2 is sent and goes unanswered, while the unknown and the empty
    // text are turned down before anything is sent.
    EXPECT_EQ(loggers->Calls.size(), 1u);
}

TEST_F(Search, AFailedStatusOfTypes52And62ShowsFehler) {
    loggers->Add(Plain("7A0052", 5.2f));
    // The empty string stands for a status read without an answer. Returning nullopt here would
    // let the simulated logger reply normally.
    loggers->Intercept = [](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        if (cmd == comm::Cmd::ReadStatus)
            return std::string();
        return std::nullopt;
    };
    const LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    // The logger did answer the search, so it counts as found although its status read failed.
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_TRUE(reply.Failed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("fehler"));
    EXPECT_EQ(boxes.Shown()[0].style, 0);
    EXPECT_EQ(Record(0).StatusColor, LoggerColor::Red);
}

// What a search must store for one type. CalValues is the number of calibration values, not the
// values themselves.
struct Fields {
    float Type;
    int32_t DataStart;
    const char* NumberFormat;
    QString Unit;
    int32_t Decimals;
    std::size_t CalValues;
};

TEST_F(Search, EachTypeGetsItsFieldsAndSettings) {
    const Fields fields[] = {
        {4.1f, 49, "0.0", QStringLiteral("°C"), 1, 2}, {5.0f, 49, "0", QStringLiteral("%"), 0, 2},
        {6.1f, 65, "0.0", QStringLiteral("g"), 1, 5},  {8.0f, 49, "0.00", QStringLiteral("V"), 2, 1},
        {8.1f, 81, "0.0", QStringLiteral("V"), 1, 6},  {8.2f, 81, "0.0", QStringLiteral("V"), 1, 4},
        {8.3f, 81, "0.0", QStringLiteral("V"), 1, 6},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // Counting from 20 keeps the IDs at six characters: 7A0020 for the first type up to 7A0026
        // for the seventh.
        const std::string id = "7A00" + std::to_string(20 + i);
        sim::SimLoggerSetup setup = sim::SettingsLogger(id, fields[i].Type);
        setup.EndMarkerByte = 0xEE;
        loggers->Add(setup);
    }
    const LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo7"));
    EXPECT_FALSE(reply.Failed);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const Fields& f = fields[i];
        SCOPED_TRACE(f.Type);
        // The table starts empty and records follow the reply order, so record i belongs to row i
        // of the table above.
        const LoggerRecord& r = Record(static_cast<int16_t>(i));
        EXPECT_EQ(r.LoggerVersion, f.Type);
        EXPECT_EQ(r.StatusColor, LoggerColor::WindowText);
        EXPECT_EQ(r.State, LoggerState::StateFound);
        EXPECT_EQ(r.DataStart, f.DataStart);
        EXPECT_EQ(r.NumberFormat, QString::fromLatin1(f.NumberFormat));
        EXPECT_EQ(r.Unit, f.Unit);
        EXPECT_EQ(r.Decimals, f.Decimals);
        EXPECT_EQ(r.CalValues.size(), f.CalValues);
        // The single marker byte set above is stored twice in the record.
        EXPECT_EQ(r.EndMarker, "\xEE\xEE");
        EXPECT_EQ(r.Battery, 90);
        EXPECT_EQ(r.Source, RecordSource::SourceSearch);
        EXPECT_EQ(r.ZoomPercent, 80);
        EXPECT_NEAR(r.SampleInterval.Value() * 86400.0, 300, 1e-6);
        // Types 4.1, 8.1 and 8.3 give a name, the others leave it empty. The exact float
        // comparison holds because both sides come from the same literals.
        EXPECT_EQ(r.LoggerName, f.Type == 4.1f || f.Type == 8.1f || f.Type == 8.3f
                                    ? QStringLiteral("Simulated")
                                    : QString());
    }
    EXPECT_EQ(Record(3).CalValues[0], 2.5);
}

TEST_F(Search, TheAdditionalInformationIsReadWhileTheLoggerKeepsOne) {
    modGlobal.ShowAdditionalInfo = true;
    loggers->Add(Plain("7A0001", 4.0f));
    int infoReads = 0;
    uint8_t support = 1;
    // Captures by reference, so a later change to support alters the next reply and infoReads
    // counts across searches. The function must not be called once the test body has ended.
    loggers->Intercept = [&](const QString& id, int32_t cmd,
                             const std::string&) -> std::optional<std::string> {
        if (cmd != comm::Cmd::ReadInfo)
            return std::nullopt;
        ++infoReads;
        // A support byte, the text and nine zero bytes. The zeros must not appear in the stored
        // text.
        return LoggerReplyBytes(id, comm::ReplyCode::ReadInfo,
                                std::string(1, static_cast<char>(support)) + "Halle 2" +
                                    std::string(9, '\0'));
    };
    Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    EXPECT_EQ(Record(0).AdditionalInfo, QString());
    // Support byte 1 means that the logger keeps no information. The text is dropped and the flag
    // cleared, so the next search skips the read and infoReads stays at 1.
    EXPECT_FALSE(Record(0).InfoSupported);
    Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    EXPECT_EQ(infoReads, 1);

    support = 0;
    // The flag has to be raised by hand, since the search no longer asks while it is false. With
    // support byte 0 the text is then taken over.
    Record(0).InfoSupported = true;
    Act(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    EXPECT_EQ(Record(0).AdditionalInfo, QStringLiteral("Halle 2"));
}

TEST_F(Search, AnErrorEndsTheSearchWithWhatItFoundAndTheFailureFlag) {
    LoggerRoutines routines = ProgramRoutines();
    // Replaces the identification of type 6.1 alone, so the first logger passes normally and the
    // error comes at the second.
    routines.Identify[LoggerType::V61] = [](clsLogger&, int16_t) -> bool {
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    };
    // Must follow the change to routines and come before Act, so that the search runs with the
    // replaced step.
    MakeLogger(routines);
    for (const auto& [id, type] :
         {std::pair{"7A0001", 4.0f}, std::pair{"7A0002", 6.1f}, std::pair{"7A0003", 4.0f}})
        loggers->Add(Plain(id, type));
    modGlobal.CancelFlag = true;
    const LoggerReply reply = Act(LoggerActionCode::Search, QStringLiteral("LgCo3"));
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_TRUE(reply.Failed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("39\r\n")));
    EXPECT_EQ(Record(0).StatusColor, LoggerColor::WindowText);
    // Two records: the second was made before its identification threw, and the third logger was
    // never reached.
    EXPECT_EQ(GetLastLoggerIndex(), 1);
    EXPECT_FALSE(modGlobal.CancelFlag); // cleared when the search began
}

} // namespace
