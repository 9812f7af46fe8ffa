// The values table of the extended graph control: the slot of the logger shown,
// its members and the drawing's steps that create, fill and place the list.
#include "CVELKVizirOzCtrl.h"

#include "GraphDataSets.h"
#include "GraphStrings.h"
#include "LoggerValuesList.h"

using namespace graph;

namespace {

ValuesTableModel::ValueColumn ColumnOf(const SetRecord& set) {
    return {set.setID, set.Values, set.Count};
}

} // namespace

// Call this before using the slot, since another instance may have removed its sets. Afterwards a
// slot in use has a first set that can be found, and its second id is either 0 or found too.
void CVELKVizirOzCtrl::CheckTableSlot() {
    GraphModule& module = Module();
    if (tableSlot_.lglID != 0 && !FindSet(module, tableSlot_.FirstSetID)) {
        tableSlot_ = {};
        DestroyTable();
        // The locked row belonged to the list just taken down, so the lock goes with it.
        tableLocked_ = false;
        return;
    }
    if (tableSlot_.SecondSetID != 0 && !FindSet(module, tableSlot_.SecondSetID)) {
        tableSlot_.SecondSetID = 0;
        if (LoggerValuesList* list = module.ValuesList)
            list->Rows().RemoveSecond();
    }
}

void CVELKVizirOzCtrl::DestroyTable() {
    if (LoggerValuesList* list = Module().ValuesList) {
        // It may be in the middle of a drawing of its parent: it goes once that is done.
        list->hide();
        list->deleteLater();
        // Cleared at once although the widget lives on until the event loop deletes it, so the
        // next Place builds a new list.
        Module().ValuesList = nullptr;
    }
}

// An empty slot takes the set as its first, the same logger takes it as its second, and another
// logger replaces the whole slot. From {5, 11, 12}, adding logger 7 with set 20 gives {7, 20, 0}
// and reports sets 11 and 12 as removed from logger 5.
void CVELKVizirOzCtrl::AddLoggerToTable(int lglID, int setID) {
    CheckTableSlot();
    const SetRecord* set = FindSet(Module(), setID);
    // A set the list does not hold cannot be shown: nothing changes.
    if (!set)
        return;
    std::vector<int32_t> leaving;
    const TableSlot old = tableSlot_;
    if (old.lglID == 0) {
        tableSlot_ = {lglID, setID, 0};
    } else if (old.lglID != lglID) {
        if (old.lglID > 0)
            for (const int32_t id : {old.FirstSetID, old.SecondSetID})
                if (id > 0)
                    leaving.push_back(id);
        tableSlot_ = {lglID, setID, 0};
        // The old list shows the previous logger's dates; the next drawing creates one for the new
        // set.
        DestroyTable();
    } else {
        tableSlot_.SecondSetID = setID;
        // Without a list yet, the slot alone is enough: FillValuesList reads the second set from
        // it later.
        if (LoggerValuesList* list = Module().ValuesList) {
            list->Rows().SetSecond(ColumnOf(*set));
            // Widths are otherwise applied only when the list is filled, so the added column needs
            // its own here.
            list->setColumnWidth(3, columnWidths_.ValueColumnWidth);
        }
    }
    // The host hears of the sets that left once the slot is consistent again.
    for (const int32_t id : leaving)
        emit RemovedFromTable(old.lglID, id);
    RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::RemoveLoggerFromTable(int setID) {
    CheckTableSlot();
    TableSlot& slot = tableSlot_;
    // Kept for the event, because the slot may be emptied before it is emitted.
    const int32_t L = slot.lglID;
    bool removed = false;
    if (L != 0 && slot.FirstSetID == setID) {
        if (slot.SecondSetID == 0) {
            slot = {};
        } else {
            // The second set moves up: removing 11 from {5, 11, 12} leaves {5, 12, 0}. The list is
            // dropped because its dates came from the set that left.
            slot.FirstSetID = slot.SecondSetID;
            slot.SecondSetID = 0;
            DestroyTable();
        }
        removed = true;
    } else if (L != 0 && slot.SecondSetID != 0 && slot.SecondSetID == setID) {
        slot.SecondSetID = 0;
        if (LoggerValuesList* list = Module().ValuesList)
            list->Rows().RemoveSecond();
        removed = true;
    }
    if (slot.lglID == 0 && Module().ValuesList) {
        DestroyTable();
        tableLocked_ = false;
        RedrawIfAutoUpdate();
    }
    // Emitted last, so a host that calls back from its handler finds the slot and the table
    // already updated.
    if (removed && setID != 0)
        emit RemovedFromTable(L, setID);
}

// Toggles the lock. Locking records the mouse x and the list's last row, and PrintDiagram centres
// the printed table on that row.
void CVELKVizirOzCtrl::LockTableValue() {
    const LoggerValuesList* list = Module().ValuesList;
    if (!hasLoggerValuesTable_ || !list)
        return;
    if (tableLocked_) {
        tableLocked_ = false;
    } else {
        lockX_ = Module().LastMousePos.x();
        lockRow_ = list->LastRow();
        tableLocked_ = true;
    }
    RedrawIfAutoUpdate();
}

bool CVELKVizirOzCtrl::Shown() {
    CheckTableSlot();
    return hasLoggerValuesTable_ && tableSlot_.lglID != 0;
}

// Must run before Place and FillValuesList, which use the strip and the column widths stored here.
// The table has date, time and one value column, or two with a second set; the plot gets the
// remaining rectangle.
QRect CVELKVizirOzCtrl::Layout(const QFont& font, const QRect& rest) {
    const TableLayoutResult layout = TableLayout(font, rest, tableSlot_.SecondSetID != 0 ? 4 : 3);
    columnWidths_ = layout.widths;
    Module().TableStrip = layout.strip;
    return layout.plot;
}

// Needs an existing list and a first set that can be found, as neither is tested here.
void CVELKVizirOzCtrl::FillValuesList() {
    LoggerValuesList* list = Module().ValuesList;
    const SetRecord* first = FindSet(Module(), tableSlot_.FirstSetID);
    const SetRecord* second = FindSet(Module(), tableSlot_.SecondSetID);
    list->hide();
    list->FillTable(first->Dates, ColumnOf(*first), second ? std::optional(ColumnOf(*second)) : std::nullopt);
    const int32_t widths[] = {columnWidths_.DateColumnWidth, columnWidths_.TimeColumnWidth,
                              columnWidths_.ValueColumnWidth, columnWidths_.ValueColumnWidth};
    // The loop follows the model's column count, so with a single set the fourth width stays
    // unused.
    for (int column = 0; column < list->Rows().columnCount(); ++column)
        list->setColumnWidth(column, widths[column]);
    list->show();
}

void CVELKVizirOzCtrl::Place(const QFont& font, const PlotRectangle& plot) {
    GraphModule& module = Module();
    module.TableRect = TableRectangle(plot, module.TableStrip);
    // A strip too small for the table can give a negative size, which is raised to zero: -5 by 200
    // becomes 0 by 200. TableRect keeps the unadjusted value.
    const QRect rect(module.TableRect.topLeft(), module.TableRect.size().expandedTo(QSize(0, 0)));
    if (!module.ValuesList) {
        // The control is the list's Qt parent, while the module's pointer makes it the one list
        // all instances see.
        auto* list = new LoggerValuesList(this);
        list->setGeometry(rect);
        // The table takes the drawing's font.
        module.TableFont = font;
        list->SetTableFont(font);
        const TableTitles titles = TableTitlesFor(language_);
        list->Rows().SetTitles(titles.date, titles.time, titles.values);
        module.ValuesList = list;
        FillValuesList();
    } else if (!module.ValuesList->Rows().Filled()) {
        // A list already filled keeps its rows, so an ordinary redraw only moves and repaints it.
        FillValuesList();
    }
    module.ValuesList->setGeometry(rect);
    module.ValuesList->update();
}
