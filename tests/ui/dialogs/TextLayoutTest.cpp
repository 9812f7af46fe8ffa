// The free text dialog's layout: the relations on a window kept in memory,
// and the real window in both languages with nothing cut off or covered,
// photographed into the artifacts.
#include "TextDialogFixture.h"

#include "../main/MemoryGeometry.h"

#include "ui/dialogs/TextFieldsLayout.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>

namespace text_tests {
namespace {

using namespace Qt::StringLiterals;
using main_tests::MemoryGeometry;
using text_layout::BoxName;
using text_layout::LabelName;

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        g.availableArea = {0, 0, 20000, 12000};
        g.frameMargins = {60, 300, 60, 60};
        g[u"cmdWrite"_s].caption = u"W&rite"_s;  // 600 wide
        g[u"cmdClose"_s].caption = u"C&ancel"_s; // 700 wide
    }
    // Fields are numbered from 0 on each call, so a second call overwrites the label boxes of the
    // first. The input box is only named here and gets no size, which leaves it all zero until a
    // layout has run; the minimised test relies on that.
    void AddFields(std::initializer_list<float> captionWidths) {
        int i = 0;
        for (float width : captionWidths) {
            g[LabelName(i)].box = {0, 0, width, 195};
            g[BoxName(i)];
            ++i;
        }
    }
    MemoryGeometry g;
};

TEST_F(TextLayout, RowsFollowTheWidestCaptionAndTheButtonsAreCentredUnderThem) {
    AddFields({600, 900});
    text_layout::ArrangeTextFields(g, 2);
    // A row is the label height of 195 plus 100, so 295. The label sits centred in it: 195 + (295
    // - 195) / 2 = 245. The boxes begin at 1050, which is the margin 100, the widest caption 900
    // and a gap of 50.
    const float h = 195 + 100;
    EXPECT_EQ(g.Box(LabelName(0)), (ui::TwipsBox{100, 245, 600, 195}));
    EXPECT_EQ(g.Box(BoxName(0)), (ui::TwipsBox{1050, 195, 4000, h}));
    EXPECT_EQ(g.Box(LabelName(1)), (ui::TwipsBox{100, 195 + h + 50 + 50, 900, 195}));
    EXPECT_EQ(g.Box(BoxName(1)), (ui::TwipsBox{1050, 195 + h + 50, 4000, h}));
    const float buttonTop = g.Bottom(BoxName(1)) + 50;
    // Both buttons take the wider caption plus the row height, 700 + 295 = 995. They stand 50 to
    // either side of the middle, which is 5150 / 2 = 2575, so their left edges are 1530 and 2625.
    const float buttonWidth = 700 + h;
    const float middle = (2 * 100 + 900 + 50 + 4000) / 2;
    EXPECT_EQ(g.Box(u"cmdWrite"_s), (ui::TwipsBox{middle - 50 - buttonWidth, buttonTop, buttonWidth, h}));
    EXPECT_EQ(g.Box(u"cmdClose"_s), (ui::TwipsBox{middle + 50, buttonTop, buttonWidth, h}));
    EXPECT_FLOAT_EQ(g.client.width, 2 * middle);
    EXPECT_FLOAT_EQ(g.client.height, buttonTop + h + 100);
    // The frame counts in the centring. Its left margin of 60 and top margin of 300 are taken off
    // to reach the outer corner, and half the outer size must then lead to the middle of the 20000
    // by 12000 area.
    EXPECT_FLOAT_EQ(g.client.left - 60 + (g.client.width + 120) / 2, 10000);
    EXPECT_FLOAT_EQ(g.client.top - 300 + (g.client.height + 360) / 2, 6000);
}

TEST_F(TextLayout, TheWidthFollowsTheLongestCaptionAndTheHeightTheFieldCount) {
    AddFields({600, 900});
    text_layout::ArrangeTextFields(g, 2);
    const ui::TwipsBox two = g.client;
    g[LabelName(0)].box.width = 1500;
    AddFields({1500, 900, 300});
    text_layout::ArrangeTextFields(g, 3);
    // The widest caption grows from 900 to 1500, so the width gains 600. The third field adds one
    // row of 295 and its gap of 50.
    EXPECT_FLOAT_EQ(g.client.width, two.width + 600);
    EXPECT_FLOAT_EQ(g.client.height, two.height + 295 + 50);
}

TEST_F(TextLayout, NothingMovesWhileMinimised) {
    AddFields({600});
    g.minimized = true;
    text_layout::ArrangeTextFields(g, 1);
    EXPECT_EQ(g.Box(BoxName(0)), (ui::TwipsBox{}));
}

// Every control inside the window with its whole caption, none over another.
void ExpectNothingCutOffOrCovered(QWidget& window) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : controls) {
        const std::string name = c->objectName().toStdString();
        EXPECT_TRUE(window.rect().contains(c->geometry())) << name;
        const auto* label = qobject_cast<QLabel*>(c);
        const auto* button = qobject_cast<QPushButton*>(c);
        // The ampersand marks the access key and takes no room on screen, so it is removed before
        // measuring. Controls other than labels and buttons keep an empty caption, whose width of
        // 0 fits anywhere.
        const QString caption = QString(label    ? label->text()
                                        : button ? button->text()
                                                 : QString())
                                    .remove(u'&');
        EXPECT_LE(QFontMetrics(c->font()).horizontalAdvance(caption), c->width()) << name;
        for (QWidget* other : controls) {
            if (other != c)
                EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                    << name << " / " << other->objectName().toStdString();
        }
    }
}

TEST_F(TextDialogTest, TheRealWindowShowsEveryFieldWholeInBothLanguages) {
    WriteForm("&Lieferschein\t20\r\nKunde / Empf\xE4nger\t40\r\nCharge\t10\r\n");
    const int16_t i = AddLogger(u"LS 2024-117\tK\u00FChlhaus Nord\tC-88"_s);
    const QDir artifacts(QStringLiteral(MORVALE_TEST_ARTIFACTS));
    // Saving a picture fails when its folder does not exist, so the folder is made first.
    artifacts.mkpath(u"."_s);
    for (bool german : {true, false}) {
        UseLanguage(german);
        Open(i);
        ExpectNothingCutOffOrCovered(*dialog);
        EXPECT_TRUE(
            dialog->grab().save(artifacts.filePath(german ? u"frmText-de.png"_s : u"frmText-en.png"_s)));
    }
}

} // namespace
} // namespace text_tests
