// The start view's link to the maker's web page.
#include "frmMain.h"

#include "EventHook.h"
#include "HandlerGuard.h"

#include "platform/UrlOpener.h"

#include <QLabel>
#include <QMouseEvent>

namespace ui {
namespace {

constexpr int16_t kLink = 6;

} // namespace

void frmMain::ConnectStartView() {
    for (size_t i = 0; i < lblInfo.size(); ++i) {
        const auto index = static_cast<int16_t>(i);
        EventHook::Install(*lblInfo[i], [this, index](QEvent& event) {
            if (event.type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent&>(event).button() == Qt::LeftButton)
                Guarded([&] { lblInfo_Click(index); });
            return false;
        });
    }
    // The pointing hand exactly while the mouse is over the link.
    lblInfo[kLink]->setCursor(Qt::PointingHandCursor);
}

void frmMain::lblInfo_Click(int16_t Index) {
    // When no browser opens, nothing happens.
    if (Index == kLink)
        platform::OpenUrl(QStringLiteral("http://") + lblInfo[kLink]->text());
}

} // namespace ui
