/*
 * Checks the layouts against the real window: its fonts, captions and nesting of widgets. A test
 * loads the window, SnapshotOf copies its state into a MemoryGeometry, and a function from
 * kLayouts lays out that copy. SeenControls turns the copy into rectangles relative to the window,
 * which OverlapsAt compares in pairs; Placed notes which controls a layout moved, so that their
 * boxes can be compared with those of the widgets. The language has to be set before the window is
 * loaded, and the window is dropped before the next language.
 */
#include "platform/Twips.h"
#include "platform/UrlOpener.h"
#include "tests/ui/main/MainFixture.h"
#include "tests/ui/main/MemoryGeometry.h"
#include "ui/main/WidgetGeometry.h"
#include "ui/main/layout/ViewLayouts.h"

#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace main_tests {
namespace {

using Layouts = MainWindowTest;

using Arrange = void (*)(ui::LayoutGeometry&);
// The index is the view number that is also passed to FrameEnabled, so the order matters: 0 start,
// 1 graph, 2 setup, 3 logger, 4 table. A changed order would lay out one view while another is
// shown.
constexpr Arrange kLayouts[] = {ui::ArrangeStartView, ui::ArrangeGraphView, ui::ArrangeSetupView,
                                ui::ArrangeLoggerView, ui::ArrangeTableView};

// Records which controls a layout placed.
class Placed final : public ui::LayoutGeometry {
public:
    // Keeps a reference, so the wrapped geometry has to outlive this object. Calls go through to
    // it, which means a layout run on the wrapper changes the wrapped geometry itself.
    explicit Placed(ui::LayoutGeometry& inner) : inner_(inner) {}
    // Filled by both forms of Move. Showing, hiding or checking a control does not enter it here,
    // and a control moved twice appears once.
    std::set<QString> names;

    float ClientWidth() const override { return inner_.ClientWidth(); }
    float ClientHeight() const override { return inner_.ClientHeight(); }
    ui::TwipsBox Box(const QString& c) const override { return inner_.Box(c); }
    void Move(const QString& c, float l, float t) override {
        names.insert(c);
        inner_.Move(c, l, t);
    }
    void Move(const QString& c, const ui::TwipsBox& b) override {
        names.insert(c);
        inner_.Move(c, b);
    }
    float TextWidth(const QString& t) const override { return inner_.TextWidth(t); }
    float TextHeight(const QString& t) const override { return inner_.TextHeight(t); }
    QString Caption(const QString& c) const override { return inner_.Caption(c); }
    QStringList Entries(const QString& c) const override { return inner_.Entries(c); }
    bool Shown(const QString& c) const override { return inner_.Shown(c); }
    void Show(const QString& c) override { inner_.Show(c); }
    void Hide(const QString& c) override { inner_.Hide(c); }
    int ButtonCount(const QString& t) const override { return inner_.ButtonCount(t); }
    void SetChecked(const QString& c, bool v) override { inner_.SetChecked(c, v); }
    bool GraphShowsValuesTable() const override { return inner_.GraphShowsValuesTable(); }
    bool Minimized() const override { return inner_.Minimized(); }
    ui::TwipsBox AvailableArea() const override { return inner_.AvailableArea(); }
    ui::TwipsMargins FrameMargins() const override { return inner_.FrameMargins(); }
    void PlaceClientArea(const ui::TwipsBox& b) override { inner_.PlaceClientArea(b); }

private:
    ui::LayoutGeometry& inner_;
};

// Where the screenshots of the views are kept for a look.
QString ScreenshotFolder() {
    // An empty variable counts as unset and leads to a folder below the current directory. Missing
    // parent folders are created too.
    const QString set = qEnvironmentVariable("MORVALE_SCREENSHOTS");
    const QString folder = set.isEmpty() ? QDir::current().filePath(QStringLiteral("screenshots")) : set;
    QDir().mkpath(folder);
    return folder;
}

// The controls that lay out their own insides.
const QStringList kHostedControls = {QStringLiteral("lglLogger"), QStringLiteral("lgtLogger"),
                                     QStringLiteral("lgwLogger"), QStringLiteral("kbGrafik"),
                                     QStringLiteral("vkgGrafik"), QStringLiteral("mshLogger")};

// A control a user sees, at its place in the window in twips.
struct SeenControl {
    // Borrowed from the window, so the entry is usable only as long as the window exists.
    QWidget* widget;
    // Relative to the window, not to the parent, so that controls from different frames can be
    // compared directly.
    QRectF box;
};

// The shown controls of the window as the layout in memory placed them; a
// widget the mouse passes through (a drawn frame) is no control.
std::vector<SeenControl> SeenControls(QWidget& window, const MemoryGeometry& memory) {
    std::vector<SeenControl> seen;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const auto own = memory.controls.find(widget->objectName());
        const auto* label = qobject_cast<QLabel*>(widget);
        // A label with neither text nor picture shows nothing to cover, so it is left out.
        const bool blank = label && label->text().trimmed().isEmpty() && label->pixmap().isNull();
        if (widget->objectName().isEmpty() || own == memory.controls.end() || widget->isWindow() ||
            widget->testAttribute(Qt::WA_TransparentForMouseEvents) || blank)
            continue;
        bool shown = true;
        QPointF offset;
        // Climbs from the control to the window and adds up the positions on the way. The first
        // step is the control itself, so one hidden ancestor or a hidden control is enough to drop
        // it.
        for (QWidget* up = widget; up && up != &window; up = up->parentWidget()) {
            // What lies inside a hosted control is placed by that control and not by the view's
            // layout, so it is not reported. The hosted control itself still counts.
            if (up != widget && kHostedControls.contains(up->objectName()))
                shown = false;
            const auto placed = memory.controls.find(up->objectName());
            // The copy in memory goes first, because the widgets still have the positions of the
            // window's real size. Containers it does not know are read from the widget and
            // converted from pixels.
            if (!up->objectName().isEmpty() && placed != memory.controls.end()) {
                shown = shown && placed->second.shown;
                offset += QPointF(placed->second.box.left, placed->second.box.top);
            } else {
                shown = shown && !up->isHidden();
                offset += QPointF(platform::TwipsFromPixels(up->x()), platform::TwipsFromPixels(up->y()));
            }
        }
        if (shown && own->second.box.width > 0 && own->second.box.height > 0)
            seen.push_back({widget, QRectF(offset, QSizeF(own->second.box.width, own->second.box.height))});
    }
    return seen;
}

// The zoom buttons stand in the key pad's lower corners, which its cross leaves empty.
bool PlacedOnThePad(const SeenControl& a, const SeenControl& b) {
    const QString pad = QStringLiteral("kbGrafik");
    const QStringList zoom = {QStringLiteral("cmdZoomIn"), QStringLiteral("cmdZoomOut")};
    // Tests both orders, as either control may come first in the pair.
    return (a.widget->objectName() == pad && zoom.contains(b.widget->objectName())) ||
           (b.widget->objectName() == pad && zoom.contains(a.widget->objectName()));
}

// "view: a / b" for every two controls of a view that cover each other at the
// size, laid out in memory in the window's language and font. Frames only
// hold controls: a frame's edge under the toolbar row covers nothing.
std::vector<std::string> OverlapsAt(ui::frmMain& window, QSize size) {
    std::vector<std::string> overlaps;
    for (int16_t view : {0, 1, 2, 3, 4}) {
        // Has to come before the snapshot, which takes over which controls the view shows.
        window.FrameEnabled(view);
        MemoryGeometry memory = SnapshotOf(window);
        // The size is changed in the copy alone. The window is not resized, so sizes below its
        // minimum can be tried as well.
        memory.clientWidth = static_cast<float>(platform::TwipsFromPixels(size.width()));
        memory.clientHeight = static_cast<float>(platform::TwipsFromPixels(size.height()));
        kLayouts[view](memory);
        const std::vector<SeenControl> shown = SeenControls(window, memory);
        std::vector<SeenControl> seen;
        // Keeps the controls that contain no other shown control. A frame would otherwise overlap
        // everything it holds.
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(seen), [&shown](const SeenControl& frame) {
            return std::none_of(shown.begin(), shown.end(),
                                [&frame](const SeenControl& c) {
                                    return c.widget != frame.widget && frame.widget->isAncestorOf(c.widget);
                                });
        });
        for (size_t i = 0; i < seen.size(); ++i)
            for (size_t k = i + 1; k < seen.size(); ++k) {
                const SeenControl& a = seen[i];
                const SeenControl& b = seen[k];
                // Rectangles that merely share an edge do not intersect, so controls may stand
                // side by side without a gap.
                if (!a.box.intersects(b.box) || PlacedOnThePad(a, b))
                    continue;
                overlaps.push_back(std::to_string(view) + ": " + a.widget->objectName().toStdString() + " / " +
                                   b.widget->objectName().toStdString());
            }
    }
    return overlaps;
}

// The window's minimum is the smallest width at which no control covers another in either language.
TEST_F(Layouts, FromTheMinimumSizeOnNoControlCoversAnotherInEitherLanguage) {
    bool narrowerOverlaps = false;
    for (int32_t language : {LanguageBases::English, LanguageBases::German}) {
        SCOPED_TRACE(language);
        modGlobal.LanguageBase = language;
        Load();
        const QSize minimum = Window().minimumSize();
        for (const QSize& size : {minimum, QSize(minimum.width(), 800), QSize(1024, 700), QSize(1920, 1080)})
            EXPECT_EQ(OverlapsAt(Window(), size), std::vector<std::string>{}) << size.width() << " x " << size.height();
        // Collected over both languages: the minimum is tight if one pixel less causes an overlap
        // in at least one of them. The language with shorter texts may have room to spare.
        narrowerOverlaps = narrowerOverlaps || !OverlapsAt(Window(), minimum - QSize(1, 0)).empty();
        window.reset();
    }
    EXPECT_TRUE(narrowerOverlaps) << "one pixel narrower, some control covers another";
}

TEST_F(Layouts, TheWindowMeasuresInTheStandInOfItsFont) {
    Load();
    const QFont font = Window().font();
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pointSizeF(), 8.25);
    // QFont keeps the family that was asked for, while QFontInfo tells which one was really found.
    // Text widths, and with them the minimum size, depend on the latter.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(Layouts, EachViewOnTheWidgetsEqualsTheLayoutInMemory) {
    const QString folder = ScreenshotFolder();
    for (int32_t language : {LanguageBases::English, LanguageBases::German}) {
        modGlobal.LanguageBase = language;
        Load();
        const QSize sizes[] = {Window().minimumSize(), QSize(1280, 800)};
        for (const QSize& size : sizes) {
            Window().resize(size);
            // Stops the test if the window did not take the size, since the comparisons and the
            // file names below rely on it.
            ASSERT_EQ(Window().size(), size);
            for (int16_t view : {0, 1, 2, 3, 4}) {
                SCOPED_TRACE(std::to_string(language) + " " + std::to_string(size.width()) + " view " +
                             std::to_string(view));
                // The state before the view is laid out, then both lay it out.
                MemoryGeometry memory = SnapshotOf(Window());
                // The snapshot has to precede this call: the setup layout reads the frame's former
                // place, so both sides must start from the same state.
                Window().FrameEnabled(view);
                Placed placed(memory);
                kLayouts[view](placed);
                ui::WidgetGeometry widgets(Window());
                // A layout that placed next to nothing would leave the loop below with nothing to
                // compare and pass.
                EXPECT_GT(placed.names.size(), 3u);
                for (const QString& name : placed.names)
                    EXPECT_EQ(widgets.Box(name), memory.Box(name)) << name.toStdString();
                // The German setup view at the larger size becomes view2-de-1280x800.png.
                const QString file = QStringLiteral("view%1-%2-%3x%4.png")
                                         .arg(view)
                                         .arg(language == LanguageBases::English ? u"en" : u"de")
                                         .arg(size.width())
                                         .arg(size.height());
                EXPECT_TRUE(Window().grab().save(QDir(folder).filePath(file)));
            }
        }
        window.reset();
    }
}

TEST_F(Layouts, NothingIsLaidOutWhileMinimisedAndRestoringLaysOutTheCurrentView) {
    Load();
    Window().FrameEnabled(3);
    QWidget& frame = Find(QStringLiteral("fraLogger"));
    const QRect before = frame.geometry();
    Window().showMinimized();
    // Changes the size while minimised, so a layout that ran anyway would show in the frame's
    // geometry.
    Window().resize(Window().width() + 120, Window().height() + 90);
    EXPECT_EQ(frame.geometry(), before);
    Window().showNormal();
    // The frame leaves 10 twips at either side, and the list is 220 narrower than the frame, as in
    // the layout tests in memory. The window's width is read after the restore, so the expected
    // values follow its current size.
    EXPECT_EQ(frame.width(), Window().width() - platform::PixelsFromTwips(20));
    EXPECT_EQ(Find(QStringLiteral("lgwLogger")).width(), frame.width() - platform::PixelsFromTwips(220));
}

TEST_F(Layouts, OnlyTheLinkOpensTheMakersPageAndShowsTheHand) {
    std::vector<QString> opened;
    const auto previous = platform::SetUrlOpenerHandler([&](const QString& url) {
        opened.push_back(url);
        // Reports that the page could not be opened, which lets the test check that no message box
        // follows.
        return false;
    });
    Load();
    for (int i = 0; i < 7; ++i) {
        QLabel& label = Find<QLabel>(QStringLiteral("lblInfo_%1").arg(i));
        QTest::mouseClick(&label, Qt::LeftButton);
        EXPECT_EQ(label.cursor().shape(), i == 6 ? Qt::PointingHandCursor : Qt::ArrowCursor) << i;
    }
    // A click on the frame around the labels must not open the page either.
    QTest::mouseClick(&Find(QStringLiteral("fraMainRemove")), Qt::LeftButton);
    // The handler refers to the local list, so it has to be replaced before the test ends.
    platform::SetUrlOpenerHandler(previous);
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("http://www.velk.example")});
    EXPECT_EQ(Find(QStringLiteral("fraMainRemove")).cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(boxes.Shown().empty()) << "a browser that does not open says nothing";
}

} // namespace
} // namespace main_tests
