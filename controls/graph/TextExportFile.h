#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A text export of one logger's data read for the chart: its one or two
// channels with their captions, in the control's language (the base 100 or 10100).
namespace graph {

struct ExportChannel {
    QString caption;
    std::vector<double> values;
};

struct TextExport {
    std::vector<double> dates; // OLE dates, shared by the channels
    std::vector<ExportChannel> channels;
};

// None for a file that cannot be read, whose header lacks its lines or their
// TABs, or that holds no data row. Rows without their digits in place (or,
// with two channels, without the TAB between the values) are left out.
std::optional<TextExport> ReadTextExport(const QString& file, int32_t language);

} // namespace graph
