// The free text of the 4.5 logger: its blocks from 0x30, the limit before the
// sample area, and the text read back by the search and by the read-out.

#include "MemoryWriteFixture.h"

#include "core/LoggerTypes.h"
#include "sim/EventPatterns.h"

namespace {

constexpr int32_t kConnect = comm::Cmd::Connect;
constexpr int32_t kWrite = comm::Cmd::WriteData;
const QChar kClosing(0xFF); // how the text dialog closes the text

// Each test starts with one event logger already found. Write puts a text into its record and runs
// the text job, and Blocks gives the data commands that followed.
struct TextWrite : MemoryWriteFixture {
    int16_t index = -1;

    void SetUp() override {
        MemoryWriteFixture::SetUp();
        index = Found(*sim::EventLogger("7A0045", 4.5f, 8));
    }
    LoggerReply Write(const QString& Text) {
        Record(index).ChargeText = Text;
        return Job(index, LoggerJob::JobWriteText, LoggerActionCode::WriteText);
    }
    // The write data commands of the last job.
    Trace Blocks() const {
        // A job opens with a connect that has no parameter; it is checked and dropped so that
        // tests can compare the data blocks alone.
        Trace blocks = Sent();
        EXPECT_FALSE(blocks.empty() || blocks.front() != Trace::value_type(kConnect, ""));
        blocks.erase(blocks.begin());
        return blocks;
    }
};

// A parameter is 16 hex digits for eight bytes and four for the address. At least one FF must
// follow the text, so eight characters fill the block at 0030 and need a second one of FF bytes at
// 0038, while nine characters also take two. The closing character is itself FF in the code page
// and looks like padding.
TEST_F(TextWrite, TheTextGoesInBlocksOfEightClosedByErasedBytes) {
    const struct {
        const char* Name;
        QString Text;
        Trace Blocks;
    } cases[] = {
        {"empty", QString(), {{kWrite, "FFFFFFFFFFFFFFFF0030"}}},
        {"A, B and TAB", QStringLiteral("AB\t"), {{kWrite, "414209FFFFFFFFFF0030"}}},
        {"eight characters", QStringLiteral("ABCDEFGH"),
         {{kWrite, "41424344454647480030"}, {kWrite, "FFFFFFFFFFFFFFFF0038"}}},
        {"nine characters", QStringLiteral("ABCDEFGHI"),
         {{kWrite, "41424344454647480030"}, {kWrite, "49FFFFFFFFFFFFFF0038"}}},
        {"single-byte code page", QStringLiteral("K\u00FChl \u20AC") + kClosing,
         {{kWrite, "4BFC686C2080FFFF0030"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const LoggerReply reply = Write(c.Text);
        EXPECT_FALSE(reply.Failed);
        EXPECT_EQ(Blocks(), c.Blocks);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::WindowText);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
        EXPECT_EQ(Record(index).ChargeText, c.Text);
    }
}

// 975 characters and one FF make 976 bytes, or 122 blocks. The last starts at 0x30 + 121 * 8 =
// 0x03F8 and ends at 0x03FF. One more character would need a block at 0x0400, so the job fails
// after the connect and writes nothing.
TEST_F(TextWrite, TheLongestTextEndsBelowTheSamplesAndALongerOneIsRefused) {
    const QString longest(975, QLatin1Char('x'));
    EXPECT_FALSE(Write(longest).Failed);
    const Trace blocks = Blocks();
    ASSERT_EQ(blocks.size(), 122u);
    EXPECT_EQ(blocks[2].second, "78787878787878780040");
    EXPECT_EQ(blocks[121].second, "78787878787878FF" "03F8"); // the 975th byte and one erased

    const std::string memory = loggers->Logger(0).Memory();
    const LoggerReply refused = Write(longest + QLatin1Char('x'));
    EXPECT_TRUE(refused.Failed);
    EXPECT_EQ(Sent(), (Trace{{kConnect, ""}}));
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
    EXPECT_EQ(loggers->Logger(0).Memory(), memory);
}

TEST_F(TextWrite, ABlockWithoutAnAnswerEndsTheWrite) {
    const QString text = QStringLiteral("Charge 4711\tFrozen p"); // three blocks
    const Trace all = {{kConnect, ""},
                       {kWrite, "43686172676520340030"},
                       {kWrite, "3731310946726F7A0038"},
                       {kWrite, "656E2070FFFFFFFF0040"}};
    // silent counts from one and includes the connect: 1 leaves the connect unanswered, 4 the last
    // block. The trace must end with the unanswered command, so it is neither repeated nor
    // followed by another.
    for (std::size_t silent = 1; silent <= all.size(); ++silent) {
        SCOPED_TRACE(silent);
        ReplyAt(silent);
        const LoggerReply reply = Write(text);
        EXPECT_TRUE(reply.Failed);
        EXPECT_EQ(Sent(), Trace(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(silent)));
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
    }
}

// What the dialog writes is what the next search and the converter of a
// read-out give back; the longest text leaves the samples as they were.
TEST_F(TextWrite, TheSearchAndTheReadOutReadTheTextBack) {
    // Read out before any text is written, to have the samples that later writes must leave
    // unchanged.
    ASSERT_TRUE(ReadOut(index));
    const std::vector<double> samples = Record(index).Series.Values;
    ASSERT_FALSE(samples.empty());

    // 974 characters plus the closing one make the longest accepted text of 975.
    for (const QString& text : {QStringLiteral("Lot 12\tK\u00FChlware \u20AC"), QString(974, QLatin1Char('y'))}) {
        SCOPED_TRACE(text.left(20).toStdString());
        ASSERT_FALSE(Write(text + kClosing).Failed);
        // Cleared so that the text found afterwards must come from the logger's memory and not
        // from the earlier write.
        Record(index).ChargeText.clear();
        ASSERT_TRUE(Search());
        EXPECT_EQ(Record(index).ChargeText, text);

        Record(index).ChargeText.clear();
        ASSERT_TRUE(ReadOut(index));
        EXPECT_EQ(Record(index).ChargeText, text);
        EXPECT_EQ(Record(index).Series.Values, samples);
    }
}

} // namespace
