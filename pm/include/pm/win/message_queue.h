/* Message queues: the queued message (QMSG), creating a thread's queue, getting, peeking and
 * dispatching messages, posting and sending them. Part of the default set and of
 * INCL_WINMESSAGEMGR. */
#ifndef PM_WIN_MESSAGE_QUEUE_H
#define PM_WIN_MESSAGE_QUEUE_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* The calling thread's queue, where a queue handle is asked for. */
#define HMQ_CURRENT ((HMQ)1)

typedef struct _QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
} QMSG, *PQMSG;

/* WinPeekMsg. */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001

PMAPI HMQ APIENTRY WinCreateMsgQueue(HAB hab, LONG cmsg);
PMAPI BOOL APIENTRY WinDestroyMsgQueue(HMQ hmq);
PMAPI BOOL APIENTRY WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                              ULONG msgFilterLast);
PMAPI BOOL APIENTRY WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                               ULONG msgFilterLast, ULONG fl);
PMAPI MRESULT APIENTRY WinDispatchMsg(HAB hab, PQMSG pqmsg);
PMAPI BOOL APIENTRY WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI BOOL APIENTRY WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI MRESULT APIENTRY WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI BOOL APIENTRY WinInSendMsg(HAB hab);

PM_END_DECLS

#endif
