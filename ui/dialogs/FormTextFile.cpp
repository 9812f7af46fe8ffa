/*
 * Turns the text of the form definition into a list of fields, or into one problem with the line
 * where it arose. ReadForm fetches the bytes and ParseForm cuts them into lines, each of which
 * becomes a field or ends the parse.
 */
#include "FormTextFile.h"

#include "core/LocaleService.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace text_form {
namespace {

constexpr char kFieldSeparator = '\t';

std::optional<int32_t> MaxLengthOf(std::string_view field) {
    bool number = false;
    const double value = LocaleService::Current().toDouble(FromWindows1252(field), &number);
    // NaN has to go here: both comparisons below are false for it, and it would reach the integer
    // cast.
    if (!number || std::isnan(value))
        return std::nullopt;
    // The sign is tested after rounding, so -0.4 counts as 0, no limit, while -0.6 becomes -1 and
    // is refused. 12.5 gives 12 and 13.5 gives 14.
    const double length = RoundHalfToEven(value);
    if (length < 0)
        return std::nullopt;
    return length > LongestField ? LongestField : static_cast<int32_t>(length);
}

std::optional<FieldDefinition> FieldOf(std::string_view line) {
    const size_t tab = line.find(kFieldSeparator);
    if (tab == std::string_view::npos || line.find(kFieldSeparator, tab + 1) != std::string_view::npos)
        return std::nullopt;
    const std::optional<int32_t> length = MaxLengthOf(line.substr(tab + 1));
    if (!length)
        return std::nullopt;
    return FieldDefinition{FromWindows1252(line.substr(0, tab)), *length};
}

} // namespace

FormDefinition ParseForm(std::string_view text) {
    FormDefinition form;
    int32_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The rest shrinks with each pass, which ends the loop; a line feed at the very end starts
        // no further line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        std::optional<FieldDefinition> field = FieldOf(line);
        // One bad line discards the fields already read, so a form is never half defined.
        if (!field)
            return {{}, FormProblem::BadLine, lineNumber};
        form.Fields.push_back(std::move(*field));
    }
    if (form.Fields.empty())
        form.Problem = FormProblem::Empty;
    return form;
}

FormDefinition ReadForm(const QString& programFolder) {
    const QString path = QDir(programFolder).filePath(QStringLiteral("Form.txt"));
    // Tested apart from opening, so that a missing file can be told from one that exists but
    // cannot be read.
    if (!QFileInfo::exists(path))
        return {{}, FormProblem::Missing, 0};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, FormProblem::Empty, 0};
    const QByteArray text = file.readAll();
    return ParseForm(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

} // namespace text_form
