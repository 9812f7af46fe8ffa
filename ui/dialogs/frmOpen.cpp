// The open dialog's window: its controls, load, captions, layout and unload.
#include "frmOpen.h"

#include "OpenNavigation.h"
#include "OpenRows.h"
#include "SplitterStrip.h"

#include "core/FormPosition.h"
#include "core/GlobalState.h"
#include "platform/Twips.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/TwipsGeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::MakeNamed;
using platform::PixelsFromTwips;
using platform::TwipsFromPixels;

namespace ui {

namespace {

const QString kFormName = u"frmOpen"_s;
constexpr int16_t kDefaultWidth = 9000;
constexpr int16_t kDefaultHeight = 4000;
constexpr int32_t kMinimumWidth = 6000;
constexpr int32_t kMinimumHeight = 4000;
constexpr float kMargin = 100;
constexpr float kGap = 50;
// The limit in twips that MoveSplitter applies to both the navigation column and the list.
constexpr float kNarrowest = 1200;
constexpr int kStartDelayMs = 500;

constexpr int32_t kCaption = 314;
constexpr int32_t kPrompt = 313;
constexpr int32_t kSearching = 316;
constexpr int32_t kOpen = 112;
constexpr int32_t kCancel = 116;
// One text number per list column, in column order.
constexpr std::array<int32_t, 6> kColumnTitles{158, 159, 160, 122, 123, 124};

// Gives twips, as the layout does, and leaves out the ampersand, which marks a shortcut and is not
// drawn.
float TextWidth(const QWidget& window, const QString& text) {
    return static_cast<float>(TwipsFromPixels(window.fontMetrics().horizontalAdvance(QString(text).remove(u'&'))));
}

float TextHeight(const QWidget& window) {
    return static_cast<float>(TwipsFromPixels(window.fontMetrics().height()));
}

float Bottom(const QWidget& control) {
    return TopTwips(control) + HeightTwips(control);
}

} // namespace

// Form_Load fills and starts controls that BuildControls must have made, and the timer it starts
// needs the connection from Connect.
frmOpen::frmOpen(QWidget* parent) : QDialog(parent) {
    setObjectName(kFormName);
    setFont(platform::FormFont());
    setSizeGripEnabled(true);
    BuildControls();
    Connect();
    Form_Load();
}

frmOpen::~frmOpen() = default;

void frmOpen::BuildControls() {
    lblInfo = MakeNamed<QLabel>(this, u"lblInfo"_s);
    lstDrive = MakeNamed<QComboBox>(this, u"lstDrive"_s);
    lstFolder = MakeNamed<QListWidget>(this, u"lstFolder"_s);
    lblLine = new SplitterStrip(*this);
    lstInfo = MakeNamed<QTreeWidget>(this, u"lstInfo"_s);
    lstInfo->setRootIsDecorated(false);
    lstInfo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstInfo->setAllColumnsShowFocus(true);
    lstInfo->setUniformRowHeights(true);
    // Without this policy the list would not emit customContextMenuRequested, on which the popup
    // menu depends.
    lstInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only clickable sections emit sectionClicked; the sorting is done by the dialog's handler,
    // not by the tree.
    lstInfo->header()->setSectionsClickable(true);
    // A stretched last column would take its width from the window instead of from the stored
    // settings.
    lstInfo->header()->setStretchLastSection(false);
    // Made after the list, so it lies above the list where the two overlap.
    lblStatus = MakeNamed<QLabel>(this, u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignCenter);
    prbStatus = MakeNamed<QProgressBar>(this, u"prbStatus"_s);
    prbStatus->setTextVisible(false);
    cmdRead = MakeNamed<QPushButton>(this, u"cmdRead"_s);
    cmdCancel = MakeNamed<QPushButton>(this, u"cmdCancel"_s);
    tmrStart = MakeNamed<QTimer>(this, u"tmrStart"_s);
    tmrStart->setSingleShot(true);
    mnuPopUp = MakeNamed<QMenu>(this, u"mnuPopUp"_s);
    mnuFileName = mnuPopUp->addAction(QString());
    mnuFileName->setObjectName(u"mnuFileName"_s);
    setTabOrder(lstDrive, lstFolder);
    setTabOrder(lstFolder, lstInfo);
    setTabOrder(lstInfo, cmdRead);
    setTabOrder(cmdRead, cmdCancel);
}

void frmOpen::Connect() {
    // Wraps the slot bodies so that an error in a handler is dealt with at the dialog's boundary
    // instead of passing through Qt's event loop.
    const auto guarded = [](auto body) { Guarded(PositionOpenHandler, body); };
    connect(tmrStart, &QTimer::timeout, this, [=, this] { guarded([this] { tmrStart_Timer(); }); });
    // activated comes only from a choice by the user, so filling the box in Form_Load does not run
    // the handler.
    connect(lstDrive, &QComboBox::activated, this, [=, this] { guarded([this] { lstDrive_Change(); }); });
    // The folder's path is kept in the item's user data; the visible text is not used.
    connect(lstFolder, &QListWidget::itemActivated, this, [=, this](QListWidgetItem* item) {
        guarded([&] { SetFolderPath(item->data(Qt::UserRole).toString()); });
    });
    connect(lstInfo->header(), &QHeaderView::sectionClicked, this,
            [=, this](int column) { guarded([&] { lstInfo_ColumnClick(column); }); });
    connect(lstInfo, &QTreeWidget::itemDoubleClicked, this,
            [=, this](QTreeWidgetItem* item) { guarded([&] { lstInfo_DblClick(item); }); });
    connect(lstInfo, &QWidget::customContextMenuRequested, this,
            [=, this](const QPoint& at) { guarded([&] { lstInfo_MouseUp(at); }); });
    connect(cmdRead, &QPushButton::clicked, this, [=, this] { guarded([this] { cmdRead_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [=, this] { guarded([this] { cmdCancel_Click(); }); });
    lstFolder->installEventFilter(this);
}

void frmOpen::Form_Load() {
    setCursor(Qt::WaitCursor);
    // Setting the starting folder below must not scan: only the first tick does.
    listsEnabled_ = false;
    lstFolder->setEnabled(false);
    lstDrive->setEnabled(false);
    lstInfo->hide();
    lblStatus->show();
    prbStatus->show();
    cmdRead->setEnabled(false);
    // Must come before SetCaptions, which builds the columns from these widths and this sort
    // order.
    list_ = ReadListSettings();
    Cancelled_ = false;
    SetCaptions();
    setMinimumSize(PixelsFromTwips(kMinimumWidth), PixelsFromTwips(kMinimumHeight));
    // Read before FormPosition, because the resizing that may follow runs ArrangeControls, which
    // uses and limits this value.
    FramePosition_ = ReadFramePosition();
    setEnabled(false);
    FormPosition(*this, modGlobal.RegistryBase, false, kDefaultWidth, kDefaultHeight);
    // Enabling the dialog does not enable the two lists, since Qt remembers that they were
    // disabled on their own.
    setEnabled(true);
    places_ = OpenPlaces(modGlobal.AppMVLPath);
    for (const QString& place : places_)
        lstDrive->addItem(place, place);
    ShowFolder(ReadOpenFolder());
    lstFolder->setEnabled(true);
    lstDrive->setEnabled(true);
    listsEnabled_ = true;
    // The first scan waits for this tick, which leaves the event loop time to paint the window
    // with its searching text.
    tmrStart->start(kStartDelayMs);
}

void frmOpen::SetCaptions() {
    setWindowTitle(LangText(kCaption));
    lblInfo->setText(LangText(kPrompt));
    lblStatus->setText(LangText(kSearching));
    cmdRead->setText(LangText(kOpen));
    cmdCancel->setText(LangText(kCancel));
    mnuFileName->setText(QString());
    CreateInfoColumns();
    // Enter opens the chosen files; eventFilter takes this away while the folder list has the
    // focus.
    cmdRead->setDefault(true);
}

void frmOpen::CreateInfoColumns() {
    QStringList titles;
    for (int32_t id : kColumnTitles)
        titles.push_back(LangText(id));
    lstInfo->setHeaderLabels(titles);
    for (int i = 0; i < OpenColumnCount; ++i) {
        lstInfo->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        // The stored widths are in twips, the header wants pixels.
        lstInfo->setColumnWidth(i, PixelsFromTwips(list_.ColumnWidths[static_cast<size_t>(i)]));
    }
    lstInfo->header()->setSortIndicatorShown(true);
    // SortColumn counts from 1 and Qt from 0, so 1 with "Down" marks the first column as
    // ascending; a direction other than "Down" gives descending. This only draws the mark, and
    // Sort_lstInfo orders the rows.
    lstInfo->header()->setSortIndicator(list_.SortColumn - 1, list_.SortDirection == u"Down" ? Qt::AscendingOrder
                                                                                          : Qt::DescendingOrder);
}

void frmOpen::ArrangeControls() {
    // The size of a minimised window must not narrow the splitter position, which is saved on
    // unload.
    if (isMinimized())
        return;
    const float width = static_cast<float>(TwipsFromPixels(this->width()));
    const float height = static_cast<float>(TwipsFromPixels(this->height()));
    lblInfo->adjustSize();
    MoveTwips(*lblInfo, kMargin, kMargin);
    // Keeps room for the list in a narrow window. At a width of 6000 the column gets at most 4600,
    // which leaves the list from 4800 to 5900. The narrowed value stays when the window grows
    // again.
    FramePosition_ = std::min(FramePosition_, width - kNarrowest - 2 * kMargin);
    const float driveHeight = static_cast<float>(TwipsFromPixels(lstDrive->sizeHint().height()));
    const float driveTop = Bottom(*lblInfo) + kGap;
    MoveTwips(*lstDrive, kMargin, driveTop, FramePosition_, driveHeight);
    // Takes off the drive box, a button row of the same height and three gaps. With a height of
    // 4000, a drive height of 300 and a top of 350, the folder list gets 2900 and ends at 3600,
    // one gap above the buttons at 3650. The file list ends there too: 350 + 300 + 2900 + 50.
    const float folderHeight = height - (2 * driveHeight + driveTop + 3 * kGap);
    MoveTwips(*lstFolder, kMargin, Bottom(*lstDrive) + kGap, FramePosition_, folderHeight);
    const float listLeft = kMargin + FramePosition_ + kMargin;
    MoveTwips(*lstInfo, listLeft, driveTop, width - kMargin - listLeft, driveHeight + folderHeight + kGap);
    // Must follow the move of lstInfo, from whose position and width the status is placed.
    CentreStatus();
    MoveTwips(*lblLine, kMargin + FramePosition_, driveTop, std::max(kMargin, listLeft - kMargin - FramePosition_),
              HeightTwips(*lstInfo));
    const float buttonHeight = driveHeight;
    // Both buttons take the width of the longer caption, with one button height as padding.
    const float buttonWidth = std::max(TextWidth(*this, cmdRead->text()), TextWidth(*this, cmdCancel->text())) +
                              buttonHeight;
    const float buttonTop = height - buttonHeight - kGap;
    const float listRight = LeftTwips(*lstInfo) + WidthTwips(*lstInfo);
    // Placed from the right: Cancel ends flush with the list, and the open button stands one gap
    // to its left.
    MoveTwips(*cmdCancel, listRight - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    MoveTwips(*cmdRead, listRight - 2 * buttonWidth - kGap, buttonTop, buttonWidth, buttonHeight);
}

// Over the list and in the middle of the window; a text wider than the list wraps.
void frmOpen::CentreStatus() {
    const float width = static_cast<float>(TwipsFromPixels(this->width()));
    const float height = static_cast<float>(TwipsFromPixels(this->height()));
    const float listLeft = LeftTwips(*lstInfo);
    const float textWidth = std::min(TextWidth(*this, lblStatus->text()), WidthTwips(*lstInfo));
    // The height follows from the limited width, so wrapped lines are counted.
    const float textHeight =
        static_cast<float>(TwipsFromPixels(lblStatus->heightForWidth(PixelsFromTwips(static_cast<int32_t>(textWidth)))));
    // With a width of 9000, the list at 3000 and a text of 2000, the left edge is 3000 + 2950 -
    // 1000 = 4950, so the middle is 5950, halfway between 3000 and 8900.
    MoveTwips(*lblStatus, listLeft + (width - listLeft - kMargin) / 2 - textWidth / 2, height / 2 - textHeight / 2,
              textWidth, textHeight);
    MoveTwips(*prbStatus, listLeft, Bottom(*lblStatus) + kGap, WidthTwips(*lstInfo), TextHeight(*this) + kMargin);
}

// The splitter's move: the navigation column above 1200 and the list at least 1200 wide.
void frmOpen::MoveSplitter(float columnWidth) {
    // Both checks come before the first move, so a refused position leaves the layout and
    // FramePosition_ as they were.
    if (columnWidth <= kNarrowest)
        return;
    const float listLeft = LeftTwips(*lstFolder) + columnWidth + kMargin;
    // In a window 9000 wide a column of 7500 leaves the list exactly 1200 and is taken; 7501
    // leaves 1199 and is refused.
    const float listWidth = static_cast<float>(TwipsFromPixels(width())) - kMargin - listLeft;
    if (listWidth < kNarrowest)
        return;
    MoveTwips(*lstInfo, listLeft, TopTwips(*lstInfo), listWidth, HeightTwips(*lstInfo));
    CentreStatus();
    // Kept for the next ArrangeControls and for saving on unload.
    FramePosition_ = columnWidth;
    MoveTwips(*lstDrive, LeftTwips(*lstDrive), TopTwips(*lstDrive), columnWidth, HeightTwips(*lstDrive));
    MoveTwips(*lstFolder, LeftTwips(*lstFolder), TopTwips(*lstFolder), columnWidth, HeightTwips(*lstFolder));
    MoveTwips(*lblLine, LeftTwips(*lstFolder) + columnWidth, TopTwips(*lblLine), listLeft - kMargin - columnWidth,
              HeightTwips(*lblLine));
}

void frmOpen::resizeEvent(QResizeEvent* event) {
    // The base class puts the size grip into its corner here.
    QDialog::resizeEvent(event);
    Guarded(PositionOpenHandler, [this] { ArrangeControls(); });
}

// While the folder list has the focus, Enter opens a folder, not the files.
bool frmOpen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstFolder && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool folderFocused = event->type() == QEvent::FocusIn;
        // Both properties change together, because a dialog can make an auto-default button its
        // default again by itself.
        cmdRead->setAutoDefault(!folderFocused);
        cmdRead->setDefault(!folderFocused);
    }
    // The event is only watched, not consumed, so the list still handles its focus.
    return QDialog::eventFilter(watched, event);
}

void frmOpen::closeEvent(QCloseEvent* event) {
    // The window is closed by done() in Unload, not by Qt's handling of the event.
    event->ignore();
    Guarded(PositionOpenHandler, [this] {
        // Set before Unload, which takes the dialog's result from it.
        Cancelled_ = true;
        Unload();
    });
}

// Escape goes the way of the Cancel button, so the settings are saved, which QDialog::reject alone
// would not do.
void frmOpen::reject() {
    Guarded(PositionOpenHandler, [this] { cmdCancel_Click(); });
}

// Every way out saves the settings; the unload is never refused.
void frmOpen::Unload() {
    // A further close request after the first must not save again or call done() twice.
    if (unloaded_)
        return;
    unloaded_ = true;
    stopScan_ = true;
    // Stopped in case the dialog closes before the first tick, which would otherwise start a scan
    // on an unloaded dialog.
    tmrStart->stop();
    unsetCursor();
    // Comes before list_ is saved, so that the widths the user has dragged are in it.
    StoreColumnWidths();
    SaveListSettings(list_);
    // The true asks for saving, where Form_Load passes false to restore; it runs while the window
    // is still open.
    FormPosition(*this, modGlobal.RegistryBase, true, kDefaultWidth, kDefaultHeight);
    SaveFramePosition(FramePosition_);
    SaveOpenFolder(folderPath_);
    done(Cancelled_ ? QDialog::Rejected : QDialog::Accepted);
}

QString frmOpen::Name() const {
    return kFormName;
}

platform::WindowState frmOpen::State() const {
    // Tested first, because a window minimised from the maximised state carries both flags.
    if (isMinimized())
        return platform::WindowState::Minimized;
    return isMaximized() ? platform::WindowState::Maximized : platform::WindowState::Normal;
}

void frmOpen::SetState(platform::WindowState state) {
    // A minimised state is not brought back: anything but Maximized opens as a normal window.
    setWindowState(state == platform::WindowState::Maximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

QRect frmOpen::Geometry() const {
    // For a maximised or minimised window this gives the rectangle it returns to, not the one it
    // has now.
    return State() == platform::WindowState::Normal ? geometry() : normalGeometry();
}

void frmOpen::SetGeometry(const QRect& geometry) {
    setGeometry(geometry);
}

QSize frmOpen::ScreenSize() const {
    return screen()->size();
}

// The first argument has no effect here; only activate does anything.
void frmOpen::SetStaysOnTop(bool, bool activate) {
    if (activate)
        RestoreAndRaise();
}

void frmOpen::RestoreAndRaise() {
    raise();
    activateWindow();
}

} // namespace ui
