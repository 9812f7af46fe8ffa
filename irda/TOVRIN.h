#ifndef MORVALE_TOVRIN_H
#define MORVALE_TOVRIN_H

#include "irda/HostCallbacks.h"

/* The second IrDA library: talks to the first IrDA device in range when it is
   opened, re-sends a command until a reply with a good CRC arrives, reads a
   logger's memory into a dump file. Results are Windows and WinSock codes, 0 for
   success; -1 for a null pointer or a length outside the library's limits. */
#ifdef __cplusplus
extern "C" {
#endif

#define TOVRIN_ERROR_CRC 23
#define TOVRIN_WAIT_TIMEOUT 258
#define TOVRIN_ERROR_CANCELLED 1223
#define TOVRIN_NOT_OPENED 10038

MORVALE_IRDA_EXPORT int32_t TOVRIN_Open(int32_t* Status);
MORVALE_IRDA_EXPORT int32_t TOVRIN_Command(IrdaWindow Window, const uint8_t* Frame, int32_t FrameLength,
                                           uint8_t* Reply, int32_t ReplyLength);
MORVALE_IRDA_EXPORT int32_t TOVRIN_ReadData(IrdaWindow Window, const uint8_t* Frame, int32_t FrameLength,
                                            int32_t Unused1, int32_t Unused2, const char* FileName);
MORVALE_IRDA_EXPORT int32_t TOVRIN_Cancel(int32_t Flag);
MORVALE_IRDA_EXPORT int32_t TOVRIN_Close(void);
/* Either callback may be null. Returns 0. */
MORVALE_IRDA_EXPORT int32_t TOVRIN_SetHostCallbacks(IrdaProgressCallback Progress,
                                                    IrdaProcessEventsCallback Events);

#ifdef __cplusplus
}
#endif

#endif
