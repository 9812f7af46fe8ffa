/*
 * Shows the progress window of a running action: status line, elapsed time, bar and a Cancel
 * button. The layout is computed in twips and set in pixels by Form_Resize, which runs on show, on
 * resize and after FitStatusLine has chosen the width. The first show queues the Shown callback,
 * which starts the work. Closing the window or pressing Esc only clicks Cancel, so the window does
 * not close itself. A hidden line edit passes key presses on through the KeyDown callback.
 */
#include "WorksDialog.h"

#include "platform/Twips.h"
#include "platform/widgets/FormFont.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

using platform::PixelsFromTwips;
using platform::TwipsFromPixels;

constexpr int32_t kWidth = 5500;
constexpr int32_t kHeight = 1300;
constexpr int32_t kTextWidth = 3600;
constexpr int32_t kTextHeight = 195;
constexpr int32_t kMargin = 100;
constexpr int32_t kGap = 50;
constexpr int32_t kBarExtra = 120;
constexpr int kTimerMs = 1000;
constexpr int kStatusLines = 2;

// Counts on for the whole run of the program, so no two calls share a number: the first dialog
// takes 1 and 2, the next 3 and 4.
int32_t NextHandle() {
    static int32_t last = 0;
    return ++last;
}

QRect TwipsRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {PixelsFromTwips(left), PixelsFromTwips(top), PixelsFromTwips(width), PixelsFromTwips(height)};
}

// The ampersand marks a button's shortcut letter and is not drawn, so it must not count towards
// the width.
int32_t TextWidthTwips(const QWidget& widget, QString text) {
    return TwipsFromPixels(widget.fontMetrics().horizontalAdvance(text.remove(u'&')));
}

} // namespace

// The window hints ask for a title bar without a close button.
WorksDialog::WorksDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lblText_(new QLabel(this)), lblTime_(new QLabel(this)), pgbWorks_(new QProgressBar(this)),
      cmdCancel_(new QPushButton(this)), tmrTime_(new QTimer(this)), txtWork_(new QLineEdit(this)),
      txtWorkHandle_(NextHandle()), progressHandle_(NextHandle()) {
    lblText_->setObjectName(QStringLiteral("lblText"));
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    pgbWorks_->setObjectName(QStringLiteral("pgbWorks"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    tmrTime_->setObjectName(QStringLiteral("tmrTime"));
    txtWork_->setObjectName(QStringLiteral("txtWork"));
    // The main window's font, which the fixed sizes below were made for.
    setFont(platform::FormFont());
    lblText_->setTextFormat(Qt::PlainText);
    lblTime_->setTextFormat(Qt::PlainText);
    lblText_->setGeometry(TwipsRect(kMargin, kMargin, kTextWidth, kTextHeight));
    pgbWorks_->setRange(0, 100);
    pgbWorks_->setValue(0);
    cmdCancel_->setDefault(true);
    cmdCancel_->setAutoDefault(true);
    tmrTime_->setInterval(kTimerMs);
    txtWork_->hide();
    // The dialog sees the key events of the hidden field before the field does, in eventFilter.
    txtWork_->installEventFilter(this);
    resize(PixelsFromTwips(kWidth), PixelsFromTwips(kHeight));
}

void WorksDialog::SetStatus(const QString& caption) {
    if (lblText_->text() != caption)
        lblText_->setText(caption);
}

void WorksDialog::FitStatusLine(const QStringList& captions) {
    // The fixed widths were made for a narrower font than ours.
    int32_t widest = kTextWidth;
    for (const QString& caption : captions)
        widest = std::max(widest, TextWidthTwips(*this, caption));
    const int32_t timeWidth = TextWidthTwips(*this, lblTime_->text());
    // Room for both margins, the widest caption, the gap and the time, but never less than the
    // standard width: a caption of 5000 and a time of 700 need 200 + 5000 + 50 + 700 = 5950 twips.
    int32_t clientWidth = std::max(kWidth, 2 * kMargin + widest + kGap + timeWidth);
    if (const QScreen* screen = this->screen())
        clientWidth = std::min(clientWidth, TwipsFromPixels(screen->availableGeometry().width()));
    // Where the screen limits the width, a long caption can still wrap onto the second line
    // allowed for below.
    lblText_->setWordWrap(true);
    const QRect text = lblText_->geometry();
    lblText_->setGeometry(text.left(), text.top(), text.width(), kStatusLines * fontMetrics().lineSpacing());
    setFixedWidth(PixelsFromTwips(clientWidth));
    // Called directly because setting the same width again sends no resize event, and the new
    // label height would then not move the bar and button.
    Form_Resize();
}

// QDialog calls this for Esc; the base version is not called, since it would hide the window while
// the action is still running.
void WorksDialog::reject() {
    cmdCancel_->click();
}

void WorksDialog::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window open, and the click leaves the ending to whoever
    // handles Cancel.
    event->ignore();
    cmdCancel_->click();
}

void WorksDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Resize();
    // Later shows of the same dialog lay it out again but do not start the action a second time.
    if (shown_)
        return;
    shown_ = true;
    // After the show has finished, so the action runs with the window on screen.
    QTimer::singleShot(0, this, [this] {
        // The callback is looked up when the timer fires, so an empty one is simply skipped. The
        // timer is bound to this dialog and does not fire once it is destroyed.
        if (Shown)
            Shown();
    });
}

void WorksDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool WorksDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtWork_ && event->type() == QEvent::KeyPress) {
        if (KeyDown)
            KeyDown(static_cast<QKeyEvent*>(event)->key());
        // Key presses are swallowed even without a handler, so the hidden field never collects
        // text.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WorksDialog::Form_Resize() {
    // setFixedSize below can send a resize event that leads back here; the flag ends that inner
    // call at once.
    if (layingOut_)
        return;
    layingOut_ = true;
    const int32_t clientWidth = TwipsFromPixels(width());
    const QRect text = lblText_->geometry();
    const int32_t textLeft = TwipsFromPixels(text.left());
    const int32_t textTop = TwipsFromPixels(text.top());
    const int32_t textHeight = TwipsFromPixels(text.height());

    const int32_t timeWidth = TextWidthTwips(*this, lblTime_->text());
    // The time keeps the same margin on the right as the status line on the left. At 5500 twips,
    // with a left margin of 100 and a time width of 700, it starts at 4700 and leaves 4700 - 50 -
    // 100 = 4550 for the status line.
    const int32_t timeLeft = clientWidth - textLeft - timeWidth;
    lblTime_->setGeometry(TwipsRect(timeLeft, textTop, timeWidth, textHeight));
    // The status line takes the room left of the elapsed time.
    lblText_->setGeometry(TwipsRect(textLeft, textTop, std::max(0, timeLeft - kGap - textLeft), textHeight));

    // Everything below follows from the height of the status line. With one line of 195 twips the
    // bar starts at 345, the button at 710, and the window is 1075 high, apart from pixel
    // rounding.
    const int32_t barTop = textTop + textHeight + kGap;
    const int32_t barHeight = kTextHeight + kBarExtra;
    pgbWorks_->setGeometry(TwipsRect(textLeft, barTop, clientWidth - 2 * textLeft, barHeight));

    const int32_t buttonHeight = kTextHeight + kBarExtra;
    // The button's own height is added to its text width as padding, so it grows with a longer
    // translation.
    const int32_t buttonWidth = TextWidthTwips(*this, cmdCancel_->text()) + buttonHeight;
    const int32_t buttonTop = barTop + barHeight + kGap;
    cmdCancel_->setGeometry(
        TwipsRect(clientWidth / 2 - buttonWidth / 2, buttonTop, buttonWidth, buttonHeight));

    const int newHeight = PixelsFromTwips(buttonTop + buttonHeight + kGap);
    // The width stays as it is; only the height follows the content, and fixing both keeps the
    // user from resizing the window.
    setFixedSize(width(), newHeight);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // Centred again after every layout, since a change of size would otherwise leave the
        // window off centre.
        move(area.center().x() - width() / 2, area.center().y() - newHeight / 2);
    }
    layingOut_ = false;
}
