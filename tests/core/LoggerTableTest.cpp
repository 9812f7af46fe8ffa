/*
 * Checks the global logger table: adding, removing and finding records, and the memory level taken
 * from a status reply. Records are addressed by a 16-bit index that must stay valid, so a removal
 * in the middle leaves a free slot that a later add fills, and free slots at the end are cut off.
 * Searches return the first matching index or -1. The tests read and change the records directly
 * through Table().
 */
#include "core/LoggerTable.h"

#include "CoreFixture.h"
#include "TestSupport.h"
#include "platform/ProcessEnd.h"

#include <limits>

namespace {

using LoggerTable = CoreTest;

// Returns the table itself, so tests can change records in place. A reference to a record must not
// be kept across AddLogger, which may grow the vector and move its elements.
std::vector<LoggerRecord>& Table() {
    return modGlobal.Loggers;
}

void AddFive() {
    for (const char* id : {"000001", "000002", "000003", "000004", "000005"})
        AddLogger(QString::fromLatin1(id));
}

TEST_F(LoggerTable, AddOnEmptyTableGivesIndexZeroWithTheDefaults) {
    // A short ID is filled up with zeros to six characters, so 1A becomes 00001A. The seven
    // characters added at the end of this test are not cut.
    EXPECT_EQ(AddLogger(QStringLiteral("1A")), 0);
    ASSERT_EQ(Table().size(), 1u);
    const LoggerRecord& r = Table()[0];
    EXPECT_EQ(r.LoggerID, QStringLiteral("00001A"));
    EXPECT_EQ(r.Source, RecordSource::SourceAllocated);
    EXPECT_EQ(r.State, LoggerState::StateFound);
    EXPECT_EQ(r.StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(r.Battery, 255);
    EXPECT_EQ(r.SetID, -1);
    EXPECT_EQ(r.LegendRow, -1);
    EXPECT_EQ(r.NumberFormat, QStringLiteral("0.0000"));
    EXPECT_EQ(r.Current, -1.0);
    EXPECT_EQ(r.SeriesX.Times.size(), 2u);
    EXPECT_EQ(r.SeriesY.Values.size(), 2u);
    EXPECT_TRUE(r.InfoSupported);

    EXPECT_EQ(Table()[AddLogger(QStringLiteral("ABCDEF1"))].LoggerID, QStringLiteral("ABCDEF1"));
}

TEST_F(LoggerTable, CurveColoursFollowTheIndexModuloSix) {
    for (int i = 0; i < 7; ++i)
        AddLogger(QString::number(i));
    const LoggerRecord& r1 = Table()[1];
    EXPECT_EQ(r1.CurveColor, LoggerColor::Blue);
    EXPECT_EQ(r1.CurveColorX, LoggerColor::Green);
    EXPECT_EQ(r1.CurveColorY, LoggerColor::Blue);
    const LoggerRecord& r5 = Table()[5];
    EXPECT_EQ(r5.CurveColor, LoggerColor::Green);
    EXPECT_EQ(r5.CurveColorX, LoggerColor::Black);
    EXPECT_EQ(r5.CurveColorY, LoggerColor::Red);
    // Index 6 starts the colours again: 6 modulo 6 is 0.
    EXPECT_EQ(Table()[6].CurveColor, LoggerColor::Red);
}

TEST_F(LoggerTable, RemovingInTheMiddleFreesTheSlotForReuseAndRemovingTheLastCutsIt) {
    AddFive();
    Table()[2].State = LoggerState::StateRead;
    Table()[2].Unit = QStringLiteral("°C");
    RemoveLogger(2);
    ASSERT_EQ(Table().size(), 5u);
    EXPECT_EQ(Table()[2].Source, RecordSource::SourceFree);
    EXPECT_EQ(Table()[2].State, LoggerState::StateFound);
    EXPECT_EQ(Table()[2].LoggerID, QString());
    EXPECT_EQ(Table()[2].Unit, QStringLiteral("°C")); // no reset value: kept until the next owner sets it

    RemoveLogger(4);
    // Slot 2 is free as well but stays, because the used record 3 lies behind it.
    EXPECT_EQ(Table().size(), 4u);
    EXPECT_EQ(GetLastLoggerIndex(), 3);

    // The free slot in the middle is taken before the table grows, so the index is 2 and not 4.
    EXPECT_EQ(AddLogger(QStringLiteral("000099")), 2);
    EXPECT_EQ(Table()[2].LoggerID, QStringLiteral("000099"));
}

TEST_F(LoggerTable, TrailingFreeRecordsAreTrimmedUntilTheTableIsEmpty) {
    AddLogger(QStringLiteral("1"));
    AddLogger(QStringLiteral("2"));
    AddLogger(QStringLiteral("3"));
    RemoveLogger(0);
    RemoveLogger(1);
    // Slots 0 and 1 are already free, so removing the last used record lets the trimming run down
    // to an empty table.
    RemoveLogger(2);
    EXPECT_EQ(GetLastLoggerIndex(), -1);
    EXPECT_TRUE(Table().empty());
    EXPECT_EQ(FindLogger(QString(), -1, 1), -1);
    EXPECT_EQ(AddLogger(QStringLiteral("4")), 0);
}

TEST_F(LoggerTable, HoldsMoreThanAHundredAndOneRecords) {
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(AddLogger(QString::number(i, 16)), i);
    EXPECT_EQ(GetLastLoggerIndex(), 149);
}

TEST_F(LoggerTable, TheLargestTableIsSearchedAndRefusesAnotherRecord) {
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingProcessEnd end;
    Table().resize(std::numeric_limits<int16_t>::max()); // indexes 0 to 32766, all in use
    // The records are marked as used because a free one would be reused, and the add would then
    // not be refused.
    for (LoggerRecord& r : Table())
        r.Source = RecordSource::SourceFile;
    EXPECT_EQ(FindLogger(QStringLiteral("/no/such.mv2"), 0, static_cast<int32_t>(FindMode::ByDataFile)), -1);
    // One more record would make the count 32768, which a signed 16-bit number cannot hold.
    EXPECT_THROW(AddLogger(QStringLiteral("ABCDEF")), platform::ProcessEnded);
    EXPECT_TRUE(end.ExitCode().has_value());
}

TEST_F(LoggerTable, RemovingNothingFromAnEmptyTableChangesNothing) {
    // The index -1 is what GetLastLoggerIndex returns for an empty table, so it has to be accepted
    // here.
    RemoveLogger(-1);
    EXPECT_TRUE(Table().empty());
}

TEST_F(LoggerTable, FindModes) {
    AddFive();
    // The same numbers are put into different fields of different records, so a mode that looks at
    // the wrong field returns a wrong index.
    Table()[1].SetIDX = 7;
    Table()[3].SetID = 7;
    Table()[2].LegendRow = 4;
    Table()[3].WorksRow = 4;
    Table()[4].TableRow = 4;
    Table()[0].SetIDY = 9;
    Table()[4].DataFile = QStringLiteral("/data/a.mv2");
    Table()[2].SetIDY = 40000; // set ids are 32-bit

    // Modes 0 and 8 compare the key, modes 1 to 7 the number. Mode 7 accepts SetIDX or SetIDY, so
    // 7 gives index 1 and 9 gives index 0. Mode 9 is unknown and gives -1. The number 40000 -
    // 65536 is what 40000 would become in 16 bits; finding nothing shows that set ids are not
    // shortened.
    struct Case {
        const char* key;
        int32_t num;
        int32_t mode;
        int16_t expected;
    } cases[] = {
        {"000003", 0, 0, 2},
        {"00000a", 0, 0, -1},
        {"", 4, 1, 2},
        {"", 4, 2, 3},
        {"", 4, 3, 4},
        {"", 7, 4, 3},
        {"", 7, 5, 1},
        {"", 9, 6, 0},
        {"", 7, 7, 1},
        {"", 9, 7, 0},
        {"/data/a.mv2", 0, 8, 4},
        {"/data/A.mv2", 0, 8, -1},
        {"000003", 7, 9, -1},
        {"", 8, 4, -1},
        {"", 40000, 6, 2},
        {"", 40000, 7, 2},
        {"", 40000 - 65536, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLogger(QString::fromUtf8(c.key), c.num, c.mode), c.expected)
            << "key " << c.key << " num " << c.num << " mode " << c.mode;
}

TEST_F(LoggerTable, RadioSettingsAreTakenByTheRecordsOwnID) {
    modGlobal.RadioComSettings[QStringLiteral("00001A")] = QStringLiteral("115200,n,8,1");
    AddLogger(QStringLiteral("000002"));
    // The settings are stored under the padded ID, so 1A has to become 00001A before they are
    // looked up.
    const int16_t found = AddLogger(QStringLiteral("1A"));
    EXPECT_EQ(Table()[found].RadioSettings, QStringLiteral("115200,n,8,1"));
    EXPECT_EQ(Table()[0].RadioSettings, QString());
}

// The used bytes are the pointer less dataStart - 1: 0x7FD0 is 32720, and less 48 that leaves
// 32672. The level is their share of 65520 less the same 48, so 32672 / 65472 gives 49.90 percent.
// The red part grows with the level, 127 of 255 here, and green is the rest. A pointer below the
// data start counts as full.
struct MemoryCase {
    int32_t dataStart;
    uint16_t pointer;
    int32_t used;
    double level;
    int red;
};

class MemoryLevel : public CoreTest, public ::testing::WithParamInterface<MemoryCase> {};

std::string StatusReply(uint16_t pointer, size_t length = 20) {
    std::string reply(length, '\0');
    // The high byte comes first: 0x7FD0 puts 0x7F at index 18 and 0xD0 at index 19.
    reply[18] = static_cast<char>(pointer >> 8);
    reply[19] = static_cast<char>(pointer & 0xFF);
    return reply;
}

TEST_P(MemoryLevel, FromThePointerOfTheStatusReply) {
    const MemoryCase& c = GetParam();
    const int16_t i = AddLogger(QStringLiteral("1"));
    Table()[i].DataStart = c.dataStart;
    SetMemoryLevel(i, StatusReply(c.pointer));
    const LoggerRecord& r = Table()[i];
    EXPECT_EQ(r.MemoryUsed, c.used);
    EXPECT_DOUBLE_EQ(r.MemoryLevel, c.level);
    EXPECT_TRUE(r.MemoryLevelValid);
    EXPECT_EQ(r.MemoryLevelColor, LoggerColor::Rgb(c.red, 255 - c.red, 0));
}

// The pointer names each case, so it must differ between cases; GoogleTest does not accept
// duplicate names.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryLevel,
                         ::testing::Values(MemoryCase{49, 0x7FD0, 32672, 49.90, 127}, // 32672 / 65472
                                           MemoryCase{49, 48, 0, 0.0, 0},             // at the data start
                                           MemoryCase{49, 10, -38, 100.0, 255},       // below the data start
                                           MemoryCase{1, 65520, 65520, 100.0, 255}),
                         [](const auto& info) { return "Pointer" + std::to_string(info.param.pointer); });

TEST_F(LoggerTable, AShortStatusReplyLeavesTheMemoryFiguresUnchanged) {
    const int16_t i = AddLogger(QStringLiteral("1"));
    Table()[i].DataStart = 49;
    SetMemoryLevel(i, StatusReply(0x7FD0, 19));
    EXPECT_FALSE(Table()[i].MemoryLevelValid);
    EXPECT_EQ(Table()[i].MemoryUsed, 0);
    EXPECT_EQ(Table()[i].MemoryLevel, 0.0);
}

} // namespace
