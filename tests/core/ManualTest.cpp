// The build prints both manuals into the program folder, readable as text.

#include "resources/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The "-" argument sends the extracted text to standard output. A tool that does not start, runs
// over 30 seconds or exits with an error gives an empty string, so every heading check for that
// manual fails and names its heading.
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
        // MORVALE_PROGRAM_FOLDER has to be a string literal, as it is joined with "/" while
        // compiling.
        const QString pdf = QStringLiteral(MORVALE_PROGRAM_FOLDER "/") + QString::fromLatin1(name);
        // The test ends here for an absent manual, which keeps it apart from one whose headings
        // are missing.
        ASSERT_TRUE(QFileInfo(pdf).isFile()) << name;
        const QString text = PdfText(pdf);
        for (const QString& heading : headings)
            EXPECT_TRUE(text.contains(heading)) << name << ": " << heading.toStdString();
    }
}

// Takes off one colon at most, from its own copy. Both sides of the comparison go through it, so
// "Port:" and "Port" match.
QString WithoutClosingColon(QString caption) {
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

// Every control the manual names in bold is one the program shows with that
// caption (access-key marks and a label's closing colon left out), so the
// manual names no button that the program does not have.
TEST(Manual, NamesOnlyCaptionsThatTheProgramShows) {
    // The German texts have the ids 1 to EnglishOffset - 1, and the English text of an id lies
    // EnglishOffset higher.
    constexpr int32_t kLastGermanId = resources::EnglishOffset - 1;
    const std::pair<const char*, int32_t> manuals[] = {{"Morvale-de.md", 0},
                                                       {"Morvale-en.md", resources::EnglishOffset}};
    for (const auto& [name, offset] : manuals) {
        QSet<QString> captions;
        // An id without a text is skipped. The order of the clean-up matters: "&Port: " loses its
        // mark, then its outer spaces, and only then does the colon stand last and come off.
        for (int32_t id = 1; id <= kLastGermanId; ++id)
            if (const std::optional<QString> text = resources::FindStringTableEntry(id + offset))
                captions.insert(WithoutClosingColon(QString(*text).remove(u'&').trimmed()));
        QFile source(QStringLiteral(MORVALE_SOURCE_DIR "/resources/manual/") + QString::fromLatin1(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(source.readAll());
        int named = 0;
        // The lazy group ends at the nearest "**", so two bold names in one line give two matches,
        // not one long one.
        for (const QRegularExpressionMatch& bold :
             QRegularExpression(QStringLiteral("\\*\\*(.+?)\\*\\*")).globalMatch(text)) {
            ++named;
            EXPECT_TRUE(captions.contains(WithoutClosingColon(bold.captured(1))))
                << name << ": " << bold.captured(1).toStdString();
        }
        // Without this check a manual in which nothing matches the pattern would pass with no
        // caption compared.
        EXPECT_GT(named, 0) << name;
    }
}

} // namespace
