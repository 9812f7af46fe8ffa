/*
 * Checks which events two row controls, LoggerList and LoggerWorks, send to their host, in which
 * order and with which arguments. Tests find a child widget by its object name, send it mouse or
 * key input, and compare what a Recorder wrote down as sink of the control's Dispatch. Dropped
 * files are observed through the DragNewFile signal instead. A Recorder refers to the control's
 * Dispatch until it is destroyed, so it has to go before the control; as a local of the test it
 * does, since the fixture lets go of its controls in TearDown.
 */
#include "LoggerListTestSupport.h"

#include "controls/loggerlist/LoggerWorks.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

namespace {

using loggerlist_test::FontOfLineHeight;
using platform::Dispatch;

// Every event a sink receives, as "Name" or "Name(arguments)".
class Recorder {
public:
    Recorder(Dispatch& dispatch, QStringView eventInterface) : dispatch_(dispatch) {
        // The sink captures this, so the recorder must stay where it is until its destructor has
        // called Unadvise.
        cookie_ = dispatch.Advise(eventInterface, [this](int32_t id, int position, QVariantList& args) {
            const auto& events = dispatch_.Type().events;
            // An event arrives with its id and its position in the type's event table. The name is
            // looked up by position, and the check makes sure that both mean the same entry.
            const platform::EventInfo& event = events[static_cast<size_t>(position)];
            EXPECT_EQ(event.id, id);
            QStringList texts;
            for (const QVariant& arg : args)
                texts.append(arg.toString());
            names.append(QString::fromLatin1(event.name.data(), static_cast<qsizetype>(event.name.size())));
            // A press gives, for example, LoggerValueMouseDown(4,1,0,60,30).
            calls.append(names.back() + u'(' + texts.join(u',') + u')');
            // Called after the event is written down, so calls keeps the arguments as they were
            // sent even when the handler changes them.
            if (onEvent)
                onEvent(names.back(), args);
        });
    }
    ~Recorder() { dispatch_.Unadvise(cookie_); }

    QStringList names;
    QStringList calls;
    // The arguments come by reference: what a handler writes into them goes back to the control,
    // as a host's answer would.
    std::function<void(const QString&, QVariantList&)> onEvent;

private:
    Dispatch& dispatch_;
    uint32_t cookie_;
};

// Names are made of the element and its row's number, as in lblType_1; a few such as cmdID have no
// row. A missing element throws, which GoogleTest reports as a failure of the test, where a null
// pointer would crash it.
QWidget* Named(QWidget& control, const char* name) {
    auto* widget = control.findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no element ") + name);
    return widget;
}

enum class Action { Click, DoubleClick };

// The expected names must match in number and order. An empty list demands that nothing is raised.
struct EventCase {
    const char* element;
    Action action;
    QStringList expected;
};

const QString kDown = QStringLiteral("LoggerValueMouseDown");
const QString kUp = QStringLiteral("LoggerValueMouseUp");

class Events : public loggerlist_test::LoggerListTest {
protected:
    // The list gets three rows: 1 is plain, 2 has the additional x elements, 3 is the threshold.
    // The works get four rows. The numbers in the element names of the tests refer to these.
    void SetUp() override {
        LoggerListTest::SetUp();
        list->setAutoUpdate(true);
        list->CreateValue();
        list->CreateValue(true, true, true);
        list->setTreshold(true);
        works = std::make_unique<LoggerWorks>();
        works->setControlFont(FontOfLineHeight(195));
        works->resize(574, 400);
        works->setAutoUpdate(true);
        for (int i = 0; i < 4; ++i)
            works->CreateValue();
        works->show();
    }
    void TearDown() override {
        // The works are the fixture's own addition and go before the base class takes down its
        // part.
        works.reset();
        LoggerListTest::TearDown();
    }

    // Clears the names first, so one recorder serves a whole table of cases. The trace adds the
    // element's name to a failure message.
    void Run(QWidget& control, const EventCase& c, Recorder& recorder) {
        SCOPED_TRACE(c.element);
        recorder.names.clear();
        QWidget* element = Named(control, c.element);
        const QPoint position(2, 2);
        if (c.action == Action::Click)
            QTest::mouseClick(element, Qt::LeftButton, {}, position);
        else
            QTest::mouseDClick(element, Qt::LeftButton, {}, position);
        EXPECT_EQ(recorder.names, c.expected);
    }

    std::unique_ptr<LoggerWorks> works;
};

TEST_F(Events, ElementsRaiseTheirEventsOrNone) {
    Recorder listEvents(list->Automation(), QStringLiteral("{601269DD-4544-11D5-9895-83B2F16AD399}"));
    // Where an element has a click event of its own, it follows after mouse down and up. Row 3,
    // the threshold, raises its own check and colour events without the down and up pair, and its
    // frame raises nothing.
    const std::vector<EventCase> listCases{
        {"chkLogger_1", Action::Click, {kDown, kUp, QStringLiteral("LoggerCheckClick")}},
        {"lblColor_1", Action::Click, {kDown, kUp, QStringLiteral("LoggerColorClick")}},
        {"lblType_1", Action::Click, {kDown, kUp}},
        {"fraValue_1", Action::Click, {kDown, kUp}},
        {"lblMinMax_1", Action::Click, {kDown, kUp}},
        {"chkX_2", Action::Click, {kDown, kUp, QStringLiteral("LoggerCheckXClick")}},
        {"lblColorY_2", Action::Click, {kDown, kUp, QStringLiteral("LoggerColorYClick")}},
        {"lblMinMaxX_2", Action::Click, {}},
        {"lblExtraLine_2", Action::Click, {}},
        {"chkX_3", Action::Click, {QStringLiteral("LoggerTresholdCheckClick")}},
        {"lblColorY_3", Action::Click, {QStringLiteral("LoggerTresholdColorClick")}},
        {"fraValue_3", Action::Click, {}},
    };
    for (const EventCase& c : listCases)
        Run(*list, c, listEvents);
    // Beyond the events, the clicks have to have left the threshold switched on.
    EXPECT_TRUE(list->TresholdCheck(2));

    Recorder worksEvents(works->Automation(), QStringLiteral("{4209A5B5-AF14-11D4-97EB-BFA942AA8599}"));
    // A double click is expected to bring this event alone, with no down or up around it. On the
    // status and memory labels it brings none, though a single click on the status label is
    // reported.
    const QString dbl = QStringLiteral("DblClick");
    const std::vector<EventCase> worksCases{
        {"cmdRead_4", Action::Click, {kDown, kUp, QStringLiteral("LoggerReadClick")}},
        {"cmdStart_2", Action::Click, {kDown, kUp, QStringLiteral("LoggerStartClick")}},
        {"cmdOnLine_1", Action::Click, {kDown, kUp, QStringLiteral("LoggerOnLineClick")}},
        {"lblID_3", Action::DoubleClick, {dbl}},
        {"fraValue_3", Action::DoubleClick, {dbl}},
        {"lblStatus_3", Action::DoubleClick, {}},
        {"lblMemory_3", Action::DoubleClick, {}},
        {"lblStatus_3", Action::Click, {kDown, kUp}},
        {"cmdID", Action::Click, {}},
        {"cmdDummy_1", Action::Click, {}},
    };
    for (const EventCase& c : worksCases)
        Run(*works, c, worksEvents);
}

TEST_F(Events, PositionsAreInRowFrameTwipsOnTheListAndOwnOnesOnTheWorks) {
    Recorder listEvents(list->Automation(), QStringLiteral("{601269DD-4544-11D5-9895-83B2F16AD399}"));
    QWidget* label = Named(*list, "lblType_1");
    // Supplies the label's place in its row in twips, to which the position inside the label is
    // added.
    const RowElement& type = loggerlist_test::Element(*list, LoggerList::lblType, 1);
    QTest::mousePress(label, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 1));
    ASSERT_FALSE(listEvents.calls.isEmpty());
    // The arguments are row, button, shift state, x and y. The right button is 2, and Shift 1 plus
    // Ctrl 2 give 3. At 15 twips to the pixel, point (3, 1) adds 45 and 15.
    EXPECT_EQ(listEvents.calls.front(), QStringLiteral("LoggerValueMouseDown(1,2,3,%1,%2)")
                                            .arg(type.Left() + 45)
                                            .arg(type.Top() + 15));
    QTest::mouseRelease(label, Qt::RightButton);

    // A press on cmdRead(4) selects row 4 before the host hears of it.
    Recorder worksEvents(works->Automation(), QStringLiteral("{F68F064A-2739-11D5-9873-B56412512B99}"));
    std::vector<int16_t> selectedAtPress;
    // The selection is read inside the handler, because a look after the press could not tell
    // whether it changed before or after the event.
    worksEvents.onEvent = [&](const QString&, QVariantList&) { selectedAtPress.push_back(works->SelectedIndex()); };
    QTest::mousePress(Named(*works, "cmdRead_4"), Qt::LeftButton, {}, QPoint(4, 2));
    // Here the position is not shifted by the element's place: (4, 2) pixels become 60 and 30
    // twips.
    EXPECT_EQ(worksEvents.calls, QStringList{QStringLiteral("LoggerValueMouseDown(4,1,0,60,30)")});
    EXPECT_EQ(selectedAtPress, std::vector<int16_t>{4});
    QTest::mouseRelease(Named(*works, "cmdRead_4"), Qt::LeftButton, {}, QPoint(4, 2));

    // Free space below the rows clears the selection without an event.
    worksEvents.calls.clear();
    // At height 390 of 400 the click lies below the four rows. -1 means that no row is selected.
    QTest::mouseClick(works.get(), Qt::LeftButton, {}, QPoint(10, 390));
    EXPECT_EQ(works->SelectedIndex(), -1);
    EXPECT_TRUE(worksEvents.calls.isEmpty());
}

TEST_F(Events, KeysGoToTheHostWhichMaySwallowThem) {
    Recorder listEvents(list->Automation(), QStringLiteral("{601269DD-4544-11D5-9895-83B2F16AD399}"));
    QWidget* box = Named(*list, "chkLogger_1");
    QTest::keyClick(box, Qt::Key_A);
    // 97 is the character code of a small a, since the key is sent without Shift.
    EXPECT_EQ(listEvents.calls, QStringList{QStringLiteral("LoggerValueKeyPress(1,97)")});

    listEvents.calls.clear();
    listEvents.onEvent = [](const QString& name, QVariantList& args) {
        // Setting the key code to 0 swallows the key. A space would otherwise switch the check
        // box, so the box staying off shows that the control heeds the answer.
        if (name == QStringLiteral("LoggerValueKeyPress"))
            args[1] = 0;
    };
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(listEvents.calls, QStringList{QStringLiteral("LoggerValueKeyPress(1,32)")});
    EXPECT_FALSE(list->LoggerCheck(1));

    listEvents.calls.clear();
    // The threshold row sends no key events either.
    QTest::keyClick(Named(*list, "chkLogger_3"), Qt::Key_A);
    EXPECT_TRUE(listEvents.calls.isEmpty());
}

TEST_F(Events, ASwatchClickMovesTheFocusToTheRowsFirstBox) {
    QTest::mouseClick(Named(*list, "lblType_2"), Qt::LeftButton, {}, QPoint(2, 2));
    // focusWidget() names the child that last took the focus inside the list and does not depend
    // on the window being active. In row 2 the first box is chkX, in row 1 it is chkLogger.
    EXPECT_EQ(list->focusWidget(), Named(*list, "chkX_2"));
    QTest::mouseClick(Named(*list, "lblColor_1"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(list->focusWidget(), Named(*list, "chkLogger_1"));
}

// Sends the events to the native window and lets Qt pass them to the widget under the position, as
// in a real drag. The enter event has to come first, because Qt settles there which widget
// receives the drop. The window must have been shown, or it has no handle.
void Drop(QWidget* target, const QMimeData& data) {
    QWidget* window = target->window();
    const QPointF position = target->mapTo(window, QPoint(2, 2));
    QDragEnterEvent enter(position.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(window->windowHandle(), &drop);
}

TEST_F(Events, DroppedFilesArriveInOneEventInTheirOrder) {
    QMimeData files;
    // The blank in the second name has to survive the way through the URL and back.
    const QStringList names{QStringLiteral("/data/a.mv2"), QStringLiteral("/data/b c.mv2"), QStringLiteral("/x/c.mvl")};
    QList<QUrl> urls;
    for (const QString& name : names)
        urls.append(QUrl::fromLocalFile(name));
    files.setUrls(urls);
    QMimeData text;
    text.setText(QStringLiteral("/data/a.mv2"));
    QMimeData web;
    // Neither a path given as plain text nor a web address counts as a dropped file.
    web.setUrls({QUrl(QStringLiteral("http://example.invalid/a.mv2"))});

    std::vector<QStringList> listDrops;
    QObject::connect(list.get(), &LoggerList::DragNewFile, [&](const QStringList& dropped) { listDrops.push_back(dropped); });
    for (const char* element : {"chkLogger_1", "lblMinMaxX_2", "fraValue_3", "lblColor_3"})
        Drop(Named(*list, element), files);
    Drop(list.get(), files);
    Drop(Named(*list, "lblType_1"), text);
    Drop(Named(*list, "lblType_1"), web);
    // Four elements and the list itself, one event each with all three names. The text and the web
    // address added none.
    ASSERT_EQ(listDrops.size(), 5u);
    for (const QStringList& dropped : listDrops)
        EXPECT_EQ(dropped, names);

    std::vector<QStringList> worksDrops;
    QObject::connect(works.get(), &LoggerWorks::DragNewFile, [&](const QStringList& dropped) { worksDrops.push_back(dropped); });
    for (const char* element : {"cmdRead_1", "lblName_2", "cmdDummy_0"})
        Drop(Named(*works, element), files);
    Drop(Named(*works, "lblName_2"), text);
    // Three file drops, among them one on an element of the head row's kind, cmdDummy_0; the text
    // again adds nothing.
    ASSERT_EQ(worksDrops.size(), 3u);
    EXPECT_EQ(worksDrops.front(), names);
}

} // namespace
