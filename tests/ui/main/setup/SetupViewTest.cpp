/*
 * Tests the setup view's dealings with things outside the window: dump files on disk, the data
 * folder dialog, stored settings and serial ports. SetupView gives each test its own dump folder;
 * files, ports and settings are prepared first and the window is loaded afterwards, because it
 * reads them while loading. SetupPersistence builds on it with a settings environment and repeated
 * program starts, Transport with a pseudo-terminal as a port that opens. Message box answers are
 * queued before the click that asks the question, and the shown boxes are then compared.
 */
#include "PseudoTerminal.h"

#include "core/ExitProgram.h"
#include "core/LoadSettings.h"
#include "core/SaveSettings.h"
#include "core/SerialControl.h"
#include "core/SettingsEnvironment.h"
#include "platform/FolderDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"
#include "platform/RegistryStore.h"
#include "tests/ui/main/MainFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace main_tests {
namespace {

using platform::MsgBoxResult::No;
using platform::MsgBoxResult::Yes;

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// A pick in the open list: the entry becomes current and the list reports it.
void Pick(QComboBox& box, int index) {
    // Qt emits activated only for a choice made by the user, so the signal is sent by hand. It
    // goes out even when the index is already current, as when a user picks the same entry again.
    box.setCurrentIndex(index);
    emit box.activated(index);
}

class SetupView : public MainWindowTest {
public:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The dumps get a folder of their own below the test folder, and its path is set before
        // any window is loaded.
        dumps = QDir(folder.path()).filePath(QStringLiteral("Temp"));
        QDir().mkpath(dumps);
        modGlobal.AppTempPath = dumps;
    }
    void TearDown() override {
        // The port object is reached through a function and keeps its device path from one window
        // to the next, so it is closed and its path cleared here; otherwise a later test would
        // start with this one's device.
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        MainWindowTest::TearDown();
    }
    QString Dump(const QString& name) {
        const QString path = QDir(dumps).filePath(name);
        QFile file(path);
        // Opening for writing creates the file. It stays empty, since the list is built from
        // names, and is closed when the QFile goes out of scope.
        file.open(QIODevice::WriteOnly);
        return path;
    }
    QComboBox& DumpList() { return Find<QComboBox>(QStringLiteral("cboLoggerIDtoClear")); }
    bool Exists(const QString& name) const { return QFileInfo::exists(QDir(dumps).filePath(name)); }

    QString dumps;
};

// The ID is shown in upper case whatever the file's case, and files with another extension are
// left out. In plain character order 00C3D4 would come before 00a1b2, because capitals sort first.
TEST_F(SetupView, DumpsListByIDInNameOrderWithoutRegardToCase) {
    Dump(QStringLiteral("00C3D4.tmp"));
    Dump(QStringLiteral("00a1b2.TMP"));
    Dump(QStringLiteral("00B000.mv2"));
    Load();
    EXPECT_EQ(Items(DumpList()), (QStringList{QStringLiteral("00A1B2"), QStringLiteral("00C3D4")}));
    // Qt selects the first entry by itself when an empty combo box is filled, so the -1 has to be
    // set on purpose. After a deletion, further down, the first entry is chosen instead.
    EXPECT_EQ(DumpList().currentIndex(), -1);
    EXPECT_TRUE(DumpList().isEnabled());
    EXPECT_TRUE(Find(QStringLiteral("cmdClear")).isEnabled());
    // Filling a second time must replace the entries, not append to them.
    Window().Fill_cboLoggerIDtoClear();
    EXPECT_EQ(Items(DumpList()), (QStringList{QStringLiteral("00A1B2"), QStringLiteral("00C3D4")}));

    // No answers the question and keeps the file.
    DumpList().setCurrentIndex(0);
    boxes.Answer(No);
    Click(QStringLiteral("cmdClear"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Do you want to remove this logger?"));
    EXPECT_EQ(boxes.Shown()[0].style, 4 + 48 + 256);
    EXPECT_TRUE(Exists(QStringLiteral("00a1b2.TMP")));

    // The lower-case file is the one its entry deletes; the first entry is chosen after.
    boxes.Answer(Yes);
    Click(QStringLiteral("cmdClear"));
    EXPECT_FALSE(Exists(QStringLiteral("00a1b2.TMP")));
    EXPECT_EQ(Items(DumpList()), QStringList{QStringLiteral("00C3D4")});
    EXPECT_EQ(DumpList().currentIndex(), 0);

    // Removing the last dump empties the list and switches it off together with its button.
    boxes.Answer(Yes);
    Click(QStringLiteral("cmdClear"));
    EXPECT_TRUE(Items(DumpList()).isEmpty());
    EXPECT_FALSE(DumpList().isEnabled());
    EXPECT_FALSE(Find(QStringLiteral("cmdClear")).isEnabled());
}

TEST_F(SetupView, AnEntryDeletesTheFileItWasListedFrom) {
    Dump(QStringLiteral("AB.tmp"));
    Dump(QStringLiteral("AB.CD.tmp"));
    Load();
    // The ID ends at the first dot, so both files show as AB. The shown text cannot tell which
    // file is meant; each entry has to remember its own file name.
    ASSERT_EQ(Items(DumpList()), (QStringList{QStringLiteral("AB"), QStringLiteral("AB")}));
    // AB.CD.tmp sorts before AB.tmp.
    DumpList().setCurrentIndex(0);
    boxes.Answer(Yes);
    Click(QStringLiteral("cmdClear"));
    EXPECT_FALSE(Exists(QStringLiteral("AB.CD.tmp")));
    EXPECT_TRUE(Exists(QStringLiteral("AB.tmp")));
}

TEST_F(SetupView, WithoutAChosenEntryRemoveAsksNothingAndDeletesNothing) {
    Dump(QStringLiteral("00A1B2.tmp"));
    // With nothing chosen the box's text is empty, and an empty ID with the extension added would
    // name just this file. It must survive, so the click has to check for a choice before it
    // builds a path.
    Dump(QStringLiteral(".tmp"));
    Load();
    ASSERT_EQ(DumpList().currentIndex(), -1);
    Click(QStringLiteral("cmdClear"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Exists(QStringLiteral("00A1B2.tmp")));
    EXPECT_TRUE(Exists(QStringLiteral(".tmp")));
}

TEST_F(SetupView, AMissingDumpFolderGivesAnEmptyListAndNoMessage) {
    // SetUp created only the folder above; this one does not exist.
    modGlobal.AppTempPath = QDir(dumps).filePath(QStringLiteral("gone"));
    Load();
    EXPECT_EQ(DumpList().count(), 0);
    EXPECT_FALSE(DumpList().isEnabled());
    EXPECT_FALSE(Find(QStringLiteral("cmdClear")).isEnabled());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SetupView, ADumpThatCannotBeDeletedIsNamedWithTheReasonAndStays) {
    const QString path = Dump(QStringLiteral("00A1B2.tmp"));
    Load();
    // A folder in its place: not even root may unlink it.
    QFile::remove(path);
    // The folder is swapped in after loading, so the list still holds the entry for that path. One
    // mkpath call makes both levels, and the inner folder keeps the outer one from being empty.
    QDir().mkpath(QDir(path).filePath(QStringLiteral("inside")));
    DumpList().setCurrentIndex(0);
    boxes.Answer(Yes);
    Click(QStringLiteral("cmdClear"));
    // The first box is the question, the second the failure. Only the start of its text is
    // compared, because the reason after it comes from the system.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(QStringLiteral("The file ") + path +
                                                 QStringLiteral(" could not be deleted: ")))
        << boxes.Shown()[1].text.toStdString();
    EXPECT_EQ(boxes.Shown()[1].style, 48);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(SetupView, OnlyAnExistingFolderBecomesTheDataFolder) {
    // One answer for each of the three clicks: a cancelled dialog, a folder that does not exist,
    // and one that does. A fourth click would call front() on an empty queue.
    std::deque<QString> answers{QString(), QDir(folder.path()).filePath(QStringLiteral("none")), dumps};
    std::vector<platform::FolderDialogRequest> asked;
    // The handler refers to local variables, so the previous one must be back in place before this
    // function ends.
    const auto previous = platform::SetFolderDialogHandler([&](const platform::FolderDialogRequest& request) {
        asked.push_back(request);
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    });
    Load();
    const QString before = modGlobal.AppMVLPath;
    for (int i = 0; i < 2; ++i) {
        Click(QStringLiteral("cmdSavePath"));
        EXPECT_EQ(modGlobal.AppMVLPath, before);
        EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSavePath")).text(), before);
    }
    Click(QStringLiteral("cmdSavePath"));
    platform::SetFolderDialogHandler(previous);
    EXPECT_EQ(modGlobal.AppMVLPath, dumps);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSavePath")).text(), dumps);
    ASSERT_EQ(asked.size(), 3u);
    // The dialog opens at the folder currently in use.
    EXPECT_EQ(asked[0].initialPath, before);
    EXPECT_EQ(asked[0].title, QStringLiteral("Please choose a folder in which the files should be stored."));
    EXPECT_TRUE(boxes.Shown().empty());
}

// The settings load of a machine: a program folder with both manuals.
class SetupPersistence : public SetupView {
public:
    void SetUp() override {
        SetupView::SetUp();
        const QString program = QDir(folder.path()).filePath(QStringLiteral("bin"));
        QDir().mkpath(program);
        for (const char* manual : {"Morvale(D).pdf", "Morvale(E).pdf"})
            QFile(QDir(program).filePath(QString::fromLatin1(manual))).open(QIODevice::WriteOnly);
        QDir().mkpath(QDir(folder.path()).filePath(QStringLiteral("docs")));
        // The call returns the environment in force until now, which TearDown puts back.
        previous =
            SetSettingsEnvironment({program,
                                    {{QDir(folder.path()).filePath(QStringLiteral("docs/")),
                                      QDir(folder.path()).filePath(QStringLiteral("docs/Loggerdata"))}}});
        // Connects the real SaveSettings to the exit, so that a confirmed exit writes what the
        // next LoadSettings reads.
        SetSaveSettingsHook(SaveSettings);
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, the base class last.
        SetSaveSettingsHook({});
        SetSettingsEnvironment(std::move(previous));
        SetupView::TearDown();
    }
    // A start as the program makes it, settings first.
    void Start() {
        // The old window goes before the state it works on is replaced. The fresh GlobalState also
        // drops what SetUp and the last run put there, so whatever shows up afterwards came
        // through LoadSettings.
        window.reset();
        modGlobal = GlobalState{};
        LoadSettings();
        Load();
    }
    // Changes one of each kind in the setup view.
    void Change() {
        std::deque<QString> answers{dumps};
        const auto dialog =
            platform::SetFolderDialogHandler([&](const platform::FolderDialogRequest&) { return dumps; });
        Click(QStringLiteral("cmdSavePath"));
        platform::SetFolderDialogHandler(dialog);
        Find<QCheckBox>(QStringLiteral("chkGraphTable")).setChecked(true);
        // The zoom edit is opened and confirmed before the thresholds are touched, because an open
        // edit locks the other one. The threshold box is ticked first for the same kind of reason:
        // its edit button is off until then.
        Click(QStringLiteral("cmdScaleValueOk"));
        Find<QLineEdit>(QStringLiteral("txtScaleValue")).setText(QStringLiteral("42"));
        Click(QStringLiteral("cmdScaleValueOk"));
        Find<QCheckBox>(QStringLiteral("chkTreshold")).setChecked(true);
        Click(QStringLiteral("cmdTresholdOk"));
        Find<QLineEdit>(QStringLiteral("txtMax")).setText(QStringLiteral("35.5"));
        Click(QStringLiteral("cmdTresholdOk"));
        Pick(Find<QComboBox>(QStringLiteral("cboComType")), 2);
    }

    SettingsEnvironment previous;
};

TEST_F(SetupPersistence, AConfirmedExitKeepsEveryChangeForTheNextStart) {
    Start();
    Change();
    boxes.Answer(Yes);
    Window().close();
    ASSERT_TRUE(end.ExitCode());

    Start();
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSavePath")).text(), dumps);
    // The table choice is read from the graph first, since the box in the setup view is checked
    // only after FrameEnabled(2).
    EXPECT_TRUE(Find(QStringLiteral("vkgGrafik")).property("hasLoggerValuesTable").toBool());
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtScaleValue")).text(), QStringLiteral("42"));
    EXPECT_EQ(Find<QCheckBox>(QStringLiteral("chkTreshold")).checkState(), Qt::Checked);
    // Typed as 35.5; a loaded threshold is shown with two decimals.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtMax")).text(), QStringLiteral("35.50"));
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("cboComType")).currentIndex(), 2);
    Window().FrameEnabled(2);
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("chkGraphTable")).isChecked());
}

TEST_F(SetupPersistence, AForcedExitStoresNothing) {
    Start();
    const QString folderBefore = modGlobal.AppMVLPath;
    Change();
    // In the tests the end of the process arrives as an exception, so the test can go on to a
    // second start.
    EXPECT_THROW(ExitProgram(true), platform::ProcessEnded);

    Start();
    // All five values are back at those of a start without stored settings, although Change had
    // already put new ones into the running program.
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtSavePath")).text(), folderBefore);
    EXPECT_FALSE(Find(QStringLiteral("vkgGrafik")).property("hasLoggerValuesTable").toBool());
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtScaleValue")).text(), QStringLiteral("80"));
    EXPECT_EQ(Find<QCheckBox>(QStringLiteral("chkTreshold")).checkState(), Qt::Unchecked);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtMax")).text(), QStringLiteral("30.00"));
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("cboComType")).currentIndex(), 4);
}

// A set device path overrides every port number, so a pseudo-terminal or a
// path that does not exist stands for a port that opens or fails.
class Transport : public SetupView {
public:
    QComboBox& Ports() { return Find<QComboBox>(QStringLiteral("cboComPort")); }
    QComboBox& Types() { return Find<QComboBox>(QStringLiteral("cboComType")); }

    PseudoTerminal pty;
};

TEST_F(Transport, TheStoredChoiceIsShownAndNothingIsTestedAtStart) {
    // Without a path the number picks the entry, counted from 1, so 2 gives index 1, and 9 is
    // beyond the three devices and gives none. A path wins over the number: /dev/ttyUSB0 is index
    // 1 although the number is 1, and a path not in the list is added behind the devices at index
    // 3.
    const struct {
        int32_t type;
        QString path;
        uint8_t number;
        int expectedPort;
    } cases[] = {
        {4, QString(), 2, 1},
        {0, QString(), 9, -1}, // beyond the list
        {0, QStringLiteral("/dev/morvale-none"), 1, 3},
        {3, QStringLiteral("/dev/ttyUSB0"), 1, 1},
    };
    devices = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        modGlobal.ComSettings.Type = c.type;
        modGlobal.ComSettings.Number = c.number;
        mscComm().SetDevicePath(c.path);
        Load();
        EXPECT_EQ(Types().currentIndex(), c.type);
        EXPECT_EQ(Ports().currentIndex(), c.expectedPort);
        EXPECT_EQ(Ports().isEnabled(), c.type != 4);
        // One row stores a path that cannot be opened, so a test at the start would show a box
        // here.
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_FALSE(mscComm().PortOpen());
        window.reset();
    }
}

TEST_F(Transport, TheIrDALibraryTypeDisablesThePortList) {
    Load();
    // Type 4 is entered twice from different types and left again, so the port list must be
    // switched in both directions.
    for (int type : {0, 4, 1, 4, 2, 3}) {
        Pick(Types(), type);
        EXPECT_EQ(modGlobal.ComSettings.Type, type);
        EXPECT_EQ(Ports().isEnabled(), type != 4) << type;
    }
}

TEST_F(Transport, APortThatOpensIsKeptAndClosedAgain) {
    modGlobal.ComSettings.Type = 0;
    mscComm().SetDevicePath(pty.DevicePath());
    devices = {QStringLiteral("/dev/ttyS0")};
    Load();
    // The terminal's path is not among the devices and is added as entry 1. Picking it again
    // changes no index, so the test of the port depends on activated alone.
    ASSERT_EQ(Ports().currentIndex(), 1);
    Pick(Ports(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(mscComm().DevicePath(), pty.DevicePath());
    EXPECT_TRUE(modGlobal.ComSettings.PortOpen) << "the test opened it";
    EXPECT_FALSE(mscComm().PortOpen()) << "and closed it again";
}

TEST_F(Transport, APortThatFailsIsReportedAndTheOldChoiceIsSelectedAndTestedAgain) {
    // Far more devices than any machine has: the last one's number names none.
    for (int i = 0; i < 40; ++i)
        devices << QStringLiteral("/dev/ttyFAKE%1").arg(i);
    // The 40 devices take indexes 0 to 39, so the stored path is added at index 40. Entry 39 is
    // port number 40, the one named in the message.
    const int storedEntry = 40;
    const struct {
        QString storedPath;
        size_t boxes; // the old choice fails its test as well
    } cases[] = {{pty.DevicePath(), 1}, {QStringLiteral("/dev/morvale-none"), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedPath.toStdString());
        modGlobal.ComSettings.Type = 0;
        modGlobal.ComSettings.Number = 7;
        mscComm().SetDevicePath(c.storedPath);
        // Boxes from the row before would spoil the count.
        boxes.Clear();
        Load();
        ASSERT_EQ(Ports().currentIndex(), storedEntry);
        Pick(Ports(), 39);
        ASSERT_EQ(boxes.Shown().size(), c.boxes);
        EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Com - port 40 Cannot be opened!"));
        EXPECT_EQ(boxes.Shown()[0].style, 16);
        EXPECT_EQ(Ports().currentIndex(), storedEntry);
        // Both the path and the number 7 must be restored, not just the selected entry. With the
        // terminal the second test succeeds, so there is one box and PortOpen is true; with the
        // missing path it fails too, which gives two boxes and false.
        EXPECT_EQ(mscComm().DevicePath(), c.storedPath);
        EXPECT_EQ(modGlobal.ComSettings.Number, 7);
        EXPECT_EQ(modGlobal.ComSettings.PortOpen, c.boxes == 1) << "the old choice was tested again";
        EXPECT_FALSE(mscComm().PortOpen());
        window.reset();
    }
}

} // namespace
} // namespace main_tests
