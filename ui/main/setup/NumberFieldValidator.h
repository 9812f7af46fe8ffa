#pragma once

#include <QValidator>

namespace ui {

// Keeps a typed number field to what can be a number in the regional format:
// a keystroke that makes the text something no further typing turns into a
// number (a letter, a second decimal separator) is refused and the text stays
// as it was; a group separator is taken as the decimal separator. An empty
// text, a lone sign or decimal separator are kept while typing: they are on
// the way to a number.
class NumberFieldValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // The text is no number yet, but typing can make one.
    static bool OnTheWayToANumber(const QString& text);
};

} // namespace ui
