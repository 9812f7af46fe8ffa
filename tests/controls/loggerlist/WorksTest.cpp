/*
 * Checks the found-logger list through its public members and the geometry, colours and tool tips
 * of the elements that make up its rows. The fixture pins font and size first, so that positions
 * in twips can be worked out by hand. Tests then create rows, change them by index and look the
 * resulting elements up with Cell or the header widths with Column. Rows are placed on screen only
 * while AutoUpdate is on, so tests about positions switch it on, and the others read element
 * properties that do not depend on it.
 */
#include "LoggerListTestSupport.h"

#include "controls/loggerlist/LoggerWorks.h"

#include <QScrollBar>

namespace {

using loggerlist_test::FontOfLineHeight;
using E = LoggerWorks::Element;
using platform::PropertyBag;
using platform::PropertyExchange;

// A shown found-logger list 8610 twips wide, the line height pinned to 195 (header 295).
class Works : public ::testing::Test {
protected:
    // At 15 twips a pixel, 574 pixels give the 8610 twips and 400 give 6000. A different font or
    // size changes nearly every number expected below.
    void SetUp() override {
        works = std::make_unique<LoggerWorks>();
        works->setControlFont(FontOfLineHeight(195));
        works->resize(574, 400);
        works->show();
    }

    // Throws instead of returning a null reference, so a missing element ends the test with a
    // message before anything is read through it.
    const RowElement& Cell(E array, int index) const {
        const RowElement* element = works->Find(array, index);
        if (!element)
            throw std::runtime_error("missing row element");
        return *element;
    }
    float Column(LoggerWorks::Header button) const { return works->HeaderButton(button).Width(); }

    // Declared before the control, so it is destroyed after it and outlasts the control's own
    // clean-up.
    testing_support::TempConfigDir config;
    std::unique_ptr<LoggerWorks> works;
};

TEST_F(Works, ColumnsShareWhatTheFixedColumnsLeave) {
    works->setAutoUpdate(true);
    works->CreateValue();
    EXPECT_EQ(works->HeaderButton(LoggerWorks::cmdStatus).Width(), 295);
    // Rounded up, the two columns take 4116 of the 4115 twips available. The positions checked
    // below add up the rounded widths, not 2057.5.
    EXPECT_EQ(Column(LoggerWorks::cmdName), 2058); // (8610 - 295 - 4200) / 2 = 2057.5
    EXPECT_EQ(Column(LoggerWorks::cmdType), 2058);
    EXPECT_EQ(works->HeaderButton(LoggerWorks::cmdType).Left(), 295 + 1000 + 2058);
    EXPECT_EQ(works->HeaderButton(LoggerWorks::cmdDummy2).Left(), 295 + 1000 + 2 * 2058 + 200 + 2000);

    // Rows that need the bar: each column gives half of its 225.
    works->resize(574, 30);
    // 30 pixels are 450 twips, less than the header's 295 plus one row of 300, so the bar appears.
    EXPECT_FALSE(works->ScrollBar().isHidden());
    EXPECT_EQ(Column(LoggerWorks::cmdName), 1945); // (8610 - 295 - 225 - 4200) / 2

    works->resize(200, 400);
    // 200 pixels are 3000 twips, less than the fixed columns need: (3000 - 295 - 4200) / 2 is
    // negative, and the column stops at its minimum of 200.
    EXPECT_EQ(Column(LoggerWorks::cmdName), 200);
}

TEST_F(Works, RowsFollowTheHeaderHeight) {
    works->setAutoUpdate(true);
    const int16_t n = works->CreateValue();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Cell(E::fraValue, n).Height(), 300);
    // The first row starts directly below the header, whose height is 295.
    EXPECT_EQ(Cell(E::fraValue, n).Top(), 295);
    const RowElement& icon = Cell(E::imgStatus, n);
    // The picture begins 25 in from the left and top and reaches the row's foot: 25 + 275 = 300.
    EXPECT_EQ(QRectF(icon.Left(), icon.Top(), icon.Width(), icon.Height()), QRectF(25, 25, 275, 275));
    EXPECT_EQ(Cell(E::lblID, n).Left(), 295 + 50);
    // The label keeps a margin of 50 on both sides of its 1000 wide column, hence 1000 - 2 * 50.
    EXPECT_EQ(Cell(E::lblID, n).Width(), 900);
    EXPECT_EQ(Cell(E::shpMemoryLevel, n).Height(), 260);
    EXPECT_EQ(Cell(E::cmdOnLine, n).Height(), 300);
    EXPECT_EQ(Cell(E::TrennLine, n).Top(), 290);

    works->setControlFont(FontOfLineHeight(240));
    EXPECT_EQ(Cell(E::fraValue, n).Height(), 300); // built rows keep theirs
    // The new font gives 240 + 100 = 340. Rows of different heights can therefore stand in one
    // list, so code that places rows must not assume a common height.
    EXPECT_EQ(Cell(E::fraValue, works->CreateValue()).Height(), 340);
}

TEST_F(Works, TenRowsInAShortControlScrollBySeven) {
    works->resize(574, 100); // 1500 twips
    works->setAutoUpdate(true);
    for (int i = 0; i < 10; ++i)
        works->CreateValue();
    // average 3295 / 10 rounds to 330; 1500 / 330 - 1 rounds to 4; Max = 11 - 4.
    EXPECT_EQ(works->ScrollBar().maximum(), 7);
    // The bar's value is the place of the first row shown: at 3 the rows before it are hidden and
    // row 3 moves up to the header's foot.
    works->ScrollBar().setValue(3);
    EXPECT_FALSE(Cell(E::fraValue, 2).Visible());
    EXPECT_EQ(Cell(E::fraValue, 3).Top(), 295);
}

TEST_F(Works, WithoutAutoUpdateANewRowStaysAboveTheTop) {
    const int16_t n = works->CreateValue();
    // A row that is not yet arranged waits out of sight, its own height plus 100 above the top:
    // -(300 + 100).
    EXPECT_EQ(Cell(E::fraValue, n).Top(), -400);
    // Switching AutoUpdate on arranges the rows that already exist, without another CreateValue.
    works->setAutoUpdate(true);
    EXPECT_EQ(Cell(E::fraValue, n).Top(), 295);
}

TEST_F(Works, SelectionPaintsTheRowAndKeepsRedText) {
    for (int i = 0; i < 3; ++i)
        works->CreateValue();
    // 0x0000FF is red because the lowest byte holds the red part. Row 2 gets the one text colour
    // that selection must leave alone, row 3 a colour it must replace.
    works->setValueForeColor(2, 0x0000FF);
    works->setValueForeColor(3, 0x00FF00);
    works->SelectValue(2);
    EXPECT_EQ(Cell(E::lblName, 2).BackColor(), 0x8000000Du);
    EXPECT_EQ(Cell(E::lblName, 2).ForeColor(), 0x0000FFu);
    // The outline of the memory bar takes the selection's text colour, although the row's red text
    // does not.
    EXPECT_EQ(Cell(E::shpMemoryLevel, 2).BorderColor(), 0x8000000Eu);
    works->SelectValue(3);
    EXPECT_EQ(Cell(E::lblName, 3).ForeColor(), 0x8000000Eu);
    // Selecting another row gives the former one its own background back.
    EXPECT_EQ(Cell(E::lblName, 2).BackColor(), 0x80000005u);

    // The same index repaints nothing; new selection colours wait for the next selection.
    works->setSelectBackColor(0x00FFFF);
    works->SelectValue(3);
    EXPECT_EQ(Cell(E::lblID, 3).BackColor(), 0x8000000Du);
    // A colour set on the selected row shows once it is no longer selected.
    works->setValueBackColor(3, 0xABCDEF);
    // The row is still selected, so the selection's background stays in view over the colour just
    // set.
    EXPECT_EQ(Cell(E::fraValue, 3).BackColor(), 0x8000000Du);
    // Destroying the selected row also clears the selection, so that SelectedIndex does not name a
    // row that is gone.
    works->DestroyValue(3);
    EXPECT_EQ(works->SelectedIndex(), -1);
    works->SelectValue(1);
    EXPECT_EQ(Cell(E::lblID, 1).BackColor(), 0x00FFFFu);
}

TEST_F(Works, RemovingTheOnlyRowReleasesItsArrays) {
    const int16_t n = works->CreateValue();
    works->setValueBackColor(n, 0x123456);
    works->DestroyValue(n);
    // Without rows there is no entry to read, and the colour comes back as 0 rather than as the
    // default of a new row.
    EXPECT_EQ(works->ValueBackColor(n), 0u);
    works->setValueBackColor(n, 0x123456); // no entry: nothing
    EXPECT_EQ(works->ValueBackColor(n), 0u);
    EXPECT_EQ(works->CreateValue(), 1);
    // Index 1 is in use again but starts with the default colour, so nothing of the destroyed
    // row's 0x123456 survives.
    EXPECT_EQ(works->ValueBackColor(1), 0x80000005u);
    for (int i = 0; i < 2; ++i)
        works->CreateValue();
    works->DestroyValue(2);
    // Destroying an index that is already free does nothing; rows 1 and 3 stay as they are.
    works->DestroyValue(2);
    EXPECT_EQ(works->RowOrder(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(works->CreateValue(), 2);
    // The freed index is used again, but the row goes to the end. Index and place in the list are
    // separate things.
    EXPECT_EQ(works->RowOrder(), (std::vector<int16_t>{1, 3, 2}));
}

TEST_F(Works, TextsSetCaptionAndToolTipOnlyWhenTheyChange) {
    for (int i = 0; i < 3; ++i)
        works->CreateValue();
    works->setLoggerID(3, QStringLiteral("0A12F3"));
    EXPECT_EQ(works->LoggerID(3), QStringLiteral("0A12F3"));
    EXPECT_EQ(Cell(E::lblID, 3).Widget()->toolTip(), QStringLiteral("0A12F3"));
    // Alters the tool tip behind the control's back, which reveals whether the next call writes it
    // again.
    Cell(E::lblID, 3).Widget()->setToolTip(QStringLiteral("changed elsewhere"));
    works->setLoggerID(3, QStringLiteral("0A12F3"));
    EXPECT_EQ(Cell(E::lblID, 3).Widget()->toolTip(), QStringLiteral("changed elsewhere"));
    works->setLoggerID(0, QStringLiteral("X"));
    EXPECT_EQ(works->LoggerID(0), QString());
    // Index 9 has no row and 0 is below the first index; both read as an empty text.
    EXPECT_EQ(works->LoggerID(9), QString());

    works->setReadCaption(1, QStringLiteral("&Lesen"));
    works->setStartEnabled(1, false);
    // The ampersand is handed back as it was set, not stripped from the caption.
    EXPECT_EQ(works->ReadCaption(1), QStringLiteral("&Lesen"));
    EXPECT_FALSE(works->StartEnabled(1));
    EXPECT_TRUE(works->OnLineEnabled(1));
    works->setHeadName(QString(200, u'N'));
    EXPECT_EQ(works->HeadName(), QString(200, u'N'));
    // A heading of 200 letters does not widen its column; the width comes from the control's size
    // alone.
    EXPECT_EQ(Column(LoggerWorks::cmdName), 2058);
}

// One level to set, the height and top expected for the bar, and the level expected when it is
// read back.
struct LevelCase {
    double level;
    float height;
    float top;
    double stored;
};

// The full bar is 250 high and its foot stands at 270. A level of 50 gives 250 * 50 / 100 = 125
// and a top of 270 - 125 = 145. Levels outside 0 to 100 are moved to the nearer limit before they
// are stored, so 150 reads back as 100 and -5 as 0.
TEST_F(Works, TheMemoryBarGrowsFromTheOutlinesFoot) {
    const int16_t n = works->CreateValue();
    for (const LevelCase& c : {LevelCase{50, 125, 145, 50}, {100, 250, 20, 100}, {0, 0, 270, 0}, {150, 250, 20, 100},
                               {-5, 0, 270, 0}}) {
        SCOPED_TRACE(c.level);
        uint32_t color = 0x00FF00;
        QString tip = QStringLiteral("%1 %").arg(c.level);
        works->setLoggerMemoryLevel(n, color, tip, c.level);
        EXPECT_EQ(Cell(E::shpMemoryProzent, n).Height(), c.height);
        EXPECT_EQ(Cell(E::shpMemoryProzent, n).Top(), c.top);
        uint32_t readColor = 0;
        QString readTip;
        EXPECT_EQ(works->LoggerMemoryLevel(n, readColor, readTip), c.stored);
        EXPECT_EQ(readColor, 0x00FF00u);
        EXPECT_EQ(readTip, tip);
    }
    // The same level (as stored) and tool tip with another colour is ignored.
    uint32_t red = 0x0000FF;
    QString tip = QStringLiteral("-5 %");
    // The last case stored -5 as 0, so passing 0 with the same tool tip counts as no change and
    // the bar stays green.
    works->setLoggerMemoryLevel(n, red, tip, 0);
    EXPECT_EQ(Cell(E::shpMemoryProzent, n).FillColor(), 0x00FF00u);

    // By member id, the Get writes colour and tool tip back.
    QVariantList args{QVariant::fromValue<int16_t>(n), QVariant::fromValue<uint32_t>(0), QString()};
    QVariant level;
    ASSERT_EQ(works->Automation().Invoke(0x6803000E, platform::Access::Get, args, &level), platform::S_Ok);
    EXPECT_EQ(level.toDouble(), 0.0);
    EXPECT_EQ(args[1].toUInt(), 0x00FF00u);
    EXPECT_EQ(args[2].toString(), tip);
}

TEST_F(Works, AStatusPictureIsSetOnceWithItsToolTip) {
    const int16_t n = works->CreateValue();
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    QString tip = QStringLiteral("bereit");
    works->setLoggerStatus(n, tip, picture);
    QString read;
    // Copies of a QPixmap share their cache key, so this identifies the picture without comparing
    // pixels.
    EXPECT_EQ(works->LoggerStatus(n, read).cacheKey(), picture.cacheKey());
    EXPECT_EQ(read, tip);
    QPixmap other(16, 16);
    other.fill(Qt::red);
    works->setLoggerStatus(n, tip, other);
    // The tool tip is the same as before, so a changed picture alone must be enough to get past
    // the check for changes.
    EXPECT_EQ(works->LoggerStatus(n, read).cacheKey(), other.cacheKey());
    EXPECT_TRUE(works->LoggerStatus(0, read).isNull());
}

// The labels that carry the tool tips lie over the picture and the bar: both show through them.
TEST_F(Works, ThePictureAndTheBarShowThroughTheLabelsThatCarryTheirToolTips) {
    works->setAutoUpdate(true);
    const int16_t n = works->CreateValue();
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QString statusTip = QStringLiteral("bereit");
    works->setLoggerStatus(n, statusTip, picture);
    uint32_t green = 0x00FF00;
    QString levelTip = QStringLiteral("50 %");
    works->setLoggerMemoryLevel(n, green, levelTip, 50);

    QWidget& row = *Cell(E::fraValue, n).Widget();
    const QImage shown = row.grab().toImage();
    const QColor background = row.palette().color(QPalette::Window);
    const QRect icon = Cell(E::imgStatus, n).Widget()->geometry();
    const QRect outline = Cell(E::shpMemoryLevel, n).Widget()->geometry();
    const QRect bar = Cell(E::shpMemoryProzent, n).Widget()->geometry();
    // The bar must be tall enough for its centre to lie in the fill and not on an edge, or the
    // colour test below would mean nothing.
    ASSERT_GT(bar.height(), 2);
    EXPECT_EQ(shown.pixelColor(icon.center()), background) << "beneath the picture's transparent part";
    EXPECT_EQ(shown.pixelColor(outline.center().x(), outline.top() + 2), background) << "above the bar";
    EXPECT_EQ(shown.pixelColor(bar.center()), QColor(Qt::green)) << "the bar";
    // childAt gives the topmost child at a point, the one the mouse would meet, so the label has
    // to lie above the picture.
    EXPECT_EQ(row.childAt(icon.center())->toolTip(), statusTip);
    EXPECT_EQ(row.childAt(bar.center())->toolTip(), levelTip);
}

TEST_F(Works, RestoredAndNewControlsStartWithTheirOwnValues) {
    LoggerWorks fresh;
    LoggerWorks restored;
    PropertyBag empty;
    PropertyExchange loading(empty, PropertyExchange::Direction::Loading);
    // Loading from an empty bag applies the defaults of the exchange. They differ from the
    // constructor's values in BackColor and AutoUpdate, so both ways of starting need their own
    // check.
    restored.DoPropExchange(loading);
    EXPECT_EQ(fresh.BackColor(), 0x8000000Cu);
    EXPECT_FALSE(fresh.AutoUpdate());
    EXPECT_EQ(restored.BackColor(), 0x80000005u);
    EXPECT_TRUE(restored.AutoUpdate());
    for (LoggerWorks* control : {&fresh, &restored}) {
        EXPECT_EQ(control->SelectBackColor(), 0x8000000Du);
        EXPECT_EQ(control->SelectForeColor(), 0x8000000Eu);
    }
    PropertyBag saved;
    PropertyExchange saving(saved, PropertyExchange::Direction::Saving);
    restored.DoPropExchange(saving);
    // Nothing was changed after loading, yet all five properties are written: values equal to the
    // defaults are not left out.
    EXPECT_EQ(saved.Names(), (QStringList{QStringLiteral("BackColor"), QStringLiteral("SelectBackColor"),
                                          QStringLiteral("SelectForeColor"), QStringLiteral("Font"),
                                          QStringLiteral("AutoUpdate")}));
}

} // namespace
