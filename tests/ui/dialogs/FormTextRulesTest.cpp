// The rules of the free text dialog without widgets: "Form.txt" read into
// field definitions, and the record's text split into the fields and joined
// back for the logger.
#include "TestSupport.h"

#include "core/LocaleService.h"
#include "ui/dialogs/ChargeTextRules.h"
#include "ui/dialogs/FormTextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using text_form::FieldDefinition;
using text_form::FormProblem;

// The defaults describe a form that was read without trouble, so good cases give only text and
// fields. Bad lines count from 1, and 0 means that there is none.
struct FormCase {
    const char* what;
    std::string text;
    std::vector<std::pair<QString, int32_t>> fields;
    FormProblem problem = FormProblem::None;
    int32_t badLine = 0;
};

// Reduces the definitions to plain pairs, which can be compared and printed as a whole.
std::vector<std::pair<QString, int32_t>> Fields(const text_form::FormDefinition& form) {
    std::vector<std::pair<QString, int32_t>> fields;
    for (const FieldDefinition& f : form.Fields)
        fields.emplace_back(f.Caption, f.MaxLength);
    return fields;
}

TEST(FormTextFile, LinesBecomeFieldsOrTheFirstBadLineIsNamed) {
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // One bad line discards the whole form, including good fields before it. Empty lines are
    // skipped but still counted: in "A, empty, B with two TABs" the bad line is 3. A line of
    // blanks is not empty and counts as bad. Lengths are rounded with halves to even, so 20.5
    // gives 20 and 21.5 gives 22, and are capped at 32000. The Windows-1252 literal is split
    // because the "e" after \xDF would be read as a further hex digit.
    const FormCase cases[] = {
        {"CR LF lines, the trailing one skipped",
         "&Name\t20\r\nCity\t0\r\n",
         {{u"&Name"_s, 20}, {u"City"_s, 0}}},
        {"LF lines", "Name\t20\nCity\t5\n", {{u"Name"_s, 20}, {u"City"_s, 5}}},
        {"a CR alone stays in the caption", "A\rB\t3", {{u"A\rB"_s, 3}}},
        {"empty lines between fields leave no gap", "A\t1\r\n\r\n\nB\t2", {{u"A"_s, 1}, {u"B"_s, 2}}},
        {"an empty caption", "\t7", {{QString(), 7}}},
        {"above 32000", "Name\t50000", {{u"Name"_s, 32000}}},
        {"beyond 32 bits", "Name\t1e12", {{u"Name"_s, 32000}}},
        {"halves to even", "A\t20.5\nB\t21.5", {{u"A"_s, 20}, {u"B"_s, 22}}},
        {"blanks around the number", "A\t 12 ", {{u"A"_s, 12}}},
        {"Windows-1252",
         "Gr\xF6\xDF"
         "e \x80\t4",
         {{u"Größe €"_s, 4}}},
        {"no number", "Name\tabc", {}, FormProblem::BadLine, 1},
        {"no TAB", "A\t1\r\nName", {}, FormProblem::BadLine, 2},
        {"two TABs, counted over all lines", "A\t1\r\n\r\nB\t2\t3\r\nC\t4", {}, FormProblem::BadLine, 3},
        {"a line of blanks", "A\t1\n   \nB\t2", {}, FormProblem::BadLine, 2},
        {"a negative length", "A\t-1", {}, FormProblem::BadLine, 1},
        {"an empty file", "", {}, FormProblem::Empty},
        {"empty lines only", "\r\n\n\r\n", {}, FormProblem::Empty},
    };
    for (const FormCase& c : cases) {
        const text_form::FormDefinition form = text_form::ParseForm(c.text);
        EXPECT_EQ(form.Problem, c.problem) << c.what;
        EXPECT_EQ(form.BadLine, c.badLine) << c.what;
        EXPECT_EQ(Fields(form), c.fields) << c.what;
    }
}

TEST(FormTextFile, TheLengthIsReadInTheRegionalFormat) {
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // With the German comma 21,5 is a number and rounds to the even 22.
    EXPECT_EQ(Fields(text_form::ParseForm("A\t21,5")),
              (std::vector<std::pair<QString, int32_t>>{{u"A"_s, 22}}));
}

TEST(FormTextFile, TheFileIsReadFromTheProgramFolder) {
    QTemporaryDir folder;
    EXPECT_EQ(text_form::ReadForm(folder.path()).Problem, FormProblem::Missing);
    QFile file(QDir(folder.path()).filePath(u"Form.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Lot\t12\r\n");
    // Closing writes out the buffered bytes, so the reader finds the full line.
    file.close();
    EXPECT_EQ(Fields(text_form::ReadForm(folder.path())),
              (std::vector<std::pair<QString, int32_t>>{{u"Lot"_s, 12}}));
}

TEST(ChargeText, TheRecordsTextIsSplitIntoTheFields) {
    // A length of 0 means no limit: "abcdefg" is cut to 5 and 3 characters in the outer fields but
    // stays whole in the middle one. There is one text for each length, so missing parts come back
    // empty and a fourth part is dropped.
    const std::vector<int32_t> lengths{5, 0, 3};
    EXPECT_EQ(charge_text::FieldTexts(u"A\tB"_s, lengths), (std::vector<QString>{u"A"_s, u"B"_s, QString()}));
    EXPECT_EQ(charge_text::FieldTexts(u"A\tB\tC\tD"_s, lengths),
              (std::vector<QString>{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(charge_text::FieldTexts(u"abcdefg\tabcdefg\tabcdefg"_s, lengths),
              (std::vector<QString>{u"abcde"_s, u"abcdefg"_s, u"abc"_s}));
    EXPECT_EQ(charge_text::FieldTexts(QString(), lengths),
              (std::vector<QString>{QString(), QString(), QString()}));
}

TEST(ChargeText, TextsAreTrimmedOfBlanksOnlyAndJoinedByTab) {
    // The empty middle field keeps its TAB, since the position between TABs is what assigns a text
    // to its field when it is split again.
    EXPECT_EQ(charge_text::JoinedText({u"  A "_s, QString(), u"C"_s}), u"A\t\tC"_s);
    // The no-break space has to survive, which rules out QString::trimmed, as that would remove it
    // too.
    EXPECT_EQ(charge_text::JoinedText({u"\u00A0x y\u00A0"_s}), u"\u00A0x y\u00A0"_s);
}

TEST(ChargeText, AFieldKeepsOnlyWhatTheLoggerCanCarryWithoutBreakingTheText) {
    // A TAB inside a field would shift all later fields when the text is split. Line breaks and
    // the character FF are dropped as well, without a replacement.
    EXPECT_EQ(charge_text::FieldCharacters(u"a\tb\rc\nd\u00FFe"_s), u"abcde"_s);
    // The euro sign stays while the Greek and Chinese characters go; the blank before them
    // remains, because trimming happens only on joining.
    EXPECT_EQ(charge_text::FieldCharacters(u"Kühl € \u03A9\u4E2D"_s), u"Kühl € "_s);
}

} // namespace
