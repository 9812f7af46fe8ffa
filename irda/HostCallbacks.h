#ifndef MORVALE_IRDA_HOST_CALLBACKS_H
#define MORVALE_IRDA_HOST_CALLBACKS_H

#include <stdint.h>

/* What the IrDA libraries need of their host while a call waits. Both run on
   the caller's thread, inside the waiting call.
   A progress window is an opaque handle of the host's; 0 means no progress.
   Range > 0: the bar stands at Position out of Range (the host scales it to its
   own span, product first). Range 0: Position counts the 2048-byte units
   received so far, with no known total. */
#ifdef __cplusplus
extern "C" {
#endif

typedef intptr_t IrdaWindow;
typedef void (*IrdaProgressCallback)(IrdaWindow Window, int32_t Position, int32_t Range);
typedef void (*IrdaProcessEventsCallback)(void);

#ifdef __cplusplus
}
#endif

#define MORVALE_IRDA_EXPORT __attribute__((visibility("default")))

#endif
