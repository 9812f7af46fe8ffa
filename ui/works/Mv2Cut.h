#pragma once

#include "core/LoggerRecord.h"
#include "core/OleDate.h"

#include <string>
#include <string_view>

// The measurement file of the period from to to, cut from source, the bytes
// of the record's own measurement file: the source's ID, type and end marker;
// the period as the header's times; the recording starting one second before
// the period; the samples of the period; four 0xFF bytes. Types 5.2, 5.3 and
// 6.2 are cut by their sample records (a first kept 4-byte record gets the
// time stamp of its sample), every other type by its interval, its kept
// samples closed by the end marker. Throws RuntimeError, leaving nothing to
// write, where the source or the record cannot give the period: a source that
// ends before its samples, a zero interval or no first sample for a cut by
// interval, a series that runs past the records in the source.
std::string CutMeasurementFile(std::string_view source, const LoggerRecord& record, OleDate from, OleDate to);
