/*
 * The tests load the main window under chosen settings and compare what its controls show with the
 * string table and with literal texts. Settings such as the language base, the thresholds, the
 * zoom table and the stored serial device are read while the window loads, so a test sets them
 * first and then calls Load. To try a second setting it drops the window with reset and loads
 * again. The message boxes are recorded, and an empty record after a load means that no text was
 * missing.
 */
#include "MainFixture.h"

#include "core/LocaleService.h"
#include "core/SerialControl.h"
#include "platform/SerialDevices.h"
#include "platform/Twips.h"
#include "resources/ProgramVersion.h"
#include "resources/StringTable.h"
#include "ui/main/CaptionTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace main_tests {
namespace {

using Captions = MainWindowTest;

// Copies the entries in list order, so a comparison checks their order as well as their texts.
QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// The text a control shows, whatever its kind.
QString Shown(QObject& control) {
    // The first cast covers push buttons, tool buttons and check boxes alike, since they all
    // derive from QAbstractButton.
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&control))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        return edit->text();
    // A control of another kind fails the test here instead of passing as one with an empty text,
    // which the two frames without a title rightly have.
    throw std::runtime_error("no text");
}

TEST_F(Captions, EveryTextOfTheWindowExistsInBothLanguages) {
    const int32_t ids[] = {101, 111, 112, 116, 132, 133, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 155,
                           156, 157, 158, 159, 160, 163, 164, 165, 170, 171, 213, 224, 225, 226, 250, 251, 265,
                           270, 271, 272, 273, 293, 320, 323, 329, 330, 331, 333, 336, 337, 341, 342, 343, 350,
                           351, 363, 400, 408, 414, 901, 902, 903, 904, 905, 906, 911, 912, 913, 914, 918, 919,
                           9111, 9112, 9113};
    for (int32_t id : ids) {
        // The German text of an entry lies 10000 above the English one, so 101 pairs with 10101.
        // Both are looked up directly, because a load in one language would not notice a gap in
        // the other.
        EXPECT_TRUE(resources::FindStringTableEntry(id)) << id;
        EXPECT_TRUE(resources::FindStringTableEntry(id + 10000)) << id;
    }
    for (int32_t language : {LanguageBases::English, LanguageBases::German}) {
        modGlobal.LanguageBase = language;
        Load();
        // A text missing during the load would show a box, as the test for error 47 demonstrates,
        // so this also covers numbers that are absent from the list above.
        EXPECT_TRUE(boxes.Shown().empty()) << language;
        window.reset();
    }
}

TEST_F(Captions, SpotChecksInEachLanguage) {
    struct Spot {
        const char* control;
        QString english;
        QString german;
    };
    const Spot spots[] = {
        {"tlbButtons_2", u"&Exit"_qs, u"&Beenden"_qs},
        {"cmdHotKey_2", u"&Exit"_qs, u"&Beenden"_qs},
        {"cmdHotKey_3", u"&Open"_qs, u"Ö&ffnen"_qs},
        {"tlbButtons_10", u"&Help"_qs, u"&Hilfe"_qs},
        {"tlbLoggerButtons_1", u"Se&arch"_qs, u"S&uchen"_qs},
        {"cmdHotKeyLogger_4", u"Re&move"_qs, u"&Entfernen"_qs},
        {"lblSearchCount", u"Sear&ch for:"_qs, u"Suchen &nach:"_qs},
        {"lblSearchLogger_0", u"Logger"_qs, u"Logger"_qs},
        {"lblInfo_0", u"Morvale Miniature Data Logger "_qs, u"Miniatur-Datalogger Morvale"_qs},
        {"lblInfo_6", u"www.velk.example"_qs, u"www.velk.example"_qs},
        {"fraComType", u"Commun&ication"_qs, u"&Kommunikation"_qs},
        {"lblComPort", u"Connection:"_qs, u"Verbindung:"_qs},
        {"lblLoggerIDtoClear",
         u"Its possible to remove ID-numbers from the list. Adding occurs  automatically by logger read out."_qs,
         u"Hier können Sie ID-Nummern aus der Liste entfernen. Das Hinzufügen erfolgt durch einmaliges Lesen eines "
         u"Loggers automatisch."_qs},
        {"fraTreshold", u"Thresholds  in Graphical View"_qs, u"Grenzwerte"_qs},
        {"fraLoggerScaleValue", u"&Zoom in Graphical View"_qs, u"&Zoom"_qs},
        {"cmdScaleValueOk", u"Ed&it"_qs, u"Bearbeite&n"_qs},
        {"cmdTresholdCancel", u"C&ancel"_qs, u"&Abbrechen"_qs},
        {"lblMiddle", u"Set value:"_qs, u"Soll:"_qs},
        {"chkGraphTable", u"Show table inside of graph"_qs, u"Tabelle in Grafik einblenden"_qs},
        {"fraMain", QString(), QString()},
        {"fraParameter", QString(), QString()},
    };
    for (int32_t language : {LanguageBases::English, LanguageBases::German}) {
        SCOPED_TRACE(language);
        modGlobal.LanguageBase = language;
        Load();
        for (const Spot& spot : spots)
            EXPECT_EQ(Shown(Find<QObject>(QString::fromLatin1(spot.control))),
                      language == LanguageBases::English ? spot.english : spot.german)
                << spot.control;
        const bool english = language == LanguageBases::English;
        EXPECT_EQ(Find<QToolButton>(u"tlbLoggerButtons_2"_qs).toolTip(),
                  english ? u"Read all logger"_qs : u"Alle Logger auslesen"_qs);
        EXPECT_EQ(Find<QAction>(u"mnuCharge"_qs).text(), english ? u"&Delivery data"_qs : u"&Charge"_qs);
        EXPECT_EQ(Find(u"lgwLogger"_qs).property("HeadType").toString(), english ? u"Logger Type:"_qs : u"Logger Typ:"_qs);
        EXPECT_EQ(Items(Find<QComboBox>(u"cboComType"_qs)),
                  english ? (QStringList{u"RS232 infrared adapter"_qs, u"VELK-USB/RS485-Adaptor"_qs,
                                         u"VELK-USB/Infrared-Adapter"_qs, u"Logger with RS232-Interface"_qs,
                                         u"DuskVAN-Logger with IrDA"_qs})
                          : (QStringList{u"RS232-Infrarot-Adapter"_qs, u"VELK-USB/RS485-Adapter"_qs,
                                         u"VELK-USB/Infrarot-Adapter"_qs, u"Logger mit RS232-Anschluss"_qs,
                                         u"DuskVAN-Logger mit IrDA"_qs}));
        // Entry 3 is read without a language base, so this caption is the same in both languages.
        EXPECT_EQ(Find<QAbstractButton>(u"cmdReadData"_qs).text(), resources::StringTableEntry(3));
        window.reset();
    }
}

TEST_F(Captions, WhatTheCaptionsLeaveHiddenAndOutOfSight) {
    // This has to be set before the load, which copies it into the check box tested further down.
    modGlobal.Threshold.Visible = true;
    Load();
    EXPECT_FALSE(Find(u"cmdReadData"_qs).isVisible());
    // isHidden asks for the control's own state, while isVisible also depends on its parents. The
    // logger buttons are tested with isHidden, so the view on display does not affect the result.
    EXPECT_TRUE(Find(u"tlbLoggerButtons_3"_qs).isHidden());
    EXPECT_TRUE(Find(u"cmdHotKeyLogger_3"_qs).isHidden());
    EXPECT_TRUE(Find<QAbstractButton>(u"cmdHotKeyLogger_3"_qs).text().isEmpty());
    EXPECT_FALSE(Find(u"tlbLoggerButtons_4"_qs).isHidden());
    EXPECT_FALSE(Find(u"cmdHotKeyLogger_4"_qs).isHidden());
    // Qt delivers an access key only to a visible and enabled button. The twins are therefore not
    // hidden but given size 0 and moved to -100 twips, outside the window.
    const int outOfSight = platform::PixelsFromTwips(-100);
    for (const char* twin : {"cmdHotKey_2", "cmdHotKey_10", "cmdHotKeyLogger_1", "cmdHotKeyLogger_4"}) {
        EXPECT_EQ(Find(QString::fromLatin1(twin)).geometry(), QRect(outOfSight, outOfSight, 0, 0)) << twin;
        EXPECT_TRUE(Find(QString::fromLatin1(twin)).isEnabled()) << twin;
    }
    EXPECT_TRUE(Find(u"cmdHotKey_2"_qs).isVisible());
    // Setting a button text with an ampersand gives the button that shortcut by itself, so it must
    // be cleared after the text is set. If both buttons kept it, Qt would treat the key as
    // ambiguous.
    EXPECT_TRUE(Find<QToolButton>(u"tlbButtons_2"_qs).shortcut().isEmpty()) << "the twin carries the key";
    auto& path = Find<QLineEdit>(u"txtSavePath"_qs);
    EXPECT_EQ(path.text(), modGlobal.AppMVLPath);
    EXPECT_TRUE(path.isReadOnly());
    EXPECT_TRUE(Find<QCheckBox>(u"chkTreshold"_qs).isChecked());
    EXPECT_EQ(Window().windowTitle(), modGlobal.AppTitle);
}

TEST_F(Captions, TheVersionPartShowsTheRevisionAsTwoDigits) {
    // The revision is padded or cut to two digits: 5 becomes 05, 11 stays and 111 becomes 11.
    // Entry 1 of the table must equal this composed text for the running program's numbers.
    EXPECT_EQ(resources::VersionPart(1, 5), u"1.05"_qs);
    EXPECT_EQ(resources::VersionPart(1, 11), u"1.11"_qs);
    EXPECT_EQ(resources::VersionPart(1, 111), u"1.11"_qs);
    EXPECT_EQ(resources::StringTableEntry(1),
              resources::VersionPart(resources::ProgramMajor(), resources::ProgramRevision()));
}

TEST_F(Captions, StartViewLabelsTakeEveryTextThatIsNotEmpty) {
    // Text 2 is empty, text 3 is a single space and the others are T with their number. The
    // separator follows each text taken, including the last, while an empty text drops out
    // together with its separator. A space counts as a text, hence the line holding only a space
    // in the result.
    const auto text = [](int32_t id) { return id == 2 ? QString() : id == 3 ? u" "_qs : u"T%1"_qs.arg(id); };
    EXPECT_EQ(ui::ComposedLabel({1, 2, 3}, u"\r\n"_qs, text), u"T1\r\n \r\n"_qs);
    EXPECT_EQ(ui::ComposedLabel({2}, QString(), text), QString());
    Load();
    EXPECT_TRUE(Find<QLabel>(u"lblInfo_3"_qs).text().endsWith(u"PC\r\nBattery lifespan up to several years\r\n"
                                                              u"Standard plastic casing with small dimensions\r\n"
                                                              u"Customer OEM variant on PCB without battery\r\n \r\n"_qs));
    EXPECT_EQ(Find<QLabel>(u"lblInfo_4"_qs).text(), u" "_qs);
    EXPECT_EQ(Find<QLabel>(u"lblInfo_1"_qs).text(),
              u"TEMP\r\n\r\nRAVUN\r\n\r\nSOLKA\r\n\r\nPULSE\r\n\r\nVOLT\r\n\r\n"_qs);
}

TEST_F(Captions, TheTypeListTakesFiveZoomEntriesAndAnEmptyTableGivesNone) {
    Load();
    auto& types = Find<QComboBox>(u"cboLoggerType"_qs);
    EXPECT_EQ(Items(types), (QStringList{u"TEMP"_qs, u"SOLKA"_qs, u"VOLT"_qs, u"RAVUN"_qs, u"PULSE"_qs}));
    EXPECT_EQ(types.currentIndex(), 0);
    window.reset();

    // With no zoom entries the list stays empty and the load still goes through without a box.
    modGlobal.ZoomTable.clear();
    Load();
    EXPECT_EQ(Find<QComboBox>(u"cboLoggerType"_qs).count(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(Captions, ThresholdValuesShowTwoDecimalsInTheRegionalFormat) {
    modGlobal.Threshold.MaxValue = 30;
    modGlobal.Threshold.MiddleValue = 1234.5;
    // 0.125 has an exact binary form, so the tie in the third decimal is real. It must round away
    // from zero to 0,13, where rounding to even would give 0,12.
    modGlobal.Threshold.MinValue = -0.125;
    Load();
    EXPECT_EQ(Find<QLineEdit>(u"txtMax"_qs).text(), u"30.00"_qs);
    // Four digits before the decimal sign show that no group separator is inserted, in this format
    // or in the German one below.
    EXPECT_EQ(Find<QLineEdit>(u"txtMiddle"_qs).text(), u"1234.50"_qs);
    window.reset();
    // The values become text during the load, so the old window goes first and a new one is loaded
    // under the pinned locale.
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    Load();
    EXPECT_EQ(Find<QLineEdit>(u"txtMax"_qs).text(), u"30,00"_qs);
    EXPECT_EQ(Find<QLineEdit>(u"txtMiddle"_qs).text(), u"1234,50"_qs);
    EXPECT_EQ(ui::TwoDecimals(-0.125), u"-0,13"_qs);
}

TEST_F(Captions, ThePortListNamesTheMachinesDevicesAndTheStoredOne) {
    // A temporary folder plays the machine, with device nodes under dev and their descriptions
    // under class. That makes the expected list independent of the ports of the computer running
    // the test.
    QTemporaryDir machine;
    QDir root(machine.path());
    root.mkpath(u"dev"_qs);
    root.mkpath(u"class/ttyS0"_qs);
    for (const char* node : {"dev/ttyS0", "dev/ttyS1", "dev/ttyUSB0", "dev/ttyACM0"})
        QFile(root.filePath(QString::fromLatin1(node))).open(QIODevice::WriteOnly);
    // ttyS0 gets a type entry and is listed. ttyS1 has a node but no such entry and is left out,
    // while the USB and ACM nodes are listed without one.
    QFile type(root.filePath(u"class/ttyS0/type"_qs));
    type.open(QIODevice::WriteOnly);
    type.write("4\n");
    type.close();
    const QString dev = root.filePath(u"dev"_qs);
    devices = platform::SerialDevices(dev, root.filePath(u"class"_qs));
    // This device lies outside the temporary folder, so only its being stored can bring it into
    // the list, where it comes last.
    mscComm().SetDevicePath(u"/dev/serial/by-id/usb-adapter"_qs);
    Load();
    EXPECT_EQ(Items(Find<QComboBox>(u"cboComPort"_qs)),
              (QStringList{dev + u"/ttyS0"_qs, dev + u"/ttyUSB0"_qs, dev + u"/ttyACM0"_qs,
                           u"/dev/serial/by-id/usb-adapter"_qs}));
    window.reset();

    mscComm().SetDevicePath(dev + u"/ttyUSB0"_qs);
    Load();
    EXPECT_EQ(Find<QComboBox>(u"cboComPort"_qs).count(), 3) << "a stored device of the list is not repeated";
    // The stored path is cleared so that it cannot carry over into a later test.
    mscComm().SetDevicePath(QString());
}

TEST_F(Captions, AMissingTextShowsErrorBox47AndEndsTheProgram) {
    modGlobal.LanguageBase = 5100; // a language the table does not have
    // The recorded end of the program arrives as an exception, which stops Show before the window
    // becomes visible.
    EXPECT_THROW(Make().Show(), platform::ProcessEnded);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(u"47\r\n"_qs)) << boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(boxes.Shown()[0].style, 16);
    EXPECT_EQ(end.ExitCode(), 0);
    EXPECT_FALSE(Window().isVisible());
}

} // namespace
} // namespace main_tests
