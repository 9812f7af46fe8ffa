#pragma once

#include "core/GlobalState.h"

#include <QString>

#include <cstdint>
#include <vector>

// The 14 scale entries per group of logger types, labelled in the language of
// the run, each at the default scale of 80 percent.
std::vector<ZoomEntry> DefaultZoomTable();

// The ZoomTable entry of a label (Name not blank, compared in upper case) or of
// a type code (Name blank; a later entry holding the same code wins); -1 when none.
int32_t FindZoomIndex(const QString& Name, float Code);
