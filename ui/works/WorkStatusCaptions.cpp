/*
 * Turns status codes of the logger and of file work into the text of the status line. Each source
 * has its own table of string ids, and the start status of the logger is chosen by SwitchOff
 * instead. Caption joins the subject and the text for table rows and start rows alike.
 * EveryWorkStatusCaption runs through the same tables, so a row added there is also included when
 * the window is measured.
 */
#include "WorkStatusCaptions.h"

#include "core/GlobalState.h"

#include <span>

namespace {

struct CaptionRow {
    int32_t Status;
    int32_t Text; // German string id
    bool Blank;   // a blank between the subject and the text
};

constexpr int32_t kStatusStart = 7;
constexpr CaptionRow kStarting{kStatusStart, 211, true};
// Both start rows stay out of the logger table because status 7 alone does not tell which of them
// applies.
constexpr CaptionRow kSwitchingOff{kStatusStart, 215, false};

// Statuses 0 and 14 share one text; a status missing here, such as 1, gets no caption.
constexpr CaptionRow kLoggerRows[] = {
    {0, 176, true},   {14, 176, true}, {2, 210, false},  {6, 177, true},  {8, 214, false}, {9, 216, false},
    {10, 295, true},  {12, 362, true}, {16, 117, true},  {18, 119, true}, {19, 244, false},
};
constexpr CaptionRow kFileWorkRows[] = {
    {16, 117, true},
    {17, 118, true},
    {18, 119, true},
    {19, 244, false},
};

constexpr int32_t kFoundLoggers = 175;
constexpr int32_t kLoading = 118;
constexpr int32_t kPleaseWait = 115;
constexpr int32_t kExporting = 242;
// The widest count a search reports.
constexpr int16_t kWidestCount = 999;

// The pointer leads into a constant table, so it stays valid after the call; nullptr means the
// status has no row.
const CaptionRow* Find(std::span<const CaptionRow> rows, int32_t status) {
    for (const CaptionRow& row : rows)
        if (row.Status == status)
            return &row;
    return nullptr;
}

QString Caption(const CaptionRow& row, const QString& Text) {
    // Logger status 6 puts a blank between subject and text 177, while status 2 joins text 210
    // directly to the subject.
    return Text + (row.Blank ? QStringLiteral(" ") : QString()) + LangText(row.Text);
}

} // namespace

std::optional<QString> WorkStatusCaption(WorkStatusSource source, const QString& Text, int32_t Status,
                                         bool SwitchOff) {
    const CaptionRow* row = nullptr;
    // File work is asked first, so a status 7 from it is not taken for a logger start; it has no
    // row there and gives nullopt.
    if (source == WorkStatusSource::FileWork)
        row = Find(kFileWorkRows, Status);
    else if (Status == kStatusStart)
        row = SwitchOff ? &kSwitchingOff : &kStarting;
    else
        row = Find(kLoggerRows, Status);
    if (!row)
        return std::nullopt;
    return Caption(*row, Text);
}

QString SearchCountCaption(int16_t Count) {
    return LangText(kFoundLoggers) + u' ' + QString::number(Count);
}

QString LoadingCaption(const QString& subject) {
    return subject + u' ' + LangText(kLoading);
}

QString PleaseWaitCaption() {
    return LangText(kPleaseWait);
}

QString ExportingCaption() {
    return LangText(kExporting);
}

QStringList EveryWorkStatusCaption(const QString& loggerID) {
    // Both start captions are listed by hand, since the loops below reach only the tables.
    QStringList captions{PleaseWaitCaption(),         ExportingCaption(),
                         SearchCountCaption(kWidestCount), LoadingCaption(loggerID),
                         Caption(kStarting, loggerID), Caption(kSwitchingOff, loggerID)};
    for (const CaptionRow& row : kLoggerRows)
        captions << Caption(row, loggerID);
    for (const CaptionRow& row : kFileWorkRows)
        captions << Caption(row, loggerID);
    return captions;
}
