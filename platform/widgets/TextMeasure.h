#pragma once

#include <QFont>
#include <QString>

// The one place where the forms and the list controls measure text: sizes in
// twips, as their layouts compute with them.
namespace platform {

struct TextSizeTwips {
    float width = 0;  // advance width of the text
    float height = 0; // one line: ascent + descent
};

TextSizeTwips MeasureTextTwips(const QFont& font, const QString& text);

} // namespace platform
