/*
 * Checks the control's properties: their defaults, the order in which they are stored, a round
 * trip through the configuration store, the modified flag and access by name through Qt's
 * meta-object. DoPropExchange serves saving and loading alike; the exchange it is given decides
 * the direction. Each test builds its own control, while the range of the values is read from the
 * shared graph::Module().
 */
#include "controls/graph/CVELKVizirOzCtrl.h"

#include "GraphTestSupport.h"
#include "TestSupport.h"

#include <QMetaObject>

using graph_test::GraphTest;

namespace {

// Saving and loading have to use the same key, or the second control would find nothing stored.
const QString kFormKey = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale\\frmMain\\vkgGrafik");

using Properties = GraphTest;

TEST_F(Properties, StartWithTheirDefaults) {
    CVELKVizirOzCtrl control;
    EXPECT_TRUE(control.autoUpdate());
    EXPECT_TRUE(control.fastMode());
    EXPECT_FALSE(control.hasLoggerValuesTable());
    EXPECT_TRUE(control.hRasterVisible());
    EXPECT_EQ(control.language(), 100);
    EXPECT_EQ(control.printDate(), QString());
    EXPECT_FALSE(control.serveTips());
    EXPECT_EQ(control.serveTipsDelay(), 0);
    EXPECT_TRUE(control.vRasterVisible());
    EXPECT_FALSE(control.IsModified());
}

TEST_F(Properties, AreStoredInTheFormsOrderWithoutThePrintDate) {
    CVELKVizirOzCtrl control;
    platform::PropertyBag bag;
    platform::PropertyExchange saving(bag, platform::PropertyExchange::Direction::Saving);
    control.DoPropExchange(saving);
    // Names are compared in order, so a newly stored property needs its entry here at the right
    // place.
    const QStringList expected{QStringLiteral("_Version"),       QStringLiteral("BackColor"),
                               QStringLiteral("ForeColor"),      QStringLiteral("Font"),
                               QStringLiteral("BorderStyle"),    QStringLiteral("FastMode"),
                               QStringLiteral("ServeTips"),      QStringLiteral("ServeTipsDelay"),
                               QStringLiteral("HRasterVisible"), QStringLiteral("VRasterVisible"),
                               QStringLiteral("AutoUpdate"),     QStringLiteral("HasLoggerValuesTable"),
                               QStringLiteral("Language")};
    EXPECT_EQ(bag.Names(), expected);
    EXPECT_EQ(bag.Read(QStringLiteral("_Version"))->toInt(), 0x10000);
}

TEST_F(Properties, RoundTripThroughTheHostFormsKeyAndResetToDefaults) {
    // Declared first, so it is in place before the first save and outlives both controls.
    testing_support::TempConfigDir dir;
    CVELKVizirOzCtrl saved;
    // Each value differs from its default, so a property that was not stored or not loaded shows
    // up below, as 100 instead of 10100 for the language.
    saved.setFastMode(false);
    saved.setServeTips(true);
    saved.setServeTipsDelay(750);
    saved.setHRasterVisible(false);
    saved.setVRasterVisible(false);
    saved.setAutoUpdate(false);
    saved.setHasLoggerValuesTable(true);
    saved.setLanguage(10100);
    saved.setPrintDate(QStringLiteral("01.03.2024"));
    saved.setBackColor(0x00FFEEDD);
    ASSERT_TRUE(
        platform::SaveControlProperties([&](platform::PropertyExchange& px) { saved.DoPropExchange(px); },
                                        platform::RegistryRoot::CurrentUser, kFormKey));

    CVELKVizirOzCtrl loaded;
    platform::LoadControlProperties([&](platform::PropertyExchange& px) { loaded.DoPropExchange(px); },
                                    platform::RegistryRoot::CurrentUser, kFormKey);
    EXPECT_FALSE(loaded.fastMode());
    EXPECT_TRUE(loaded.serveTips());
    EXPECT_EQ(loaded.serveTipsDelay(), 750);
    EXPECT_FALSE(loaded.hRasterVisible());
    EXPECT_FALSE(loaded.vRasterVisible());
    EXPECT_FALSE(loaded.autoUpdate());
    EXPECT_TRUE(loaded.hasLoggerValuesTable());
    EXPECT_EQ(loaded.language(), 10100);
    // It was set before saving and is empty here, because the exchange does not carry it.
    EXPECT_EQ(loaded.printDate(), QString());
    EXPECT_EQ(loaded.BackColor(), 0x00FFEEDDu);
    EXPECT_EQ(loaded.font(), saved.font());

    // The reset starts from loaded values that are not the defaults, so a reset without effect
    // would fail here.
    loaded.OnResetState();
    EXPECT_TRUE(loaded.fastMode());
    EXPECT_FALSE(loaded.serveTips());
    EXPECT_TRUE(loaded.autoUpdate());
    EXPECT_EQ(loaded.language(), 100);
    EXPECT_EQ(loaded.BackColor(), 0xFFFFFFu);
}

TEST_F(Properties, EveryChangeMarksTheControlModified) {
    CVELKVizirOzCtrl control;
    control.setLanguage(10100);
    EXPECT_TRUE(control.IsModified());
    // Cleared so that the second check depends on setPrintDate alone; the date counts as a change
    // although it is not stored.
    control.SetModifiedFlag(false);
    control.setPrintDate(QStringLiteral("x"));
    EXPECT_TRUE(control.IsModified());
}

TEST_F(Properties, MembersAnswerLateBoundUnderTheirTypeLibraryNames) {
    CVELKVizirOzCtrl control;
    // setProperty returns true for a declared property; an unknown name would make a dynamic one
    // and return false.
    EXPECT_TRUE(control.setProperty("serveTips", true));
    EXPECT_TRUE(control.property("serveTips").toBool());
    int id = 0;
    // The lookup goes by parameter types as well as by name, so each Q_ARG has to match the
    // signature: the colour is uint, not int.
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "addSet", Q_RETURN_ARG(int, id),
                                          Q_ARG(QString, QStringLiteral("A")), Q_ARG(uint, 0xFFu),
                                          Q_ARG(bool, true), Q_ARG(int, 0)));
    EXPECT_EQ(id, 1);
    const QList<double> dates{45000.0, 45000.5}, values{1.0, 2.0};
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "setValues", Q_ARG(int, 1), Q_ARG(QList<double>, dates),
                                          Q_ARG(QList<double>, values), Q_ARG(int, 2), Q_ARG(int, 100),
                                          Q_ARG(int, 1)));
    // The higher of the two values, which shows that the data arrived through the call.
    EXPECT_DOUBLE_EQ(graph::Module().ViewRange.Ymax, 2.0);
    // Signatures are in Qt's normalized form, without spaces; a missing signal gives -1.
    for (const char* signal : {"MouseActivity()", "MouseMoveEx(int,int)", "MouseOverValue(int,int,int,int)",
                               "RemovedFromTable(int,int)"})
        EXPECT_GE(control.metaObject()->indexOfSignal(signal), 0) << signal;
}

} // namespace
