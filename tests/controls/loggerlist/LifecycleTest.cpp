/*
 * Checks how the control starts, how its settings pass through a property bag and the registry,
 * and how it ends. Load and Save run the same DoPropExchange in opposite directions, so a test can
 * fill a bag by hand, load it, and save again to see what the control kept. The fixture supplies a
 * shown control in `list`, and tests that need untouched starting values build their own. Loading
 * affects later rows but not rows that already stand, so the order of CreateValue and Load
 * matters.
 */
#include "LoggerListTestSupport.h"

#include "controls/loggerlist/Instances.h"

#include <QPointer>

namespace {

using loggerlist_test::Element;
using loggerlist_test::LoggerListTest;
using platform::PropertyBag;
using platform::PropertyExchange;
using Lifecycle = LoggerListTest;
using E = LoggerList::Element;

const QString kFormKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale\\frmMain\\lglLogger");

// The bag comes in by value, so a caller's bag stays as it was. An empty bag stands for a form
// without saved settings, where each property has to fall back to its own default.
void Load(LoggerList& control, PropertyBag bag) {
    PropertyExchange loading(bag, PropertyExchange::Direction::Loading);
    control.DoPropExchange(loading);
}

PropertyBag Save(LoggerList& control) {
    PropertyBag bag;
    PropertyExchange saving(bag, PropertyExchange::Direction::Saving);
    control.DoPropExchange(saving);
    return bag;
}

QFont DesignTimeFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

TEST_F(Lifecycle, NewAndRestoredControlsStartWithTheirOwnValues) {
    LoggerList fresh;
    LoggerList restored;
    Load(restored, {});
    for (LoggerList* control : {&fresh, &restored}) {
        EXPECT_EQ(control->BackColor(), 0x8000000Cu);
        EXPECT_EQ(Element(*control, E::fraValue, 0).BackColor(), 0x8000000Fu);
        EXPECT_EQ(control->ForeColor(), 0);
        EXPECT_FALSE(control->StoredEnabled());
        EXPECT_EQ(control->Font(), DesignTimeFont());
        EXPECT_FALSE(control->Treshold());
        EXPECT_EQ(control->TresholdID(), -1);
        EXPECT_TRUE(control->RowOrder().empty());
        // Enabled and ForeColor only store: the widget stays usable.
        EXPECT_TRUE(control->isEnabled());
    }
    // AutoUpdate is the one setting here whose start depends on the path: the constructor leaves
    // it off, while loading from a bag without an entry turns it on.
    EXPECT_FALSE(fresh.AutoUpdate());
    EXPECT_TRUE(restored.AutoUpdate());
}

TEST_F(Lifecycle, SettingsRoundTripThroughTheHostFormsKeyInTheirOrder) {
    list->setBackColor(0x00C0C0C0);
    list->setForeColor(0x123456);
    list->setStoredEnabled(true);
    list->setAutoUpdate(false);
    PropertyBag bag = Save(*list);
    // Names are compared as a list, so a swap in the order of the exchange calls fails here even
    // when the values are right.
    EXPECT_EQ(bag.Names(), (QStringList{QStringLiteral("BackColor"), QStringLiteral("ValueBackColor"),
                                        QStringLiteral("ForeColor"), QStringLiteral("Enabled"),
                                        QStringLiteral("Font"), QStringLiteral("BackStyle"),
                                        QStringLiteral("BorderStyle"), QStringLiteral("AutoUpdate")}));
    // System colours keep their bit pattern, stored as a signed number.
    EXPECT_EQ(bag.Read(QStringLiteral("ValueBackColor"))->toLongLong(), static_cast<int32_t>(0x8000000F));

    ASSERT_TRUE(platform::SaveControlProperties([&](PropertyExchange& px) { list->DoPropExchange(px); },
                                                platform::RegistryRoot::CurrentUser, kFormKey));
    LoggerList restored;
    platform::LoadControlProperties([&](PropertyExchange& px) { restored.DoPropExchange(px); },
                                    platform::RegistryRoot::CurrentUser, kFormKey);
    EXPECT_EQ(restored.BackColor(), 0x00C0C0C0u);
    EXPECT_EQ(restored.ForeColor(), 0x123456);
    EXPECT_TRUE(restored.StoredEnabled());
    EXPECT_EQ(restored.Font(), list->Font());
    EXPECT_FALSE(restored.AutoUpdate());
}

TEST_F(Lifecycle, BorderStyleOneIsWrittenBackUnchanged) {
    PropertyBag bag;
    bag.Write(QStringLiteral("BorderStyle"), 1);
    bag.Write(QStringLiteral("BackStyle"), 1);
    Load(*list, bag);
    PropertyBag saved = Save(*list);
    EXPECT_EQ(saved.Read(QStringLiteral("BorderStyle"))->toInt(), 1);
    EXPECT_EQ(saved.Read(QStringLiteral("BackStyle"))->toInt(), 1);
}

TEST_F(Lifecycle, ASavedRowBackgroundColoursOnlyLaterRows) {
    const int16_t before = list->CreateValue();
    PropertyBag bag;
    bag.Write(QStringLiteral("ValueBackColor"), 0x00FF00);
    Load(*list, bag);
    // The row made before the load keeps the starting colour; the loaded one is picked up when the
    // next row is created.
    EXPECT_EQ(list->ValueBackColor(before), 0x8000000Fu);
    const int16_t after = list->CreateValue();
    EXPECT_EQ(list->ValueBackColor(after), 0x00FF00u);
    EXPECT_EQ(Element(*list, E::lblType, after).BackColor(), 0x00FF00u);
}

TEST_F(Lifecycle, EndingUnloadsEveryRowWithoutEvents) {
    for (int i = 0; i < 7; ++i)
        list->setLoggerCheck(list->CreateValue(), true);
    // Rows 1, 3 and 7 remain, so unloading has to cope with gaps in the indexes. The threshold
    // then gets 2, the lowest index set free.
    for (int16_t gone : {2, 4, 5, 6})
        list->DestroyValue(gone);
    list->setTreshold(true);
    EXPECT_EQ(list->TresholdID(), 2);
    // A QPointer turns null when its widget is deleted, which shows after the control is gone that
    // the row's widget went with it.
    const QPointer<QWidget> last = Element(*list, E::chkLogger, 7).Widget();
    int events = 0;
    // The sink is bound after the rows were ticked, so the count starts at zero and would catch a
    // click raised while ticked boxes are torn down.
    list->Automation().Advise(QStringLiteral("{601269DD-4544-11D5-9895-83B2F16AD399}"),
                              [&](int32_t, int, QVariantList&) { ++events; });
    const int instances = kertix::LiveInstances();
    list.reset();
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(kertix::LiveInstances(), instances - 1);
}

} // namespace
