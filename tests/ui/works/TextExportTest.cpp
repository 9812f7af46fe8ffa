/*
 * Exports logger records as text and checks the files, the boxes shown and what is left in the
 * folder. A test fills a record in the global logger table, sets the period if the default does
 * not fit, and calls Export; the file is then compared whole with a golden file or reduced by
 * RowTimes to the times of its rows. Progress and Cancel are reached through a handler on the
 * fixture's clock, called at the event passes of the running export. Such a handler refers to
 * locals of its test, so it is removed once the export returns.
 */
#include "ExportFixture.h"

#include "TestSupport.h"

#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace works_tests {
namespace {

using namespace LoggerType;

const QString kAscii = QStringLiteral("ASCII");
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

std::string Golden(const char* name) {
    QFile file(QStringLiteral(MORVALE_EXPORT_GOLDEN_DIR "/") + QLatin1String(name));
    // A golden file that cannot be opened is reported by name, and the empty string then returned
    // makes the comparison fail too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// One sample at 10:00 with its values, and the extremes as the converters leave them.
void OneSample(LoggerRecord& r, std::vector<double> values, std::vector<double> lowest,
               std::vector<double> highest) {
    r.SampleCount = 1;
    r.Series.Times = {At(0)};
    r.Series.Values = std::move(values);
    r.SeriesX.Values = std::move(lowest);
    r.SeriesY.Values = std::move(highest);
}

// Samples a second apart from 10:00:00, their values counting up from 20.
void SecondSamples(LoggerRecord& r, int count) {
    // Appends, so the record must come with an empty series. The seconds run on past 59: sample
    // 199 is at 10:03:19.
    for (int k = 0; k < count; ++k) {
        r.Series.Times.push_back(At(0, k));
        r.Series.Values.push_back(20.0 + k);
    }
    r.SampleCount = count;
    r.SeriesX.Values = {20.0};
    // The values rise by one, so the highest is the last: 219 for 200 samples.
    r.SeriesY.Values = {20.0 + count - 1};
}

OleDate March31(int hour, int minute) {
    return OleDate::FromDateTime(QDate(2011, 3, 31), QTime(hour, minute));
}

// One golden file and the record that must produce it. build fills the record and may also move
// the period; the fields with defaults are named just by the rows that differ.
struct GoldenCase {
    const char* file;
    float type;
    int32_t channelSet;
    std::function<void(LoggerRecord&, DialogPeriod&)> build;
    int32_t language = LanguageBases::German;
    // A pointer to a locale at namespace scope, because the case is copied into the test
    // parameters and the locale has to outlive the copies.
    const QLocale* locale = &kGerman;
    bool zav = false;
};

void TwoChannels(LoggerRecord& r, DialogPeriod&) {
    r.Unit = QStringLiteral("g");
    OneSample(r, {21.5, 1.25}, {-5.5, 0.1}, {30.0, 2.5});
}

void OneChannel(LoggerRecord& r, DialogPeriod&) {
    OneSample(r, {21.5}, {-5.5}, {30.0});
}

void Twenty(LoggerRecord& r, DialogPeriod&) {
    OneSample(r, {20.0}, {20.0}, {20.0});
}

void Humidity(LoggerRecord& r, DialogPeriod&) {
    r.NumberFormat = QStringLiteral("0.00"); // 5.1 keeps its own patterns
    OneSample(r, {45.5, 21.25}, {40.0, 18.04}, {60.5, 25.0});
}

// Adding a row adds a test, named after its file up to the dot, so file names must differ and may
// hold just letters, digits and underscores before it. The channel set separates rows of the same
// type: type62_first.txt has 1 and type62_both.txt has 3.
const GoldenCase kGolden[] = {
    {"type42.txt", V42, 0,
     [](LoggerRecord& r, DialogPeriod& p) {
         // The sample at 14:00 lies before the period, which starts at 14:05. The row also pairs
         // German texts with the British locale, so a mix-up of language and number format shows.
         r.LoggerName = QStringLiteral("Kühlraum");
         r.SampleInterval = OleDate::FromSeconds(300);
         r.SampleCount = 3;
         r.Series.Times = {March31(14, 0), March31(14, 5), March31(14, 10)};
         r.Series.Values = {20.0, 21.5, 22.25};
         r.SeriesX.Values = {19.5};
         r.SeriesY.Values = {23.0};
         p.From = March31(14, 5);
         p.To = March31(14, 10);
     },
     LanguageBases::German, &kBritish},
    {"type42_25hours.txt", V42, 0,
     [](LoggerRecord& r, DialogPeriod& p) {
         // One day and one hour: an interval printed as a mere time of day would read 01:00.
         r.SampleInterval = OleDate::FromSeconds(25 * 3600);
         Twenty(r, p);
     }},
    {"type42_zav.txt", V42, 0, Twenty, LanguageBases::German, &kGerman, true},
    {"type51_both.txt", V51, 3, Humidity},
    {"type51_both_english.txt", V51, 3, Humidity, LanguageBases::English, &kBritish},
    {"type51_off.txt", V51, 0, [](LoggerRecord& r, DialogPeriod&) { OneSample(r, {}, {}, {}); }},
    {"type62_first.txt", V62, 1,
     [](LoggerRecord& r, DialogPeriod& p) {
         // The unit is set before OneChannel, which fills samples and extremes and leaves the unit
         // alone.
         r.Unit = QStringLiteral("g");
         OneChannel(r, p);
     }},
    {"type62_both.txt", V62, 3, TwoChannels},
    {"type61_both.txt", V61, 3, TwoChannels},
    {"type83.txt", V83, 3, TwoChannels},
    {"type90.txt", V90, 1,
     [](LoggerRecord& r, DialogPeriod&) {
         r.NumberFormat = QStringLiteral("000000");
         r.Unit = QStringLiteral("km");
         r.SampleCount = 2;
         // The samples are at 10:00 and 10:01, while the events below have times of their own from
         // 9:59 to 10:31.
         r.Series.Times = {At(0), At(1)};
         r.Series.Values = {0, 1};
         // Before the period, at its start twice, at its end, after it, inside again.
         r.Series.EventTimes = {At(-1), At(0), At(0), At(30), At(31), At(10)};
         // EventTimes, EventValues and Events run in parallel, entry k of all three being one
         // event. The last one, at 10:10, follows one at 10:31, so the events are not in order of
         // time.
         r.Series.EventValues = {122, 123, 124, 130, 131, 125};
         r.Series.Events = {{{}, 1, 0x80}, {{}, 1, 0x81}, {{}, 2, 0x01},
                            {{}, 1, 0x80}, {{}, 1, 0},    {{}, 1, 0}};
         r.Series.EventCount = 6;
     }},
    {"type45.txt", V45, 3, OneChannel},
    {"unknown_type.txt", 7.7f, 0, OneChannel},
};

class GoldenFiles : public ExportTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenFiles, TheTextExportWritesTheFileByteForByte) {
    const GoldenCase& c = GetParam();
    testing_support::TempConfigDir config;
    // Set before the value below is written, as it is the key the value goes under.
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    if (c.zav) {
        ASSERT_TRUE(platform::RegWriteValue(platform::RegistryRoot::LocalMachine, modGlobal.RegistryBase,
                                            QStringLiteral("ZAV"), platform::RegValue::DWord(1)));
    }
    modGlobal.LanguageBase = c.language;
    ScopedLocale locale(*c.locale);
    // build gets the fixture's own period, so the bounds it sets are in force for the export that
    // follows.
    c.build(Record(c.type, c.channelSet), period);

    const QString destination = Path(QStringLiteral("export.txt"));
    Export(kAscii, destination);

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'|').toStdString();
    // Compares bytes, not lines, so line ends and the encoding of letters such as the ü in a name
    // count as well.
    EXPECT_EQ(Read(destination), Golden(c.file));
}

INSTANTIATE_TEST_SUITE_P(Types, GoldenFiles, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // Test names may not contain a dot, so type42_zav.txt becomes
                             // type42_zav.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// ---- period and progress ----

// The times of the rows written, as the rows start.
QStringList RowTimes(const std::string& file) {
    // Read as Latin-1, since the degree sign in the titles is the single byte B0, which would be
    // invalid as UTF-8.
    const QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    QStringList times; // the rows follow the empty line and the titles
    for (qsizetype k = lines.indexOf(QString()) + 2; k < lines.size(); ++k)
        if (!lines[k].isEmpty())
            times << lines[k].section(u'\t', 1, 1);
    return times;
}

// Sample times and bounds are minutes after 10:00, and rows lists the times expected in the file,
// in order.
struct PeriodCase {
    const char* what;
    std::vector<int> minutes; // sample times
    int from;
    int to;
    QStringList rows;
};

// A time is compared with the row written last, not with all earlier ones: for 1, 1, 2, 1 the
// second sample is skipped, but the fourth is written because 10:02 came between. The rows stop at
// the first sample past the end, so in 1, 4, 2 the sample at 10:02 is lost although it lies in the
// period.
const PeriodCase kPeriods[] = {
    {"both bounds are written", {0, 1, 2, 3}, 1, 2, {"10:01:00", "10:02:00"}},
    {"an equal time is skipped, written again after another",
     {1, 1, 2, 1},
     0,
     5,
     {"10:01:00", "10:02:00", "10:01:00"}},
    {"the first sample after the end ends the rows", {1, 4, 2}, 0, 3, {"10:01:00"}},
    {"an empty period writes no row", {1, 2}, 5, 9, {}},
};

TEST_F(ExportTest, ThePeriodChoosesTheRows) {
    for (const PeriodCase& c : kPeriods) {
        modGlobal.Loggers.clear();
        LoggerRecord& r = Record(V42);
        for (int minute : c.minutes) {
            r.Series.Times.push_back(At(minute));
            r.Series.Values.push_back(20.0);
        }
        r.SampleCount = static_cast<int32_t>(c.minutes.size());
        r.SeriesX.Values = r.SeriesY.Values = {20.0};
        period.From = At(c.from);
        period.To = At(c.to);
        const QString destination = Path(QStringLiteral("period.txt"));
        Export(kAscii, destination);
        const std::string file = Read(destination);
        EXPECT_EQ(RowTimes(file), c.rows) << c.what;
        // The titles must be there even when no row is. The literal is split after B0 because C is
        // a hexadecimal digit and would otherwise be read as part of the escape.
        EXPECT_NE(file.find("\r\n\r\nDatum:\tZeit:\t\xB0"
                            "C\r\n"),
                  std::string::npos)
            << c.what;
    }
}

// 200 samples: the sample of index 1 shows 0 % (0.5 to the even 0), the one of index 3 shows 2 % (1.5 to 2).
TEST_F(ExportTest, TheBarCountsTheSamplesInHundredthsHalvesToEven) {
    // With 200 samples each is half a percent. Index 2 is the first to show 1 %, so three rows are
    // out when the next sample sees the flag; index 3 shows 2 % and makes four. Rounding halves up
    // would show 1 % at index 1 already and leave two rows.
    struct Case {
        int cancelAt; // percent whose showing presses Cancel
        size_t rows;  // written before the next sample sees it
    } const cases[] = {{1, 3}, {2, 4}};
    for (const Case& c : cases) {
        modGlobal.Loggers.clear();
        SecondSamples(Record(V42), 200);
        // The bar's first move is inside the run, after its first event pass.
        bool watching = false;
        clock.OnProcessEvents([&] {
            if (watching || !frmWorks::Loaded())
                return;
            // Connects once. Without this each event pass would add another connection to the same
            // bar.
            watching = true;
            // Takes c by value, so the connection does not depend on the loop variable. It sets
            // the flag directly, at the very sample that moves the bar, without waiting for an
            // event pass.
            QObject::connect(&frmWorks::Loaded()->pgbWorks(), &QProgressBar::valueChanged, [c](int value) {
                if (value == c.cancelAt)
                    modGlobal.CancelFlag = true;
            });
        });
        const QString destination = Path(QStringLiteral("progress.txt"));
        Export(kAscii, destination);
        // The handler refers to watching, which ends with this turn of the loop.
        clock.OnProcessEvents(nullptr);
        EXPECT_EQ(static_cast<size_t>(RowTimes(Read(destination)).size()), c.rows) << c.cancelAt;
    }
}

// ---- checks and files ----

TEST_F(ExportTest, TheOptionIsComparedWithoutCaseAndAnUnknownOneWritesNothing) {
    LoggerRecord& r = Record(V42);
    OneSample(r, {20.0}, {20.0}, {20.0});
    Export(QStringLiteral("ascii"), Path(QStringLiteral("lower.txt")));
    // An unknown option is passed over silently: no file and no box either.
    Export(QStringLiteral("CSV"), Path(QStringLiteral("unknown.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("lower.txt"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("unknown.txt"))));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ExportTest, TheSourceItselfIsRefusedAsTheSameStringAndThroughALink) {
    const QString source = Record(V42).DataFile;
    const QString link = Path(QStringLiteral("link.mv2"));
    ASSERT_TRUE(QFile::link(source, link));
    // The check applies to both options and must look at the file, not the string. The link and
    // the path with ./ are other spellings of the same source, and writing through either would
    // destroy it.
    for (const QString& option : {kAscii, QStringLiteral("MV2")}) {
        for (const QString& destination :
             {source, link, Path(QStringLiteral("./A1B2C3(140524100000).mv2"))}) {
            boxes.Clear();
            Export(option, destination);
            EXPECT_EQ(Messages(),
                      QStringList{QStringLiteral("Quell- und Zieldatei dürfen nicht identisch sein!")})
                << destination.toStdString();
            EXPECT_EQ(Read(source), "source");
        }
    }
}

TEST_F(ExportTest, AMissingSourceIsRefusedForTheTextExportToo) {
    // The name is replaced after Record has set up the source, so the record is otherwise valid
    // and the missing file is the sole reason to refuse.
    Record(V42).DataFile = Path(QStringLiteral("gone.mv2"));
    Export(kAscii, Path(QStringLiteral("out.txt")));
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Die Quelldatei existiert nicht mehr, exportieren ist unmöglich!")});
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.txt"))));
}

TEST_F(ExportTest, AnExistingMeasurementFileIsNeverReplaced) {
    LoggerRecord& r = Record(V42);
    OneSample(r, {20.0}, {20.0}, {20.0});
    // The ending protects the file, in capitals too and even though a text export is asked for.
    for (const char* name : {"earlier.mv2", "EARLIER.MVL"}) {
        const QString destination = Path(QLatin1String(name));
        Write(destination, "earlier");
        boxes.Clear();
        Export(kAscii, destination);
        EXPECT_EQ(Read(destination), "earlier");
        EXPECT_EQ(Messages(),
                  QStringList{QStringLiteral("Die Messdatei %1 ist schon vorhanden und wird nicht ersetzt.")
                                  .arg(destination)});
    }
}

TEST_F(ExportTest, OneMissingFolderIsMadeTwoShowTheErrorBox) {
    LoggerRecord& r = Record(V42);
    OneSample(r, {20.0}, {20.0}, {20.0});
    // The folder new is missing and is created on the way. With a/b two levels are missing, and
    // the export fails without leaving even the first one behind.
    Export(kAscii, Path(QStringLiteral("new/out.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("new/out.txt"))));
    EXPECT_TRUE(Messages().isEmpty());

    Export(kAscii, Path(QStringLiteral("a/b/out.txt")));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Fehler an der Position:221")))
        << Messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("a"))));
}

TEST_F(ExportTest, AnEarlierTextIsReplacedAMeasurementFileThatAppearsMeanwhileIsNot) {
    SecondSamples(Record(V42), 300);
    const QString text = Path(QStringLiteral("earlier.txt"));
    Write(text, "earlier");
    Export(kAscii, text);
    EXPECT_EQ(RowTimes(Read(text)).size(), 300);

    const QString late = Path(QStringLiteral("late.mv2"));
    // The file is not there when the export starts and appears at an event pass during it, so a
    // check made just at the start would miss it. The handler writes it once; were the export to
    // replace it, the comparison below would show that.
    clock.OnProcessEvents([&] {
        if (!QFileInfo::exists(late))
            Write(late, "late");
    });
    Export(kAscii, late);
    clock.OnProcessEvents(nullptr);
    EXPECT_EQ(Read(late), "late");
    EXPECT_EQ(Messages(),
              QStringList{
                  QStringLiteral("Die Messdatei %1 ist schon vorhanden und wird nicht ersetzt.").arg(late)});
    // The exact list also proves that no temporary file stays behind after the refusal.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("A1B2C3(140524100000).mv2"), QStringLiteral("earlier.txt"),
                                    QStringLiteral("late.mv2")}));
}

// Sets a file-size limit for its lifetime, with the signal of a write past it ignored.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // the write fail with an error instead, which is the case to be tested.
    explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        // Lowers the soft limit and keeps the hard one, so the destructor may raise it again
        // without special rights. The limit holds for the whole process, so the object should live
        // just as long as the export.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    void (*signal_)(int);
    rlimit before_{};
};

TEST_F(ExportTest, AReadOnlyDestinationAndAFailingWriteLeaveTheEarlierFileWhole) {
    SecondSamples(Record(V42), 2000);
    // Takes in all 2000 samples, the last of which is at 10:33:19.
    period.To = At(60);
    const QString destination = Path(QStringLiteral("earlier.txt"));
    const QStringList before = {QStringLiteral("A1B2C3(140524100000).mv2"), QStringLiteral("earlier.txt")};

    Write(destination, "earlier");
    // Permissions of a file do not stop another from being renamed over it in a writable folder,
    // so the export has to respect the read-only file itself.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Export(kAscii, destination);
    EXPECT_EQ(Read(destination), "earlier");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Fehler an der Position:221")));
    EXPECT_EQ(Names(), before);

    // Makes the file writable again, so the next export can fail from the size limit alone.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
    boxes.Clear();
    {
        // 2000 rows with an 8-character time come to more than 16000 bytes, so the limit of 4096
        // is hit in the midst of the rows.
        FileSizeLimit limit(4096);
        Export(kAscii, destination);
    }
    EXPECT_EQ(Read(destination), "earlier");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Fehler an der Position:221")));
    EXPECT_EQ(Names(), before);
}

TEST_F(ExportTest, CancelDuringTheRowsKeepsTheRowsWrittenWhole) {
    SecondSamples(Record(V42), 1000);
    int passes = 0;
    clock.OnProcessEvents([&] {
        // Presses Cancel once, at the 30th event pass, when some of the 1000 rows are out and
        // others are still to come.
        if (++passes == 30)
            frmWorks::Loaded()->cmdCancel().click();
    });
    const QString destination = Path(QStringLiteral("cancelled.txt"));
    Export(kAscii, destination);
    clock.OnProcessEvents(nullptr);

    const std::string file = Read(destination);
    const QStringList rows = RowTimes(file);
    EXPECT_GT(rows.size(), 0);
    EXPECT_LT(rows.size(), 1000);
    ASSERT_GE(file.size(), 2u);
    // Cancelling keeps a usable file: it ends with a full line, and the last row has its three
    // fields, date, time and value.
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    const QString last = QString::fromLatin1(file).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).last();
    EXPECT_EQ(last.split(u'\t').size(), 3) << last.toStdString();
    EXPECT_EQ(Names().filter(QStringLiteral("cancelled")), QStringList{QStringLiteral("cancelled.txt")});
}

} // namespace
} // namespace works_tests
