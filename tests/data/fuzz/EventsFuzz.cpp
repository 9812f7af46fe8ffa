// The text of "Events.txt".
#include "FuzzSupport.h"

#include "data/clsEvents.h"

// Builds the events from the raw input, then looks up codes 0 to 255 and discards the names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ResetState();
    const clsEvents events(fuzz::Text(data, size));
    for (int code = 0; code < 256; ++code)
        (void)events.Name(static_cast<int16_t>(code));
    return 0;
}
