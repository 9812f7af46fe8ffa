// The form data of the main window: every control in its container, under its name.
#include "frmMain.h"

#include "HandlerGuard.h"
#include "HostedControl.h"
#include "Pictures.h"
#include "TwinButton.h"
#include "TwipsGeometry.h"

#include "core/GlobalState.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/NamedControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using platform::MakeNamed;

namespace ui {
namespace {

// The logger list class is built twice, as lglLogger in the graph view and as lgtLogger in the
// table view, so a change to that control shows in both legends.
const QString kLoggerList = u"Kertix.LoggerList"_s;
const QString kLoggerWorks = u"Kertix.LoggerWorks"_s;
const QString kKeyButton = u"Kertix.KeyButton"_s;

QGroupBox* Frame(QWidget* parent, const QString& name) {
    return MakeNamed<QGroupBox>(parent, name);
}

// Plain text is set because a QLabel by default guesses whether its text is rich text. A caption
// holding something like a tag would then be read as markup and lose characters.
QLabel* Label(QWidget* parent, const QString& name) {
    QLabel* label = MakeNamed<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Labels that size themselves to their caption in one line.
QLabel* AutoSizeLabel(QWidget* parent, const QString& name) {
    QLabel* label = Label(parent, name);
    // Most callers place these labels by position alone and leave the size to the caption. The
    // threshold row is the exception: it gives its labels a width and height as well.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QComboBox* DropDownList(QWidget* parent, const QString& name) {
    return MakeNamed<QComboBox>(parent, name);
}

} // namespace

// Runs the six builders, window controls first, then the views in the order of their numbers 0 to
// 4. The hosted controls receive a key made from modGlobal.RegistryBase while they are built, so
// that value must be set before this call. The final loop skips slots 0 and 1 of cmdHotKey, which
// stay null, and lower() puts each twin beneath its siblings.
void frmMain::BuildControls() {
    BuildWindowControls();
    BuildStartView();
    BuildGraphView();
    BuildSetupView();
    BuildLoggerView();
    BuildTableView();
    // The twins lie behind every other control.
    for (QPushButton* twin : cmdHotKey)
        if (twin)
            twin->lower();
}

// Builds what belongs to no view and therefore has the window itself as parent. Toolbar buttons
// count from 1, and the first is the separator, so handlers and twins start at 2. Array slots
// equal button numbers: cmdHotKey[10] is the twin of button 10, which is why the array has 11
// places.
void frmMain::BuildWindowControls() {
    imlBilder = ToolbarPictures();
    imlStatus = StatusPictures();
    tlbButtons = new ToolBar(u"tlbButtons"_s, 10, this);
    // Button 1 is a separator at the start of the bar.
    tlbButtons->Button(1).setEnabled(false);
    tlbButtons->move(0, 0);
    // The window is the context object of the connection, so Qt drops it when the window goes. The
    // handler runs through Guarded because Qt does not support exceptions that leave a slot.
    connect(tlbButtons, &ToolBar::ButtonClick, this,
            [this](int index) { Guarded([&] { tlbButtons_ButtonClick(static_cast<int16_t>(index)); }); });
    for (int16_t k = 2; k <= 10; ++k) {
        QPushButton* twin = MakeNamed<TwinButton>(this, u"cmdHotKey_%1"_s.arg(k));
        // Without a focus policy a twin stays out of the Tab order and its click leaves the focus
        // in the field where the user was typing.
        twin->setFocusPolicy(Qt::NoFocus);
        // The number k is captured by value. A reference would point to a loop variable that is
        // gone by the time of the click.
        connect(twin, &QPushButton::clicked, this, [this, k] { Guarded([&] { cmdHotKey_Click(k); }); });
        cmdHotKey[static_cast<size_t>(k)] = twin;
    }
    // The text of this button is also an input: RunHandOvers writes a command line into it, and
    // cmdReadData_Click reads it back from there.
    cmdReadData = MakeNamed<QPushButton>(this, u"cmdReadData"_s);
    connect(cmdReadData, &QPushButton::clicked, this, [this] { Guarded([&] { cmdReadData_Click(); }); });
    cmdZoomOut = MakeNamed<QPushButton>(this, u"cmdZoomOut"_s, u"-"_s);
    cmdZoomIn = MakeNamed<QPushButton>(this, u"cmdZoomIn"_s, u"+"_s);
    pctLogo = MakeNamed<QLabel>(this, u"pctLogo"_s);
    pctLogo->setPixmap(LogoPicture());
    pctLogo->adjustSize();
    // Hosted controls are held by unique_ptr members, while the plain widgets are raw pointers
    // that are given a parent when made.
    kbGrafik = std::make_unique<HostedControl>(kKeyButton, u"kbGrafik"_s, *this,
                                               modGlobal.RegistryBase + u"\\frmMain"_s);
    // Positions are in twips, 1440 to the inch, so at 96 dpi 15 twips make one pixel and 9000
    // means 600. The zoom buttons take the two lower corners of this control's area: both span 460
    // to 660 downwards, and 300 twips stay free between them.
    MoveTwips(kbGrafik->Widget(), 9000, 60, 900, 600);
    MoveTwips(*cmdZoomOut, 9000, 460, 300, 200);
    MoveTwips(*cmdZoomIn, 9600, 460, 300, 200);
    mnuPopUp = MakeNamed<QMenu>(this, u"mnuPopUp"_s);
    // Both actions start without text. The menu owns the actions and the separator it creates, so
    // the members only refer to them and must not delete them.
    mnuCharge = mnuPopUp->addAction(QString());
    mnuCharge->setObjectName(u"mnuCharge"_s);
    mnuDummy_1 = mnuPopUp->addSeparator();
    mnuDummy_1->setObjectName(u"mnuDummy_1"_s);
    mnuDelete = mnuPopUp->addAction(QString());
    mnuDelete->setObjectName(u"mnuDelete"_s);
}

// Picture and labels sit in the inner widget fraMainRemove, so they can be moved or hidden
// together without touching the frame. No positions are set here. Labels 1 and 6 get a blue style;
// the other five keep the normal text colour.
void frmMain::BuildStartView() {
    fraMain = Frame(this, u"fraMain"_s);
    fraMainRemove = MakeNamed<QWidget>(fraMain, u"fraMainRemove"_s);
    pctLogger = MakeNamed<QLabel>(fraMainRemove, u"pctLogger"_s);
    pctLogger->setPixmap(LoggerPicture());
    pctLogger->adjustSize();
    for (size_t i = 0; i < lblInfo.size(); ++i)
        lblInfo[i] = AutoSizeLabel(fraMainRemove, u"lblInfo_%1"_s.arg(i));
    const QString blue = u"color: #0000FF"_s;
    lblInfo[1]->setStyleSheet(blue);
    lblInfo[6]->setStyleSheet(blue);
}

// The chart lies two levels deep, in fraDummy inside fraGrafik, so that it and its border share
// one parent. It comes from parts_.CreateGraph, which is called without a check and must therefore
// be supplied when the window is constructed.
void frmMain::BuildGraphView() {
    const QString formKey = modGlobal.RegistryBase + u"\\frmMain"_s;
    fraGrafik = Frame(this, u"fraGrafik"_s);
    lglLogger = std::make_unique<HostedControl>(kLoggerList, u"lglLogger"_s, *fraGrafik, formKey);
    fraDummy = Frame(fraGrafik, u"fraDummy"_s);
    vkgGrafik = parts_.CreateGraph(u"vkgGrafik"_s, *fraDummy, formKey);
    shpTabBorder = MakeNamed<QWidget>(fraDummy, u"shpTabBorder"_s);
    shpTabBorder->setStyleSheet(u"border: 1px solid black"_s);
    // A drawn frame around the chart: beneath it and never in the mouse's way.
    shpTabBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The border was made after the chart and would otherwise lie on top of it. stackUnder works
    // only between siblings, so the chart's widget has to be a direct child of fraDummy.
    shpTabBorder->stackUnder(&vkgGrafik->Widget());
    MoveTwips(lglLogger->Widget(), 100, 200, 3000, 4000);
    MoveTwips(*fraDummy, 3200, 120, 6000, 4080);
    // The border leaves 25 twips on every side of the chart: 35 - 10 at the left, 125 - 100 at the
    // top, 5990 - 5965 at the right and 4080 - 4055 at the bottom. Change both rectangles
    // together.
    MoveTwips(vkgGrafik->Widget(), 35, 125, 5930, 3930);
    MoveTwips(*shpTabBorder, 10, 100, 5980, 3980);
}

// Stacks six frames of equal width in fraParameter with fixed positions. Each starts about 100
// twips below the end of the one before: the second runs from 1000 to 1900 and the third begins at
// 2000. Making one taller means moving all those below it.
void frmMain::BuildSetupView() {
    fraParameter = Frame(this, u"fraParameter"_s);

    fraComType = Frame(fraParameter, u"fraComType"_s);
    MoveTwips(*fraComType, 105, 210, 9000, 700);
    cboComType = DropDownList(fraComType, u"cboComType"_s);
    cboComPort = DropDownList(fraComType, u"cboComPort"_s);
    lblComPort = AutoSizeLabel(fraComType, u"lblComPort"_s);
    MoveTwips(*lblComPort, 100, 300);
    MoveTwips(*cboComType, 1500, 250, 3000, 315);
    MoveTwips(*cboComPort, 4600, 250, 3000, 315);

    fraLoggerIDtoClear = Frame(fraParameter, u"fraLoggerIDtoClear"_s);
    MoveTwips(*fraLoggerIDtoClear, 105, 1000, 9000, 900);
    cboLoggerIDtoClear = DropDownList(fraLoggerIDtoClear, u"cboLoggerIDtoClear"_s);
    cmdClear = MakeNamed<QPushButton>(fraLoggerIDtoClear, u"cmdClear"_s);
    lblLoggerIDtoClear = Label(fraLoggerIDtoClear, u"lblLoggerIDtoClear"_s);
    lblLoggerIDtoClear->setWordWrap(true);
    MoveTwips(*cboLoggerIDtoClear, 100, 300, 2000, 315);
    MoveTwips(*cmdClear, 2150, 300, 1200, 315);
    MoveTwips(*lblLoggerIDtoClear, 3400, 350, 5500, 500);

    fraLoggerScaleValue = Frame(fraParameter, u"fraLoggerScaleValue"_s);
    MoveTwips(*fraLoggerScaleValue, 105, 2000, 9000, 1000);
    lblLoggerType = AutoSizeLabel(fraLoggerScaleValue, u"lblLoggerType"_s);
    cboLoggerType = DropDownList(fraLoggerScaleValue, u"cboLoggerType"_s);
    txtScaleValue = MakeNamed<QLineEdit>(fraLoggerScaleValue, u"txtScaleValue"_s);
    lblProzent = AutoSizeLabel(fraLoggerScaleValue, u"lblProzent"_s);
    cmdScaleValueOk = MakeNamed<QPushButton>(fraLoggerScaleValue, u"cmdScaleValueOk"_s);
    cmdScaleValueCancel = MakeNamed<QPushButton>(fraLoggerScaleValue, u"cmdScaleValueCancel"_s);
    MoveTwips(*lblLoggerType, 100, 200);
    MoveTwips(*cboLoggerType, 100, 420, 1500, 315);
    MoveTwips(*txtScaleValue, 1650, 420, 600, 315);
    MoveTwips(*lblProzent, 2300, 470);
    MoveTwips(*cmdScaleValueOk, 2600, 420, 1200, 315);
    MoveTwips(*cmdScaleValueCancel, 3900, 420, 1200, 315);

    fraSavePath = Frame(fraParameter, u"fraSavePath"_s);
    MoveTwips(*fraSavePath, 105, 3100, 9000, 1100);
    lblSavePath = AutoSizeLabel(fraSavePath, u"lblSavePath"_s);
    txtSavePath = MakeNamed<QLineEdit>(fraSavePath, u"txtSavePath"_s);
    cmdSavePath = MakeNamed<QPushButton>(fraSavePath, u"cmdSavePath"_s);
    lblSavePathInfo = Label(fraSavePath, u"lblSavePathInfo"_s);
    lblSavePathInfo->setWordWrap(true);
    MoveTwips(*lblSavePath, 100, 200);
    MoveTwips(*txtSavePath, 100, 420, 6500, 315);
    MoveTwips(*cmdSavePath, 6650, 420, 1200, 315);
    MoveTwips(*lblSavePathInfo, 100, 750, 8000, 300);

    fraTreshold = Frame(fraParameter, u"fraTreshold"_s);
    MoveTwips(*fraTreshold, 105, 4300, 9000, 700);
    chkTreshold = MakeNamed<QCheckBox>(fraTreshold, u"chkTreshold"_s);
    lblMax = AutoSizeLabel(fraTreshold, u"lblMax"_s);
    txtMax = MakeNamed<QLineEdit>(fraTreshold, u"txtMax"_s);
    lblMiddle = AutoSizeLabel(fraTreshold, u"lblMiddle"_s);
    txtMiddle = MakeNamed<QLineEdit>(fraTreshold, u"txtMiddle"_s);
    lblMin = AutoSizeLabel(fraTreshold, u"lblMin"_s);
    txtMin = MakeNamed<QLineEdit>(fraTreshold, u"txtMin"_s);
    cmdTresholdOk = MakeNamed<QPushButton>(fraTreshold, u"cmdTresholdOk"_s);
    cmdTresholdCancel = MakeNamed<QPushButton>(fraTreshold, u"cmdTresholdCancel"_s);
    // Nine controls, each 900 wide, are set 950 apart, leaving gaps of 50. The last starts at 100
    // + 8 * 950 = 7700 and ends at 8600, inside the frame's 9000; a tenth would end at 9550 and no
    // longer fit.
    float left = 100;
    // The order of this list is the order from left to right. The element type is spelled out
    // because the pointers have different types, from which none could be deduced.
    for (QWidget* control :
         std::initializer_list<QWidget*>{chkTreshold, lblMax, txtMax, lblMiddle, txtMiddle, lblMin, txtMin,
                                         cmdTresholdOk, cmdTresholdCancel}) {
        MoveTwips(*control, left, 250, 900, 315);
        left += 950;
    }

    fraGraphTable = Frame(fraParameter, u"fraGraphTable"_s);
    MoveTwips(*fraGraphTable, 105, 5100, 9000, 700);
    chkGraphTable = MakeNamed<QCheckBox>(fraGraphTable, u"chkGraphTable"_s);
    MoveTwips(*chkGraphTable, 100, 250, 3000, 315);

    // Buddies: a label's access key moves the focus to the control beside it.
    lblSavePath->setBuddy(txtSavePath);
}

// Builds the search count, the logger toolbar with its twins, and the list of found loggers. This
// toolbar has no leading separator, so buttons and twins run from 1 to 4 and only slot 0 of
// cmdHotKeyLogger stays null.
void frmMain::BuildLoggerView() {
    fraLogger = Frame(this, u"fraLogger"_s);
    lblSearchCount = AutoSizeLabel(fraLogger, u"lblSearchCount"_s);
    txtLoggerCounter = MakeNamed<QLineEdit>(fraLogger, u"txtLoggerCounter"_s, u"1"_s);
    vsbLoggerCounter = MakeNamed<QScrollBar>(fraLogger, u"vsbLoggerCounter"_s, Qt::Vertical);
    // The range is 1 to 3, and the bar starts at the same 1 as the text field, so the two agree
    // before the first change.
    vsbLoggerCounter->setRange(1, 3);
    vsbLoggerCounter->setValue(1);
    // The up arrow raises the count.
    vsbLoggerCounter->setInvertedAppearance(true);
    lblSearchLogger_0 = AutoSizeLabel(fraLogger, u"lblSearchLogger_0"_s);
    lblSearchCount->setBuddy(txtLoggerCounter);
    tlbLoggerButtons = new ToolBar(u"tlbLoggerButtons"_s, 4, fraLogger);
    // The target is looked up at each click, not now, so it may be set after the window is built.
    // While it is empty, a click does nothing.
    connect(tlbLoggerButtons, &ToolBar::ButtonClick, this, [this](int index) {
        Guarded([&] {
            if (neighbours_.LoggerToolbarClick)
                neighbours_.LoggerToolbarClick(static_cast<int16_t>(index));
        });
    });
    for (int16_t k = 1; k <= 4; ++k) {
        QPushButton* twin = MakeNamed<TwinButton>(fraLogger, u"cmdHotKeyLogger_%1"_s.arg(k));
        twin->setFocusPolicy(Qt::NoFocus);
        connect(twin, &QPushButton::clicked, this, [this, k] { Guarded([&] { cmdHotKeyLogger_Click(k); }); });
        cmdHotKeyLogger[static_cast<size_t>(k)] = twin;
    }
    lgwLogger = std::make_unique<HostedControl>(kLoggerWorks, u"lgwLogger"_s, *fraLogger,
                                                modGlobal.RegistryBase + u"\\frmMain"_s);
    MoveTwips(*lblSearchCount, 200, 650);
    MoveTwips(*txtLoggerCounter, 1300, 600, 400, 300);
    // The bar begins at 1700, exactly where the field ends (1300 + 400), so the two look like one
    // spin control.
    MoveTwips(*vsbLoggerCounter, 1700, 600, 200, 300);
    MoveTwips(*lblSearchLogger_0, 2000, 650);
    MoveTwips(*tlbLoggerButtons, 3000, 200);
    MoveTwips(lgwLogger->Widget(), 100, 1200, 9000, 4000);
}

// The legend has the same rectangle as the one in the graph view, so it keeps its place when the
// user switches between the two. The grid starts 100 twips to its right, at 3200.
void frmMain::BuildTableView() {
    fraTabelle = Frame(this, u"fraTabelle"_s);
    lgtLogger = std::make_unique<HostedControl>(kLoggerList, u"lgtLogger"_s, *fraTabelle,
                                                modGlobal.RegistryBase + u"\\frmMain"_s);
    mshLogger = MakeNamed<platform::FlexGrid>(fraTabelle, u"mshLogger"_s);
    MoveTwips(lgtLogger->Widget(), 100, 200, 3000, 4000);
    MoveTwips(*mshLogger, 3200, 200, 6000, 4000);
}

} // namespace ui
