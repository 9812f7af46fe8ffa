/*
 * Holds constants alone: for each of the two groups a set of member ids and a set of event
 * positions. The same name can carry different numbers in them, and the same number different
 * names: 0x68030011 is LoggerID in WorksMember but LoggerXMinMax in ListMember. A caller must
 * therefore take the namespace that belongs to the control it calls, as the compiler sees plain
 * integers and cannot tell a mix-up.
 */
#pragma once

#include <cstdint>

// Member ids and event positions of the list controls, as their type library
// gives them; the window calls the controls late bound through these.
namespace ui {

namespace WorksMember {
constexpr int32_t CreateValue = 0x60030049;
constexpr int32_t DestroyValue = 0x60030050;
constexpr int32_t LoggerID = 0x68030011;
constexpr int32_t LoggerName = 0x68030010;
constexpr int32_t LoggerType = 0x6803000F;
constexpr int32_t LoggerMemoryLevel = 0x6803000E;
constexpr int32_t LoggerMemoryLevelVisible = 0x6803000D;
constexpr int32_t ReadCaption = 0x6803000C;
constexpr int32_t ReadEnabled = 0x6803000B;
constexpr int32_t StartCaption = 0x6803000A;
constexpr int32_t StartEnabled = 0x68030009;
constexpr int32_t OnLineCaption = 0x68030008;
constexpr int32_t OnLineEnabled = 0x68030007;
constexpr int32_t LoggerStatus = 0x68030001;
// The ids do not follow the order of the lines, so a new one must come from the type library and
// not from its neighbours.
constexpr int32_t ValueForeColor = 0x68030013;
constexpr int32_t AutoUpdate = 0x68030000;
} // namespace WorksMember

namespace WorksEvent {
// Positions, not a running count: 6 is unused here and the gap must stay, or DragNewFile would
// answer to another event.
constexpr int LoggerValueMouseUp = 2;
constexpr int LoggerReadClick = 3;
constexpr int LoggerStartClick = 4;
constexpr int LoggerOnLineClick = 5;
constexpr int DragNewFile = 7;
} // namespace WorksEvent

namespace ListMember {
constexpr int32_t LoggerName = 0x68030019;
constexpr int32_t LoggerType = 0x68030018;
constexpr int32_t LoggerFrom = 0x68030017;
constexpr int32_t LoggerTimeFrom = 0x68030016;
constexpr int32_t LoggerTo = 0x68030015;
constexpr int32_t LoggerTimeTo = 0x68030014;
constexpr int32_t LoggerPeriode = 0x68030013;
constexpr int32_t LoggerMinMax = 0x68030012;
constexpr int32_t LoggerXMinMax = 0x68030011;
constexpr int32_t LoggerYMinMax = 0x68030010;
constexpr int32_t LoggerCheck = 0x6803000F;
constexpr int32_t LoggerXCheck = 0x6803000E;
constexpr int32_t LoggerYCheck = 0x6803000D;
constexpr int32_t LoggerColor = 0x6803000C;
constexpr int32_t LoggerXColor = 0x6803000B;
constexpr int32_t LoggerYColor = 0x6803000A;
constexpr int32_t LoggerCaptionX = 0x68030008;
constexpr int32_t LoggerCaptionY = 0x68030007;
constexpr int32_t LoggerCaptionExtraLine = 0x68030006;
constexpr int32_t CreateValue = 0x60030075;
constexpr int32_t DestroyValue = 0x60030076;
constexpr int32_t AutoUpdate = 0x68030005;
// Calls go by id, so the spelling of these names matters to the C++ code alone.
constexpr int32_t TresholdLineValue = 0x68030002;
constexpr int32_t TresholdColor = 0x68030001;
constexpr int32_t TresholdCheck = 0x68030000;
} // namespace ListMember

namespace ListEvent {
constexpr int LoggerValueMouseUp = 2;
constexpr int LoggerCheckClick = 4;
constexpr int LoggerColorClick = 5;
constexpr int LoggerCheckXClick = 6;
constexpr int LoggerColorXClick = 7;
constexpr int LoggerCheckYClick = 8;
constexpr int LoggerColorYClick = 9;
// The same event name sits at 7 in WorksEvent, so handlers for the two cannot share a number.
constexpr int DragNewFile = 16;
constexpr int LoggerTresholdColorClick = 17;
constexpr int LoggerTresholdCheckClick = 18;
} // namespace ListEvent

} // namespace ui
