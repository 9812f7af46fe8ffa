/*
 * Builds the default scale table and searches the one held in modGlobal. A search result is a
 * position in that shared table, so it holds only as long as the entries keep their order.
 */
#include "ZoomTable.h"

#include "core/LoggerTypes.h"

namespace {

constexpr int32_t kDefaultZoom = 80;

} // namespace

std::vector<ZoomEntry> DefaultZoomTable() {
    using namespace LoggerType;
    struct Row {
        int32_t labelId;
        std::vector<float> codes;
    };
    const Row rows[] = {
        {145, {V15}},      {147, {V30}}, {146, {V40, V41, V42}},
        {149, {V50}},      {148, {V61}}, {312, {V80}},
        {178, {V81, V82}}, {352, {V45}}, {364, {V51, V52, V53, V62}},
        {371, {V90}},      {390, {V43}}, {404, {V93}},
        {409, {V83}},      {923, {V31}},
    };
    // Labels are fetched on each call, so a table built earlier keeps the names it was built with.
    std::vector<ZoomEntry> table;
    for (const Row& row : rows)
        table.push_back({LangText(row.labelId), row.codes, kDefaultZoom});
    return table;
}

int32_t FindZoomIndex(const QString& Name, float Code) {
    const auto& table = modGlobal.ZoomTable;
    // Trimming serves only this blank test; the comparison below uses Name with its surrounding
    // spaces.
    const bool byCode = Name.trimmed().isEmpty();
    int32_t result = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (byCode) {
            for (float code : table[i].Codes)
                if (code == Code) {
                    result = static_cast<int32_t>(i);
                    // Leaves only the inner loop; the outer one goes on, so a later entry can
                    // replace this result.
                    break;
                }
        } else if (table[i].Name.toUpper() == Name.toUpper()) {
            // By label, unlike by code, the first match ends the search.
            return static_cast<int32_t>(i);
        }
    }
    return result;
}
