// The build prints both manuals into the program folder, readable as text.

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString PdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST(Manual, BothLanguagesLieBesideTheProgramAsText) {
    const std::pair<const char*, QStringList> manuals[] = {
        {"Morvale(D).pdf",
         {QStringLiteral("Morvale Benutzerhandbuch"), QStringLiteral("Logger auslesen"),
          QStringLiteral("Logger starten"), QStringLiteral("Daten ansehen")}},
        {"Morvale(E).pdf",
         {QStringLiteral("Morvale user manual"), QStringLiteral("Reading loggers"),
          QStringLiteral("Starting loggers"), QStringLiteral("Viewing data")}},
    };
    for (const auto& [name, headings] : manuals) {
        const QString pdf = QStringLiteral(MORVALE_PROGRAM_FOLDER "/") + QString::fromLatin1(name);
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << name;
        const QString text = PdfText(pdf);
        for (const QString& heading : headings)
            EXPECT_TRUE(text.contains(heading)) << name << ": " << heading.toStdString();
    }
}

} // namespace
