/*
 * Plays the logger work behind the free text dialog and builds the state it opens on: the Form.txt
 * in a program folder, a record and the services. The dialog reaches the runner and the listFills
 * counter through services, so SetUp fills those before a test calls Open.
 */
#include "TextDialogFixture.h"

#include "UseLanguage.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"

#include <QDir>
#include <QFile>

namespace text_tests {

void RecordingRunner::ShowModal() {
    // The record is copied before the jobs are cleared, and effect runs last, so a run stays
    // recorded even when effect throws.
    runs.push_back({action_, modGlobal.Loggers.at(static_cast<size_t>(watched))});
    for (LoggerRecord& r : modGlobal.Loggers)
        r.Job = LoggerJob::JobNone;
    if (effect)
        effect();
}

void TextDialogTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.AppPath = program.path();
    UseLanguage(false);
    services = {&runner, [this] { ++listFills; }, {}};
}

void TextDialogTest::TearDown() {
    dialog.reset();
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

void TextDialogTest::UseLanguage(bool german) {
    testing_support::UseLanguage(german);
}

void TextDialogTest::WriteForm(const QByteArray& text) {
    QFile file(QDir(program.path()).filePath(QStringLiteral("Form.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("Form.txt not written");
}

int16_t TextDialogTest::AddLogger(const QString& chargeText) {
    // The :: picks the global function; without it the member would call itself with this string
    // as the charge text.
    const int16_t i = ::AddLogger(QStringLiteral("7A0045"));
    LoggerRecord& r = Record(i);
    r.LoggerVersion = 4.5f;
    r.Source = RecordSource::SourceSearch;
    r.State = LoggerState::StateFound;
    r.ChargeText = chargeText;
    runner.watched = i;
    return i;
}

LoggerRecord& TextDialogTest::Record(int16_t i) {
    return modGlobal.Loggers.at(static_cast<size_t>(i));
}

ui::frmText& TextDialogTest::Open(int16_t i) {
    // Destroyed first, so the old dialog is gone while the new one is built.
    dialog.reset();
    dialog = std::make_unique<ui::frmText>(i, services);
    if (dialog->FieldsLoaded())
        dialog->show();
    return *dialog;
}

} // namespace text_tests
