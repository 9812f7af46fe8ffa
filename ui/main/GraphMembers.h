#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The graph control as the window hosts it: its classes by ProgID, its member
// ids and the positions of its events, as its type library gives them.
namespace ui {

inline const QString GraphProgId = QStringLiteral("peLOR_VELKVIZIROZ.VELKVizirOzCtrl.1");
// Every class of the graph library; its values list and property page go with it.
inline const QStringList GraphProgIds{GraphProgId, QStringLiteral("VELKVIZIROZ.VELKVizirOzPropPage.1"),
                                      QStringLiteral("LoggerValuesList")};

namespace GraphMember {
constexpr int32_t autoUpdate = 1;
constexpr int32_t fastMode = 2;
constexpr int32_t hasLoggerValuesTable = 3;
constexpr int32_t printDate = 6;
constexpr int32_t serveTips = 7;
constexpr int32_t serveTipsDelay = 8;
constexpr int32_t AddLoggerToTable = 10;
constexpr int32_t AddSeparate = 11;
constexpr int32_t addSet = 12;
constexpr int32_t AddTreshold = 15;
constexpr int32_t ChangeSetColor = 16;
constexpr int32_t ClipControl = 17;
constexpr int32_t GetZooIndex = 18;
constexpr int32_t PrintDiagram = 20;
constexpr int32_t RemoveLoggerFromTable = 21;
constexpr int32_t removeSet = 22;
constexpr int32_t rescanMinMax = 24;
constexpr int32_t ScrollDown = 25;
constexpr int32_t ScrollLeft = 26;
constexpr int32_t ScrollRight = 27;
constexpr int32_t ScrollUp = 28;
constexpr int32_t setValues = 29;
constexpr int32_t ZoomHistoryBack = 30;
constexpr int32_t ZoomHistoryClear = 31;
constexpr int32_t ZoomIn = 33;
constexpr int32_t ZoomOut = 34;
constexpr int32_t Refresh = -550;
} // namespace GraphMember

namespace GraphEvent {
constexpr int KeyPress = 1;
constexpr int MouseActivity = 3;
constexpr int MouseOverValue = 5;
} // namespace GraphEvent

} // namespace ui
