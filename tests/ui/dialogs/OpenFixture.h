#pragma once

#include "HeaderFixtures.h"
#include "TestSupport.h"
#include "WidgetApplication.h"

#include "ui/dialogs/frmOpen.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace dialogs_tests {

// The settings sandbox, the English texts and a British locale unless a test
// pins German, and a data folder.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseLanguage(bool german);

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir data;
};

// Waits, letting events run, until the condition holds (at most a few seconds).
bool WaitUntil(const std::function<bool()>& condition);

// A double click as the mouse makes it: a click, then the second press as a
// double click, then its release (an item view needs the first press).
void DoubleClick(QWidget& widget, const QPoint& at);

template <class T = QWidget> T& FindIn(QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control)
        throw std::invalid_argument("no control " + name.toStdString());
    return *control;
}

class OpenDialogTest : public DialogTest {
protected:
    void TearDown() override;
    // A fresh dialog, shown, after its first scan.
    ui::frmOpen& Open();
    template <class T = QWidget> T& Find(const QString& name) { return FindIn<T>(*dialog, name); }
    // A measurement file in the data folder.
    QString File(const QString& name, const QString& id,
                 const QDateTime& first = QDateTime(QDate(2024, 5, 14), QTime(10, 0)));
    // The column texts of the rows, in list order.
    QStringList Column(int column);

    std::unique_ptr<ui::frmOpen> dialog;
};

} // namespace dialogs_tests
