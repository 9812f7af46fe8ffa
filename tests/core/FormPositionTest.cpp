#include "core/FormPosition.h"

#include "SettingsFixture.h"
#include "StandInWindow.h"

using namespace platform;

namespace {

// A 1920 by 1080 screen is 28800 by 16200 twips.
struct FormPositionTest : SettingsTest {
    StandInWindow form;
    QString Base() const { return Key({}); }
    void Store(int32_t width, int32_t height, int32_t left, int32_t top, int32_t state) {
        const std::pair<const char*, int32_t> values[] = {
            {"frmMain Width", width}, {"frmMain Height", height}, {"frmMain Left", left},
            {"frmMain Top", top},     {"frmMain WindowState", state}};
        for (const auto& [name, value] : values)
            WriteDWord(RegistryRoot::CurrentUser, QString::fromLatin1(name), value);
    }
    void Restore() { FormPosition(form, Base(), false, 9900, 5200); }
};

TEST_F(FormPositionTest, NothingStoredCentresTheMinimumSize) {
    Restore();
    EXPECT_EQ(form.state, WindowState::Normal);
    // 9900 x 5200 twips at (14400 - 4950, 8100 - 2600) = (9450, 5500)
    EXPECT_EQ(form.geometry, QRect(630, 367, 660, 347));
}

TEST_F(FormPositionTest, RestoringKeepsTheMinimumSizeAndNeverOpensMinimised) {
    Store(15000, 3000, 1500, 750, 1);
    Restore();
    EXPECT_EQ(form.state, WindowState::Normal);
    EXPECT_EQ(form.geometry, QRect(100, 50, 1000, 347));
}

TEST_F(FormPositionTest, AStoredMaximisedFormReopensMaximised) {
    Store(15000, 9000, 1500, 750, 2);
    form.geometry = QRect(1, 2, 3, 4);
    Restore();
    EXPECT_EQ(form.state, WindowState::Maximized);
    EXPECT_EQ(form.geometry, QRect(1, 2, 3, 4));
}

TEST_F(FormPositionTest, AFormLargerThanTheScreenOpensMaximised) {
    Store(28815, 9000, 0, 0, 0);
    Restore();
    EXPECT_EQ(form.state, WindowState::Maximized);
}

TEST_F(FormPositionTest, SavingAMaximisedFormKeepsTheLastNormalPlacement) {
    Store(15000, 9000, 1500, 750, 0);
    form.state = WindowState::Maximized;
    form.geometry = QRect(0, 0, 1920, 1080);
    FormPosition(form, Base(), true, 0, 0);
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain WindowState"))->number, 2u);
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain Width"))->number, 15000u);

    form.state = WindowState::Normal;
    form.geometry = QRect(40, 30, 800, 600);
    FormPosition(form, Base(), true, 0, 0);
    Restore();
    EXPECT_EQ(form.geometry, QRect(40, 30, 800, 600));
    EXPECT_EQ(ReadUser(QStringLiteral("frmMain Left"))->number, 600u);
}

} // namespace
