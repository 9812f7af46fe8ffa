/*
 * Converts the whole-pixel sizes of QFontMetrics to twips; the height is the font's own, even for
 * an empty text.
 */
#include "TextMeasure.h"

#include "platform/Twips.h"

#include <QFontMetrics>

namespace platform {

TextSizeTwips MeasureTextTwips(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return {static_cast<float>(TwipsFromPixels(metrics.horizontalAdvance(text))),
            static_cast<float>(TwipsFromPixels(metrics.height()))};
}

} // namespace platform
