/*
 * Reads single bytes or stretches of an image and raises a run-time error for positions outside
 * it.
 */
#include "ImageBytes.h"

#include "core/ErrorBox.h"

namespace {

[[noreturn]] void PastTheEnd() {
    throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
}

} // namespace

uint8_t ImageByte(std::string_view image, size_t position) {
    if (position >= image.size())
        PastTheEnd();
    return static_cast<uint8_t>(image[position]);
}

std::string_view ImageBytes(std::string_view image, size_t first, size_t count) {
    // Subtracting instead of adding first and count keeps a huge count from overflowing past the
    // test.
    if (first > image.size() || count > image.size() - first)
        PastTheEnd();
    return image.substr(first, count);
}
