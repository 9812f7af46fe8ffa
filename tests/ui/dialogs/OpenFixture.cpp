/*
 * Puts the shared settings into a known state for each test, takes the open dialog through its
 * first scan and reads its list back. SetUp resets modGlobal before UseLanguage adds the date
 * format to it, and TearDown destroys the dialog before modGlobal is reset. Waiting goes through
 * WaitUntil, which polls while events run.
 */
#include "OpenFixture.h"

#include "UseLanguage.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace dialogs_tests {

void DialogTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    // The dialog starts here when no folder is stored, so files written to data before Open are
    // found by the first scan.
    modGlobal.AppMVLPath = data.path();
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    UseLanguage(false);
}

void DialogTest::TearDown() {
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

void DialogTest::UseLanguage(bool german) {
    testing_support::UseLanguage(german);
    modGlobal.DateFormat = german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd/MM/yyyy");
}

bool WaitUntil(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void DoubleClick(QWidget& widget, const QPoint& at) {
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
}

void OpenDialogTest::TearDown() {
    dialog.reset();
    DialogTest::TearDown();
}

ui::frmOpen& OpenDialogTest::Open() {
    dialog = std::make_unique<ui::frmOpen>();
    dialog->show();
    // EXPECT and not ASSERT, which works only in functions that return void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_TRUE(WaitUntil([this] { return !Find<QTimer>(QStringLiteral("tmrStart")).isActive(); }));
    QTest::qWait(0);
    return *dialog;
}

QString OpenDialogTest::File(const QString& name, const QString& id, const QDateTime& first) {
    // The third argument lies an hour after the first time: 11:00 for the default 10:00.
    return WriteFile(QDir(data.path()).filePath(name), Mv2(id, first, first.addSecs(3600)));
}

QStringList OpenDialogTest::Column(int column) {
    QStringList texts;
    auto& list = Find<QTreeWidget>(QStringLiteral("lstInfo"));
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts.push_back(list.topLevelItem(i)->text(column));
    return texts;
}

} // namespace dialogs_tests
