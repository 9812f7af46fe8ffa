/*
 * Sets up one data record with an existing source file, runs the export action on it, and lets a
 * test inspect the resulting files and message boxes. The record must be added before the export,
 * which always takes position 0.
 */
#include "ExportFixture.h"

#include "core/LoggerTable.h"

#include <QDir>
#include <QFile>

namespace works_tests {

// Seconds are added to 10:00 on a fixed day; an offset past midnight would wrap without changing
// the date.
OleDate At(int minutes, int seconds) {
    return OleDate::FromDateTime(QDate(2024, 5, 14), QTime(10, 0).addSecs(60 * minutes + seconds));
}

void ExportTest::SetUp() {
    WorksTest::SetUp();
    modGlobal.LanguageBase = LanguageBases::German;
    period.From = At(0);
    period.To = At(30);
}

LoggerRecord& ExportTest::Record(float type, int32_t channelSet) {
    const int16_t index = AddLogger(QStringLiteral("A1B2C3"));
    LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(index)];
    r.Source = RecordSource::SourceFile;
    r.LoggerVersion = type;
    r.ChannelSet = channelSet;
    r.DataFile = Path(QStringLiteral("A1B2C3(140524100000).mv2"));
    // The content is arbitrary; the file only has to exist.
    Write(r.DataFile, "source");
    r.SampleInterval = OleDate::FromSeconds(60);
    r.NumberFormat = QStringLiteral("0.0");
    r.Unit = QStringLiteral("°C");
    return r;
}

void ExportTest::Export(const QString& option, const QString& destination) {
    works.SetLoggerArrayPosition(0);
    works.SetFileName({destination});
    Run(LoggerActionCode::Export, option);
}

std::string ExportTest::Read(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll().toStdString();
}

void ExportTest::Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    // A failure ends this helper only, and the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QStringList ExportTest::Names() const {
    return QDir(folder.path())
        .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ExportTest::Messages() const {
    QStringList texts;
    for (const platform::MessageRequest& request : boxes.Shown())
        texts << request.text;
    return texts;
}

} // namespace works_tests
