/*
 * Builds type 4.1 images and wraps them as measurement files. The settings bytes are followed by
 * their CRC at 0x26, the samples by the marker, and six leading bytes plus 14 time bytes make the
 * file's header.
 */
#include "MeasurementFiles.h"

#include "ImageBuilder.h"

#include "comm/clsCRC.h"

namespace data_tests {

std::string Image41(std::initializer_list<int> samples) {
    const std::string settings = Bytes({0, 0, 1}); // no offset, one decimal
    const std::string crc = clsCRC().GetCRC(settings);
    return ImageBuilder(49)
        .Bytes(0x26, {0, 0, 1, static_cast<uint8_t>(crc[0]), static_cast<uint8_t>(crc[1])})
        .Samples(samples)
        .Samples({kMarker})
        .Image();
}

std::string Mv2File(int typeByte, const std::string& image, const std::string& times) {
    return Bytes({0xA1, 0xB2, 0xC3, typeByte, kMarker, 0}) + times + image;
}

} // namespace data_tests
