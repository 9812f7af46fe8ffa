#pragma once

#include "WorksFixture.h"

#include "ui/works/ExportPeriod.h"

#include <QTemporaryDir>

#include <string>

namespace works_tests {

// The period the export dialog would show.
class DialogPeriod : public ExportPeriod {
public:
    OleDate dtpFrom() const override { return From; }
    OleDate dtpTo() const override { return To; }
    OleDate From;
    OleDate To;
};

// 14 May 2024, 10:00:00 plus minutes.
OleDate At(int minutes, int seconds = 0);

// The runner with an export dialog loaded, German texts and a folder for the files.
class ExportTest : public WorksTest {
protected:
    void SetUp() override;

    // A record in use of the type, its data set's file existing in the folder.
    LoggerRecord& Record(float type, int32_t channelSet = 0);
    // Runs the export of record 0 to the destination.
    void Export(const QString& option, const QString& destination);
    QString Path(const QString& name) const { return folder.filePath(name); }
    static std::string Read(const QString& path);
    static void Write(const QString& path, const std::string& bytes);
    // The names in the folder, hidden ones included.
    QStringList Names() const;
    // The texts of the message boxes shown.
    QStringList Messages() const;

    QTemporaryDir folder;
    DialogPeriod period;
    LoadedExportPeriod loaded{period};
};

} // namespace works_tests
