#ifndef MORVALE_VELKIRDA_H
#define MORVALE_VELKIRDA_H

#include "irda/HostCallbacks.h"

/* The IrDA transport library: finds the loggers in infrared range, exchanges one
   command frame per call, reads a logger's memory into a dump file, runs the
   background device poll. Results: 0 success, -1 failure, 200 no IrDA adapter.
   Every export except IRDA_Cancel belongs to one thread (the host's UI thread);
   IRDA_Cancel may also come from another thread. */
#ifdef __cplusplus
extern "C" {
#endif

#define IRDA_NO_ADAPTER 200
#define IRDA_MAX_FRAME 63
#define IRDA_MAX_REPLY 60
#define IRDA_MAX_LOGGERS 7
#define IRDA_IDENTITY_SLOT 9 /* the identity buffer holds IRDA_MAX_LOGGERS slots */

MORVALE_IRDA_EXPORT int32_t IRDA_Open(void);
MORVALE_IRDA_EXPORT int32_t IRDA_Close(void);
MORVALE_IRDA_EXPORT int32_t IRDA_Command(IrdaWindow Progress, const uint8_t* Frame, int32_t FrameLength,
                                         uint8_t* Reply, int32_t ReplyLength);
MORVALE_IRDA_EXPORT int32_t IRDA_GetDevices(IrdaWindow Progress, int32_t MinimumCount, uint8_t* Identities,
                                            int32_t* OtherCount);
MORVALE_IRDA_EXPORT int32_t IRDA_ReadEEPROM(IrdaWindow Progress, const uint8_t* Frame, int32_t FrameLength,
                                            const char* FileName);
MORVALE_IRDA_EXPORT int32_t IRDA_StopSearchTrigger(void);
MORVALE_IRDA_EXPORT int32_t IRDA_StartSearchTrigger(void);
MORVALE_IRDA_EXPORT int32_t IRDA_Cancel(void);
/* Either callback may be null. Returns 0. */
MORVALE_IRDA_EXPORT int32_t IRDA_SetHostCallbacks(IrdaProgressCallback Progress,
                                                  IrdaProcessEventsCallback Events);

#ifdef __cplusplus
}
#endif

#endif
