// Every text of the setup view and of the graph view's threshold legend shows
// whole in the real font, in both languages, at the window's smallest size and
// at a common one: our font is wider than the one the fixed widths were made for.
#include "tests/ui/main/MainFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace main_tests {
namespace {

// A text and the room its control gives it, in the control's pixels.
struct ShownText {
    QString text;
    QRect room;
    int flags = 0;
};

QRect ButtonRoom(QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

std::vector<ShownText> TextsOf(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return {{label->text(), label->contentsRect(),
                 Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0)}};
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        return {{box->text(), ButtonRoom(*box, QStyle::SE_CheckBoxContents), Qt::TextShowMnemonic}};
    if (auto* button = qobject_cast<QPushButton*>(&widget))
        return {{button->text(), ButtonRoom(*button, QStyle::SE_PushButtonContents), Qt::TextShowMnemonic}};
    std::vector<ShownText> texts;
    if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            texts.push_back({list->itemText(i), field});
    }
    return texts;
}

// Every text shown under the container fits the room its control gives it;
// inside: each such control also lies whole inside its parent.
void ExpectWholeTexts(QWidget& container, QWidget& window, bool inside) {
    for (QWidget* widget : container.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        for (const ShownText& shown : TextsOf(*widget)) {
            if (shown.text.trimmed().isEmpty())
                continue;
            SCOPED_TRACE(widget->objectName().toStdString() + ": " + shown.text.toStdString());
            const QRect needed = widget->fontMetrics().boundingRect(QRect(0, 0, shown.room.width(), 100000),
                                                                    shown.flags, shown.text);
            EXPECT_LE(needed.width(), shown.room.width());
            // One line needs its glyphs' height; wrapped lines also the leading between them.
            const int height =
                shown.flags & Qt::TextWordWrap ? needed.height() : widget->fontMetrics().height();
            EXPECT_LE(height, shown.room.height());
            if (inside)
                EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
                    << "in " << widget->parentWidget()->objectName().toStdString();
        }
    }
}

class WholeTexts : public MainWindowTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(WholeTexts, TheSetupViewAndTheThresholdLegendShowEveryTextWhole) {
    modGlobal.LanguageBase = GetParam();
    devices = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyACM10")};
    modGlobal.Threshold.Visible = true;
    modGlobal.Threshold.MaxValue = 1021.5;
    modGlobal.Threshold.MiddleValue = -1018;
    modGlobal.Threshold.MinValue = -1020.25;
    Load();
    for (const QSize& size : {Window().minimumSize(), QSize(1024, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Window().resize(size);
        Window().FrameEnabled(2);
        ExpectWholeTexts(Find(QStringLiteral("fraParameter")), Window(), size == QSize(1024, 700));
        Window().FrameEnabled(1);
        ExpectWholeTexts(Find(QStringLiteral("lglLogger")), Window(), false);
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishAndGerman, WholeTexts,
                         ::testing::Values(LanguageBases::English, LanguageBases::German));

} // namespace
} // namespace main_tests
