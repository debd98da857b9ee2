// Send records: a message sent to a window of another thread waits here, inside the
// session, until the receiving thread handles it and stores the result. Each record has
// a payload area for the data that message parameters point at across processes.
#pragma once

#include <cstdint>

#include "core/futex.h"
#include "core/session.h"
#include "pm/win.h"

namespace pm {

constexpr uint32_t kMaxSends = 2048;
constexpr uint32_t kSendPayload = 4096;

enum SendState : uint32_t {
    kSendFree = 0,
    kSendQueued,      // in the receiver's list
    kSendDelivering,  // taken by the receiver, procedure running
    kSendDone,        // result stored; the sender frees the record
};

// Why nobody waits for a send's result any more.
enum SendAbandon : uint32_t {
    kSendAwaited = 0,
    kSenderEnded,   // the sender's thread or process ended
    kSenderGaveUp,  // a bounded send's time ran out: its receiver counts as not responding
};

struct SendRecord {
    uint32_t state;
    uint32_t next;      // next record in the receiver's list
    uint32_t receiver;  // thread entry index of the receiver
    uint32_t sender;    // thread entry index of the sender (0: a thread without entry)
    int32_t senderPid;
    uint32_t done;  // futex word of a sender without thread entry
    uint32_t hwnd;
    uint32_t msg;
    uint64_t mp1, mp2;
    uint64_t result;
    uint32_t marshal;  // how the payload carries the parameters (SendMarshal)
    uint32_t payloadLen;
    uint32_t abandoned;  // SendAbandon: whoever completes the record frees it
    int32_t receiverPid;
    uint32_t mark;    // SendMark of the sender
    uint32_t serial;  // tells this send from a later one in the same record
    uint8_t payload[kSendPayload];
};
static_assert(sizeof(SendRecord) == 80 + kSendPayload);

struct SendTable {
    uint32_t nextFree;
    uint32_t nextSerial;
    uint32_t reserved[14];
    SendRecord records[kMaxSends];
};

inline SendTable &Sends() {
    return SessionRegionAs<SendTable, Region::Sends>();
}

// Completes a send record with its result and wakes its sender (under the lock).
void CompleteSendLocked(uint32_t record, uint64_t result, Waker &waker);
// Handles one send waiting for the calling thread, if any; true if one was handled.
bool HandleOneIncomingSend();
// Calls a window's procedure in this thread for a send: the send-message hooks first,
// unless the sender's mark (SendMark) says they were called one level up already.
MRESULT DeliverSend(HWND hwnd, uint32_t index, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask,
                    uint32_t mark);

}  // namespace pm
