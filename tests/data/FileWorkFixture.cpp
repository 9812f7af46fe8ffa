/*
 * Prepares the global logger table and runs clsFileWork for the tests that open files. Write puts
 * bytes into a temporary folder, Open hands the paths to a new worker, and Texts and Records tell
 * what came of it in message boxes and in modGlobal.Loggers. Progress events add up over several
 * Open calls within a test.
 */
#include "FileWorkFixture.h"

#include "core/ZoomTable.h"

#include <QFile>

namespace data_tests {

void FileWorkTest::SetUp() {
    // The reset comes first because it would wipe the settings that follow.
    modGlobal = GlobalState{};
    modGlobal.LanguageBase = LanguageBases::English;
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.ZoomTable = DefaultZoomTable();
}

QString FileWorkTest::Write(const QString& name, const std::string& bytes) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string FileWorkTest::Read(const QString& path) const {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

QString FileWorkTest::Open(const std::vector<QString>& files) {
    // Each call makes a new worker, so what a second Open knows of the first comes from modGlobal
    // and the files.
    clsFileWork work(window_);
    work.ChangeWorkStatus = [this](const QString& text, int32_t status, uint8_t percent) {
        events_.push_back({text, status, percent});
    };
    QString result;
    work.OpenFile(files, result);
    return result;
}

std::vector<QString> FileWorkTest::Texts() const {
    std::vector<QString> texts;
    for (const auto& box : boxes_.Shown())
        texts.push_back(box.text);
    return texts;
}

std::vector<int16_t> FileWorkTest::Records() const {
    std::vector<int16_t> used;
    for (size_t i = 0; i < modGlobal.Loggers.size(); ++i)
        if (modGlobal.Loggers[i].Source != RecordSource::SourceFree)
            used.push_back(static_cast<int16_t>(i));
    return used;
}

} // namespace data_tests
