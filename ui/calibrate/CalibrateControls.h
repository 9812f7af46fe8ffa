#pragma once

#include "platform/widgets/NamedControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <initializer_list>

// The controls of the calibration dialogs, each named as the tests and the
// layouts find it and in the forms' font.
namespace calibrate_controls {

using platform::MakeInFormFont;

inline QGroupBox* Frame(QWidget* parent, const QString& name) {
    QGroupBox* frame = MakeInFormFont<QGroupBox>(parent, name);
    frame->hide();
    return frame;
}

inline QLineEdit* TextBox(QWidget* parent, const QString& name, int maxLength, bool rightAligned) {
    QLineEdit* box = MakeInFormFont<QLineEdit>(parent, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (rightAligned)
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// A vertical scroll bar over low..high whose arrows and page move by step.
inline QScrollBar* VerticalBar(QWidget* parent, const QString& name, int low, int high, int step = 1) {
    auto* bar = MakeInFormFont<QScrollBar>(parent, name);
    bar->setOrientation(Qt::Vertical);
    bar->setRange(low, high);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    return bar;
}

// Multi-line and read-only, its lines wrapped, with its vertical scroll bar.
inline QPlainTextEdit* InfoBox(QWidget* parent, const QString& name) {
    QPlainTextEdit* box = MakeInFormFont<QPlainTextEdit>(parent, name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

// Enter in a frame's box presses the dialog's default button, not this one.
inline QPushButton* Button(QWidget* parent, const QString& name) {
    QPushButton* button = MakeInFormFont<QPushButton>(parent, name);
    button->setAutoDefault(false);
    return button;
}

// The controls in this tab order.
inline void TabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Appends the text to an information box after the line breaks and puts the
// caret at the end, so the new line is in view.
inline void AppendInfo(QPlainTextEdit* box, const QString& text, int lineBreaks = 1) {
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(QString(lineBreaks, u'\n') + text);
    box->moveCursor(QTextCursor::End);
}

// A label that sizes itself to its caption.
inline void SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

} // namespace calibrate_controls
