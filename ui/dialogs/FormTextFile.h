#pragma once

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

// "Form.txt" in the program folder defines the free text fields of a logger:
// one line a field, its caption, one TAB and the longest text it takes. It is
// read as Windows-1252; lines end in CR LF or LF, and empty lines are skipped.
namespace text_form {

constexpr int32_t LongestField = 32000;

struct FieldDefinition {
    QString Caption;
    int32_t MaxLength = 0; // 0: no limit
};

enum class FormProblem {
    None,
    Missing,
    Empty,   // no characters, or empty lines only
    BadLine, // not exactly one TAB, or a length that is no number of at least 0
};

struct FormDefinition {
    std::vector<FieldDefinition> Fields; // none unless Problem is None
    FormProblem Problem = FormProblem::None;
    int32_t BadLine = 0; // 1-based, counted over all lines, empty ones included
};

// The fields of the file's text; a length is a number in the regional format,
// rounded to a whole number (halves to even) and taken as 32000 above that.
FormDefinition ParseForm(std::string_view text);

// The file in the folder; one that cannot be read counts as empty.
FormDefinition ReadForm(const QString& programFolder);

} // namespace text_form
