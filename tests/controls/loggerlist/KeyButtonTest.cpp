/*
 * Tests a cross-shaped pad of arrows: its outline, the arm a press belongs to, the repeat of a
 * held arrow and the polling of keys. No test waits for a clock, since the timers' handlers
 * tmrStep_Timer and tmrKeys_Timer are called directly, one call for one tick. FakeKeyboard
 * replaces the installed keyboard state and decides which keys are down and which window is
 * active. PadEvents collects the pad's signals by name, and TakeAll hands them over and empties
 * the log between steps.
 */
#include "controls/loggerlist/KeyButton.h"
#include "controls/loggerlist/KeyboardState.h"
#include "platform/VirtualKeys.h"

#include <QPolygon>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <set>

// GoogleTest finds this by the namespace of the argument's type, so it stands in the global
// namespace beside QPoint and not in the unnamed one below.
inline void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}

namespace {


// Keys held or pressed as a test says, and one window that counts as active.
class FakeKeyboard : public kertix::KeyboardState {
public:
    // Installing returns the keyboard in place before, which the destructor puts back, so fakes
    // have to end in the reverse order of their creation.
    FakeKeyboard() : previous_(kertix::InstallKeyboard(this)) {}
    ~FakeKeyboard() override { kertix::InstallKeyboard(previous_); }

    bool Query(int16_t key) override {
        const bool result = held.contains(key) || pressed.contains(key);
        // A tap is reported once and then forgotten, while a held key answers true at each query.
        pressed.erase(key);
        return result;
    }
    bool IsActiveWindow(const QWidget* window) override { return window == active; }

    std::set<int16_t> held;
    std::set<int16_t> pressed;
    // While this is null, no window counts as active.
    const QWidget* active = nullptr;

private:
    kertix::KeyboardState* previous_;
};

// Every event of the pad by name, in order.
class PadEvents {
public:
    explicit PadEvents(KeyButton& pad) {
        const std::pair<const char*, void (KeyButton::*)()> events[] = {
            {"Top", &KeyButton::ClickTop},       {"Bottom", &KeyButton::ClickBottom},
            {"Left", &KeyButton::ClickLeft},     {"Right", &KeyButton::ClickRight},
            {"Center", &KeyButton::ClickCenter}, {"ZoomIn", &KeyButton::ClickZoomIn},
            {"ZoomOut", &KeyButton::ClickZoomOut}, {"Resize", &KeyButton::ClickResize},
            {"Back", &KeyButton::ClickBack}};
        for (const auto& [name, signal] : events)
            QObject::connect(&pad, signal, [this, name = std::string(name)] { raised.push_back(name); });
    }
    // Each check therefore sees only what was raised since the one before.
    std::vector<std::string> TakeAll() { return std::exchange(raised, {}); }

    std::vector<std::string> raised;
};

// A pad of 1500 x 1500 twips on a shown host window.
class Pad : public ::testing::Test {
protected:
    void SetUp() override {
        // 100 pixels at 15 twips each are the 1500 twips.
        pad.setGeometry(0, 0, 100, 100);
        host.show();
    }
    // The order of these members matters. The keyboard is installed before the pad exists and
    // removed after it is gone, and the pad is destroyed before its parent, which would otherwise
    // try to delete a member.
    FakeKeyboard keyboard;
    QWidget host;
    KeyButton pad{&host};
    PadEvents events{pad};
};

std::vector<QPoint> Points(const KeyButton& pad) {
    return {pad.KeyPoints().begin(), pad.KeyPoints().end()};
}

TEST_F(Pad, CornersFollowTheThirdsOfItsSize) {
    // Clockwise from the left arm's upper corner. The thirds are 500 and 1000 twips, 33.3 and 66.7
    // pixels, and are rounded to 33 and 67, not cut off.
    const std::vector<QPoint> square{{0, 33},  {33, 33},  {33, 0}, {67, 0},  {67, 33}, {100, 33},
                                     {100, 67}, {67, 67}, {67, 100}, {33, 100}, {33, 67}, {0, 67}};
    EXPECT_EQ(Points(pad), square);
    EXPECT_EQ(pad.mask(), QRegion(QPolygon(QList<QPoint>(square.begin(), square.end())), Qt::WindingFill));

    // 1000 x 700 twips: thirds of 333 and 233.
    const auto oblong = KeyButton::PointsOf(1000, 700);
    // Across, 333, 666 and 1000 twips become 22, 44 and 67 pixels; down, 233, 466 and 700 become
    // 16, 31 and 47.
    const std::vector<QPoint> expected{{0, 16}, {22, 16}, {22, 0}, {44, 0}, {44, 16}, {67, 16},
                                       {67, 31}, {44, 31}, {44, 47}, {22, 47}, {22, 31}, {0, 31}};
    EXPECT_EQ(std::vector<QPoint>(oblong.begin(), oblong.end()), expected);
}

TEST_F(Pad, BordersBelongToTheArms) {
    // Row 33 still counts as Top and column 67 already as Right, so along these lines the centre
    // keeps only pixels 34 to 66.
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(50, 33));
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(50, 33));
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(67, 50));
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(67, 50));
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(pad.IsPressed(KeyButton::Center));
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(events.TakeAll(), (std::vector<std::string>{"Top", "Right", "Center"}));
}

TEST_F(Pad, TheCentreNeverRepeats) {
    QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(pad.StepTimerRunning());
    // Ten ticks are far more than the three silent ones after which an arrow starts to repeat.
    for (int tick = 0; tick < 10; ++tick)
        pad.tmrStep_Timer();
    EXPECT_EQ(events.TakeAll(), std::vector<std::string>{"Center"});
}

TEST_F(Pad, AHeldArrowRepeatsAfterThreeSilentTicksEveryPress) {
    // The second round shows that a new press starts the count of silent ticks afresh; a count
    // left over from the first would raise Left too early.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mousePress(&pad, Qt::LeftButton, {}, QPoint(10, 50));
        EXPECT_TRUE(pad.StepTimerRunning());
        EXPECT_EQ(events.TakeAll(), std::vector<std::string>{"Left"});
        for (int tick = 1; tick <= 3; ++tick)
            pad.tmrStep_Timer();
        EXPECT_TRUE(events.TakeAll().empty());
        pad.tmrStep_Timer();
        pad.tmrStep_Timer();
        EXPECT_EQ(events.TakeAll(), (std::vector<std::string>{"Left", "Left"}));
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(10, 50));
        EXPECT_FALSE(pad.StepTimerRunning());
    }
}

TEST_F(Pad, PollsTheKeyboardOnlyForItsActiveWindow) {
    EXPECT_FALSE(pad.Keys());
    // Tapped before polling starts. No Resize turns up in the first result below, so switching the
    // keys on has to use up old taps.
    keyboard.pressed.insert(platform::VirtualKey::Home);
    pad.setKeys(true);
    EXPECT_TRUE(pad.Keys());
    keyboard.active = pad.window();
    keyboard.held = {platform::VirtualKey::Back, platform::VirtualKey::Up};
    pad.tmrKeys_Timer();
    pad.tmrKeys_Timer();
    // Within a tick the order is the pad's own, Top before Back, and a held key raises its event
    // on both ticks.
    EXPECT_EQ(events.TakeAll(), (std::vector<std::string>{"Top", "Back", "Top", "Back"}));

    QWidget other;
    keyboard.active = &other;
    pad.tmrKeys_Timer();
    EXPECT_TRUE(events.TakeAll().empty());

    keyboard.active = pad.window();
    keyboard.held.clear();
    keyboard.pressed = {platform::VirtualKey::Subtract, platform::VirtualKey::Add, platform::VirtualKey::Down, platform::VirtualKey::Left, platform::VirtualKey::Right, platform::VirtualKey::Home};
    pad.tmrKeys_Timer();
    // All six taps are served in one tick, in the pad's order and not in that of the set above.
    // The next tick finds them used up.
    EXPECT_EQ(events.TakeAll(),
              (std::vector<std::string>{"Bottom", "Left", "Right", "ZoomIn", "ZoomOut", "Resize"}));
    pad.tmrKeys_Timer();
    EXPECT_TRUE(events.TakeAll().empty());
}

TEST_F(Pad, AClickSwitchesPollingOnAndLeavingTheFocusOff) {
    QTest::mouseClick(&pad, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(pad.Keys());
    // Sent straight to the pad, so the test does not depend on the desktop moving the focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&pad, &leave);
    EXPECT_FALSE(pad.Keys());
}

} // namespace
