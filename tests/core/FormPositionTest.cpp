#include "core/FormPosition.h"

#include "SettingsFixture.h"
#include "StandInWindow.h"

#include <array>

using namespace platform;

namespace {

// A 1920 by 1080 screen is 28800 by 16200 twips.
struct FormPositionTest : SettingsTest {
    StandInWindow form;
    QString Base() const { return Key({}); }
    void Store(int32_t width, int32_t height, int32_t left, int32_t top, int32_t state) {
        const std::pair<const char*, int32_t> values[] = {{"frmMain Width", width},
                                                          {"frmMain Height", height},
                                                          {"frmMain Left", left},
                                                          {"frmMain Top", top},
                                                          {"frmMain WindowState", state}};
        for (const auto& [name, value] : values)
            WriteDWord(RegistryRoot::CurrentUser, QString::fromLatin1(name), value);
    }
    void Restore() { FormPosition(form, Base(), false, 9900, 5200); }
};

TEST_F(FormPositionTest, RestoringKeepsTheFormWhollyUsable) {
    struct Case {
        const char* what;
        std::optional<std::array<int32_t, 5>> stored; // width, height, left, top, state
        WindowState state;
        QRect geometry; // the form's own before restoring, unless it is moved
    };
    const QRect untouched(1, 2, 3, 4);
    // In the minimised case 15000 twips give 1000 pixels, while the height of 3000 is raised to
    // the minimum 5200, which is 346.67 and rounds to 347. In the last case 28815 twips are 1921
    // pixels, one more than the screen has.
    const Case cases[] = {
        // 9900 x 5200 twips at (14400 - 4950, 8100 - 2600) = (9450, 5500)
        {"nothing stored centres the minimum size", std::nullopt, WindowState::Normal,
         QRect(630, 367, 660, 347)},
        {"minimised reopens normal, at least the minimum size", std::array{15000, 3000, 1500, 750, 1},
         WindowState::Normal, QRect(100, 50, 1000, 347)},
        {"maximised reopens maximised", std::array{15000, 9000, 1500, 750, 2}, WindowState::Maximized,
         untouched},
        {"wider than the screen opens maximised", std::array{28815, 9000, 0, 0, 0}, WindowState::Maximized,
         untouched},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps the values of the previous one from leaking in, which
        // the case with nothing stored depends on.
        testing_support::TempConfigDir fresh;
        if (c.stored) {
            const auto& [width, height, left, top, state] = *c.stored;
            Store(width, height, left, top, state);
        }
        // Resetting the geometry makes a maximised restore that moves the form visible.
        form.geometry = untouched;
        Restore();
        EXPECT_EQ(form.state, c.state) << c.what;
        EXPECT_EQ(form.geometry, c.geometry) << c.what;
    }
}

TEST_F(FormPositionTest, SavingAMaximisedFormKeepsTheLastNormalPlacement) {
    Store(15000, 9000, 1500, 750, 0);
    form.state = WindowState::Maximized;
    form.geometry = QRect(0, 0, 1920, 1080);
    FormPosition(form, Base(), true, 0, 0);
    // The state changes to 2, but the width stays at the stored 15000 and does not become the
    // screen's 28800.
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain WindowState"))->number, 2u);
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain Width"))->number, 15000u);

    form.state = WindowState::Normal;
    form.geometry = QRect(40, 30, 800, 600);
    FormPosition(form, Base(), true, 0, 0);
    Restore();
    EXPECT_EQ(form.geometry, QRect(40, 30, 800, 600));
    // Left is saved in twips: 40 pixels times 15.
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain Left"))->number, 600u);
}

} // namespace
