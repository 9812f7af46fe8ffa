/*
 * Drives the main window through its own widgets and keys, and checks which frame each view shows,
 * what the toolbar sets off and which help file is opened. Tests of the window call Load() to
 * create it, act through Window() and Find(), and then read what the fixture recorded, for example
 * in graphLog, boxes or runs. Settings in modGlobal that a test changes are written before Load(),
 * and a test that loads again resets window first. The test of the first placement calls a plain
 * function, and the one for key roles builds a small host widget in place of the main window.
 */
#include "MainFixture.h"

#include "core/FormPosition.h"
#include "platform/DocumentOpener.h"
#include "platform/Twips.h"
#include "ui/main/KeyRoles.h"
#include "ui/main/layout/FirstStartPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <set>

namespace main_tests {
namespace {

using Views = MainWindowTest;
using platform::MsgBoxResult::No;

// Searches from the newest write backwards, so the value left standing by the last view change
// wins over earlier ones. It throws when there is no such write, because returning false would
// look like a graph that was switched off.
bool LastGraphAutoUpdate(const std::vector<RecordingGraph::Write>& log) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->member == QStringLiteral("autoUpdate"))
            return it->value.toBool();
    throw std::runtime_error("autoUpdate never set");
}

// The size wanted is 1024 by 700, cut down to the free area and then raised to the minimum. On
// 1280 by 800 the margins are (1280 - 1024) / 2 = 128 and (800 - 700) / 2 = 50. With the panel the
// top is 30 + (770 - 700) / 2 = 65. In the last case the minimum wins, and the window starts at
// the area's corner and runs past its right and bottom edges.
TEST(FirstStart, AComfortableSizeWithinTheFreeAreaNeverBelowTheMinimumCentred) {
    struct Case {
        const char* what;
        QRect freeArea;
        QRect placed;
    };
    const QSize minimum(700, 480);
    const Case cases[] = {
        {"a large screen", QRect(0, 0, 1280, 800), QRect(128, 50, 1024, 700)},
        {"a panel at the top", QRect(0, 30, 1280, 770), QRect(128, 65, 1024, 700)},
        {"a small screen", QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)},
        {"smaller than the minimum", QRect(10, 20, 640, 400), QRect(10, 20, 700, 480)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FirstStartPlacement(c.freeArea, minimum), c.placed) << c.what;
}

TEST_F(Views, TheFirstStartOpensAtTheFirstStartPlacementAndLaterStartsWhereTheWindowWas) {
    Load();
    // The expected rectangle is computed from the screen and minimum size of the loaded window, so
    // the test does not depend on one screen size.
    const QRect first = ui::FirstStartPlacement(Window().screen()->availableGeometry(), Window().minimumSize());
    EXPECT_EQ(Window().geometry(), first);
    EXPECT_EQ(Window().State(), platform::WindowState::Normal);
    // The stored placement is restored: the test's screen is narrower than the window, which opens maximised.
    ASSERT_LT(Window().screen()->availableGeometry().width(), first.width());
    // The placement is stored while the window still exists. Only then is it destroyed and loaded
    // again, so the second Load() finds something to restore.
    FormPosition(Window(), modGlobal.RegistryBase, true, 0, 0);
    window.reset();
    Load();
    EXPECT_EQ(Window().State(), platform::WindowState::Maximized);
}

TEST_F(Views, NoLayoutRunsWhileTheWindowIsMinimised) {
    Load();
    Window().FrameEnabled(1);
    QWidget& frame = Find(QStringLiteral("fraGrafik"));
    const QRect before = frame.geometry();
    Window().showMinimized();
    // Resizing while minimised would move the frame if a layout ran, so an unchanged geometry
    // shows that it was held back.
    Window().resize(Window().width() + 90, Window().height() + 60);
    EXPECT_EQ(frame.geometry(), before);
    Window().showNormal();
    // The width has to change again after showNormal(), so that a resize reaches the layout and
    // the frame catches up.
    Window().resize(Window().width() + 30, Window().height());
    const int clientTwips = platform::TwipsFromPixels(Window().width());
    // The margin of 20 is in twips, so it is taken off before converting back. Taking it off the
    // pixel width would give a much narrower frame.
    EXPECT_EQ(frame.width(), platform::PixelsFromTwips(clientTwips - 20));
    EXPECT_EQ(frame.x(), 1);
}

TEST_F(Views, EachViewShowsItsFrameAndOnlyTheGraphViewItsTools) {
    Load();
    // The position in this array is the view's number, so frames[v] is the frame of view v. View 0
    // is not chosen below, so fraMain has to stay hidden throughout.
    const QString frames[] = {QStringLiteral("fraMain"), QStringLiteral("fraGrafik"), QStringLiteral("fraParameter"),
                              QStringLiteral("fraLogger"), QStringLiteral("fraTabelle")};
    // Twice each: a view chosen again runs every step again.
    for (int16_t view : {1, 2, 3, 4, 1, 1, 4, 2, 2}) {
        SCOPED_TRACE(view);
        Window().FrameEnabled(view);
        EXPECT_EQ(Window().CurrentView(), view);
        // All five frames are checked after each change, which catches a frame left over from the
        // view before as well as a missing one.
        for (int16_t v = 0; v < 5; ++v)
            EXPECT_EQ(Find(frames[v]).isVisible(), v == view) << frames[v].toStdString();
        const bool graph = view == 1;
        // The graph may redraw itself only while its view is showing. The last write decides,
        // whatever was written on the way.
        EXPECT_EQ(LastGraphAutoUpdate(graphLog), graph);
        for (const char* name : {"kbGrafik", "cmdZoomIn", "cmdZoomOut", "tlbButtons_9", "cmdHotKey_9"})
            EXPECT_EQ(Find(QString::fromLatin1(name)).isVisible(), graph) << name;
        EXPECT_EQ(Window().windowTitle(), modGlobal.AppTitle);
    }
}

TEST_F(Views, TheToolbarButtonsActByTheirIndex) {
    Load();
    int chooser = 0;
    // An empty optional stands for a cancelled file choice. The counter shows that the choice was
    // offered, and the empty runs below show that nothing was started from it.
    Window().Neighbours().ChooseFiles = [&] {
        ++chooser;
        return std::optional<std::vector<QString>>();
    };
    int exports = 0;
    std::vector<int16_t> prints;
    Window().Neighbours().ShowExport = [&] { ++exports; };
    Window().Neighbours().PrintView = [&](int16_t view) { prints.push_back(view); };
    Window().FrameEnabled(1);

    struct Case {
        int button;
        int16_t view;
    };
    // The button numbers do not follow the view numbers: buttons 4, 5, 6 and 8 lead to views 3, 4,
    // 1 and 2.
    for (const Case& c : {Case{4, 3}, Case{5, 4}, Case{6, 1}, Case{8, 2}}) {
        Find<QToolButton>(QStringLiteral("tlbButtons_%1").arg(c.button)).click();
        EXPECT_EQ(Window().CurrentView(), c.view) << c.button;
    }
    // The loop ends in view 2. Going back to view 1 shows button 9 again and fixes the number that
    // PrintView is handed below.
    Window().FrameEnabled(1);
    Find<QToolButton>(QStringLiteral("tlbButtons_3")).click();
    EXPECT_EQ(chooser, 1);
    EXPECT_TRUE(runs.empty()) << "cancelled";
    // Cancelling must leave the toolbar enabled, since click() does nothing on a disabled button
    // and the clicks that follow would be lost.
    EXPECT_TRUE(Find(QStringLiteral("tlbButtons")).isEnabled());
    Find<QToolButton>(QStringLiteral("tlbButtons_7")).click();
    EXPECT_EQ(exports, 1);
    Find<QToolButton>(QStringLiteral("tlbButtons_9")).click();
    EXPECT_EQ(prints, std::vector<int16_t>{1});
    // The answer is set before the click because the question is put and answered while the click
    // is being handled. Answering No keeps the window open for the rest of the test.
    boxes.Answer(No);
    Find<QToolButton>(QStringLiteral("tlbButtons_2")).click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Exit Program. Are you sure?"));
    EXPECT_TRUE(Window().isVisible());
    Find<QToolButton>(QStringLiteral("tlbButtons_10")).click();
    // Shown() keeps growing within a test, so the help message comes second, after the exit
    // question.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Cannot find help file!"));
    EXPECT_EQ(Window().CurrentView(), 1);
}

TEST_F(Views, ADisabledToolbarIgnoresItsButtonsAndKeysButNotTheLoggerKeys) {
    Load();
    std::vector<int16_t> loggerClicks;
    Window().Neighbours().LoggerToolbarClick = [&](int16_t index) { loggerClicks.push_back(index); };
    Window().FrameEnabled(3);
    // Shortcuts are matched only in an active window, so without this wait the keys below could be
    // ignored for the wrong reason.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    Find(QStringLiteral("tlbButtons")).setEnabled(false);

    // A hot key button, an Alt key and Escape are each tried. View 3 still showing and no message
    // box prove that none of them got through the disabled toolbar.
    Find<QAbstractButton>(QStringLiteral("cmdHotKey_5")).click();
    QTest::keyClick(&Window(), Qt::Key_G, Qt::AltModifier);
    QTest::keyClick(&Window(), Qt::Key_Escape);
    EXPECT_EQ(Window().CurrentView(), 3);
    EXPECT_TRUE(boxes.Shown().empty());

    // The access key must report index 1 and the button after it index 2, so the expected list
    // also fixes their order.
    QTest::keyClick(&Window(), Qt::Key_A, Qt::AltModifier); // Se&arch
    Find<QAbstractButton>(QStringLiteral("cmdHotKeyLogger_2")).click();
    EXPECT_EQ(loggerClicks, (std::vector<int16_t>{1, 2}));
}

// Escape takes the same path as the exit button: one question is put, and No leaves the window as
// it was.
TEST_F(Views, EscapePutsTheExitQuestion) {
    Load();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    boxes.Answer(No);
    QTest::keyClick(&Window(), Qt::Key_Escape);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].style, 36);
}

TEST_F(Views, EscapeOnAnOpenListClosesTheListOnly) {
    Load();
    Window().FrameEnabled(ui::MainView::Setup);
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    auto& list = Find<QComboBox>(QStringLiteral("cboComType"));
    list.setFocus();
    list.showPopup();
    // The popup is fetched before the key is sent, since no popup is active any more once the list
    // has closed.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // The key goes to the widget with the focus and not to the window, because a key sent by QTest
    // is delivered to the widget it names.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(boxes.Shown().empty()) << "the exit question";
    EXPECT_FALSE(popup->isVisible());
}

// The key of a caption's access key: the letter after its single ampersand.
std::optional<QChar> AccessKey(const QString& caption) {
    // The loop stops one short of the end, so a trailing ampersand claims nothing and the look
    // ahead stays inside the text. An empty caption gives no key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&' && caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        // A doubled ampersand is a literal one, so its second half is skipped. In "R&&D &Open" the
        // pair at 1 and 2 is passed over and the one at 5 gives O.
        if (caption[i] == u'&')
            ++i;
    }
    return std::nullopt;
}

// Control and target are the same widget except for a label, whose access key moves the focus to
// its buddy.
struct Claim {
    QWidget* control;
    QWidget* target; // where the focus goes when the key only selects
};

// Every visible control of the window that claims an access key, by key.
std::map<QChar, std::vector<Claim>> VisibleAccessKeys(QWidget& window) {
    std::map<QChar, std::vector<Claim>> keys;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Hidden and disabled widgets do not react to a key, so they make no claim. Tool buttons
        // are left out of the check altogether.
        if (!w->isVisible() || !w->isEnabled() || qobject_cast<QToolButton*>(w))
            continue;
        QString caption;
        QWidget* target = w;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            caption = group->title();
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            caption = label->text(), target = label->buddy();
        // Widgets without a caption end up here with an empty text and add nothing. Claims on the
        // same key are collected side by side, so a shared key keeps all its controls.
        if (const std::optional<QChar> key = AccessKey(caption))
            keys[*key].push_back({w, target});
    }
    return keys;
}

TEST_F(Views, EveryVisibleAccessKeyWorksInBothLanguages) {
    // With a dump the dump frame's controls take the focus its access key gives.
    modGlobal.AppTempPath = folder.path();
    File(QStringLiteral("00A1B2.tmp"));
    for (int32_t language : {LanguageBases::English, LanguageBases::German}) {
        SCOPED_TRACE(language);
        // The language is set before Load(), so that the window is built with the captions whose
        // keys are then collected.
        modGlobal.LanguageBase = language;
        Load();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        for (int16_t view : {1, 2, 3, 4}) {
            Window().FrameEnabled(view);
            const auto keys = VisibleAccessKeys(Window());
            EXPECT_FALSE(keys.empty());
            for (const auto& [key, claims] : keys) {
                SCOPED_TRACE(QString(key).toStdString() + " in view " + std::to_string(view));
                // The key tried before may have changed the view or moved the focus. Both are put
                // back, so that a focus left on a target does not count as this key's work.
                Window().FrameEnabled(view);
                Window().setFocus();
                std::vector<std::unique_ptr<QSignalSpy>> clicks;
                for (const Claim& claim : claims)
                    if (auto* button = qobject_cast<QAbstractButton*>(claim.control))
                        clicks.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
                // A key may lead to a question such as the one before exit. No keeps the window
                // alive for the remaining keys.
                boxes.Answer(No);
                // toLatin1() gives 0 for a character outside Latin-1, while German umlauts fit
                // into it. The letter is sent in lower case because only Alt is held, not Shift.
                QTest::keyClick(&Window(), key.toLatin1() ? static_cast<char>(key.toLower().toLatin1()) : 0,
                                Qt::AltModifier);
                QTest::qWait(0);
                bool acted = false;
                for (const auto& spy : clicks)
                    acted = acted || spy->count() > 0;
                // An ordinary button shows its press first and clicks when it ends.
                for (const Claim& claim : claims)
                    if (auto* button = qobject_cast<QAbstractButton*>(claim.control))
                        acted = acted || button->isDown();
                // For a group box the focus lands on a widget inside it, hence the ancestor test.
                // One claim that acted is enough when several share the key.
                for (const Claim& claim : claims) {
                    QWidget* focus = QApplication::focusWidget();
                    acted = acted || (focus && (focus == claim.target || claim.target->isAncestorOf(focus)));
                }
                EXPECT_TRUE(acted) << claims.front().control->objectName().toStdString();
            }
        }
        EXPECT_TRUE(Window().isVisible());
        window.reset();
    }
}

TEST_F(Views, HelpOpensTheManualOfTheLanguageOrSaysItIsMissing) {
    std::vector<QString> opened;
    // The handler only records the path, so no viewer is started, and true reports the document as
    // opened. The earlier handler is kept to be put back at the end.
    const auto previousOpener = platform::SetDocumentOpenerHandler([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    struct Case {
        int32_t language;
        bool own; // "vale" in AppHelpFile
        std::vector<const char*> files;
        const char* expected; // nullptr: text 414
    };
    // The rows show the order of choice: a PDF goes before a CHM, and a manual in the other
    // language is not taken. Without "vale" in AppHelpFile the names beginning with peLOR and
    // Tarvosk are tried, and a Morvale manual lying there is ignored.
    const Case cases[] = {
        {LanguageBases::English, true, {"Morvale(E).pdf", "Morvale(E).chm"}, "Morvale(E).pdf"},
        {LanguageBases::German, true, {"Morvale(D).chm"}, "Morvale(D).chm"},
        {LanguageBases::English, true, {"Morvale(D).pdf", "Morvale(D).chm"}, nullptr},
        {LanguageBases::German, false, {"peLOR_duskVAN(D).pdf", "Tarvosk(D).chm", "Morvale(D).pdf"},
         "peLOR_duskVAN(D).pdf"},
        {LanguageBases::English, false, {"Tarvosk(E).chm", "Morvale(E).pdf"}, "Tarvosk(E).chm"},
        {LanguageBases::German, false, {"Morvale(D).pdf"}, nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets an empty folder of its own, so a manual from the row before cannot be
        // found.
        QTemporaryDir programFolder;
        modGlobal.AppPath = programFolder.path();
        // The test's folders carry the program's name, which holds "vale".
        modGlobal.AppHelpFile = c.own ? QStringLiteral("/opt/velk/Morvale(D).pdf") : QStringLiteral("/opt/velk/Manual.pdf");
        modGlobal.LanguageBase = c.language;
        for (const char* file : c.files) {
            QFile f(programFolder.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Load();
        opened.clear();
        // The boxes add up over all cases, so each one is measured against the count before its
        // click.
        const size_t shown = boxes.Shown().size();
        Window().FrameEnabled(3);
        Find<QToolButton>(QStringLiteral("tlbButtons_10")).click();
        if (c.expected) {
            EXPECT_EQ(opened, std::vector<QString>{programFolder.filePath(QString::fromLatin1(c.expected))});
            EXPECT_EQ(boxes.Shown().size(), shown);
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(boxes.Shown().size(), shown + 1);
            const platform::MessageRequest& box = boxes.Shown().back();
            EXPECT_EQ(box.text, c.language == LanguageBases::German
                                    ? QStringLiteral("Die Hilfedatei konnte nicht gefunden werden !")
                                    : QStringLiteral("Cannot find help file!"));
            EXPECT_EQ(box.style, 0);
            EXPECT_EQ(box.title, QStringLiteral("Morvale"));
        }
        window.reset();
    }
    platform::SetDocumentOpenerHandler(previousOpener);
}

TEST_F(Views, AManualThatDoesNotOpenIsReportedAndTheWindowGoesOn) {
    // False stands for a viewer that could not be started. The file does exist here, so the
    // message must name it and the program must not end.
    const auto previousOpener = platform::SetDocumentOpenerHandler([](const QString&) { return false; });
    File(QStringLiteral("Morvale(E).pdf"));
    Load();
    Find<QToolButton>(QStringLiteral("tlbButtons_10")).click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("Morvale(E).pdf")));
    EXPECT_FALSE(end.ExitCode());
    platform::SetDocumentOpenerHandler(previousOpener);
}

} // namespace
} // namespace main_tests

namespace main_tests {
namespace {

TEST_F(Views, KeyRolesPressTheDefaultAndCancelButtonsOnlyWhileTheyAreSet) {
    QWidget host;
    auto* edit = new QLineEdit(&host);
    auto* ok = new QPushButton(QStringLiteral("OK"), &host);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &host);
    // The roles object is created after the host and so is destroyed before it, while the widgets
    // it works with still exist.
    ui::KeyRoles roles(host);
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QSignalSpy okClicks(ok, &QPushButton::clicked);
    QSignalSpy cancelClicks(cancel, &QPushButton::clicked);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit->setFocus();

    // With no role set both keys belong to the field: Enter raises returnPressed there and neither
    // button is clicked.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(returned.count(), 1) << "without a default button Enter stays with the field";
    EXPECT_EQ(okClicks.count() + cancelClicks.count(), 0);

    roles.SetDefault(ok);
    roles.SetCancel(cancel);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(cancelClicks.count(), 1);

    // Each button is put out of reach in a different way, one disabled and one hidden, while both
    // roles stay set. The counts must remain at the 1 reached before.
    cancel->setEnabled(false);
    ok->hide();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(cancelClicks.count(), 1);
}

} // namespace
} // namespace main_tests
