// The settings blocks: the first byte chooses the parser, the rest is the
// memory image.
#include "FuzzSupport.h"

#include "data/FileSettings.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace FileSettings;
    static constexpr std::array<Parser, 9> kParsers{FileSettings_40, PropertyRead_43, FileSettings_50,
                                                    FileSettings_61, FileSettings_80, FileSettings_81,
                                                    FileSettings_82, FileSettings_90, FileSettings_93};
    if (size == 0)
        return 0;
    LoggerRecord record;
    record.CalValues = {0, 0};
    const std::string_view image = fuzz::Text(data + 1, size - 1);
    kParsers[data[0] % kParsers.size()](record, image);
    return 0;
}
