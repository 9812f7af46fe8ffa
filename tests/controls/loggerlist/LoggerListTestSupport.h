#pragma once

#include "controls/loggerlist/LoggerList.h"

#include "TestSupport.h"
#include "platform/widgets/TextMeasure.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QFont>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace loggerlist_test {

// A face at the pixel size whose measured line height is the given one in twips.
inline QFont FontOfLineHeight(float twips) {
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
        QFont font(QString::fromLatin1(family));
        for (int pixels = 4; pixels < 100; ++pixels) {
            font.setPixelSize(pixels);
            if (platform::MeasureTextTwips(font, QStringLiteral("Test")).height == twips)
                return font;
        }
    }
    ADD_FAILURE() << "no face gives a line height of " << twips;
    return {};
}

constexpr float kLineHeight = 195;

// A shown control of 3000 x 6000 twips with the line height pinned to 195,
// in its own registry folder and in German.
class LoggerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        list = std::make_unique<LoggerList>();
        list->setControlFont(FontOfLineHeight(kLineHeight));
        list->resize(200, 400);
        list->show();
    }
    void TearDown() override {
        list.reset();
        QLocale::setDefault(QLocale::c());
    }

    testing_support::TempConfigDir config;
    std::unique_ptr<LoggerList> list;
};

inline const RowElement& Element(const LoggerList& list, LoggerList::Element array, int index) {
    const RowElement* element = list.Find(array, index);
    if (!element)
        throw std::runtime_error("missing row element");
    return *element;
}

// A check box at least as wide as its square, a gap and its measured caption,
// which it shows whole in our style and font.
inline void ExpectCaptionedBox(const RowElement& box, const QFont& font, const QString& caption) {
    EXPECT_GE(box.Width(), box.Height() + 100 + platform::MeasureTextTwips(font, caption).width);
    auto& widget = *qobject_cast<QCheckBox*>(box.Widget());
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.text = widget.text();
    const QRect room = widget.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &widget);
    EXPECT_LE(widget.fontMetrics().horizontalAdvance(caption), room.width()) << caption.toStdString();
}

} // namespace loggerlist_test
