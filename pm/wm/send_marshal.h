// Carrying message parameters that point at data across processes: the messages whose
// pointers the layer understands (window parameters, item texts, positions) are copied
// into the send record's payload and back, so they work between processes as they do
// within one.
#pragma once

#include <cstdint>

#include "wm/send_table.h"
#include "pm/win.h"

namespace pm {

enum SendMarshal : uint32_t {
    kMarshalNone = 0,
    kMarshalWndParams,     // mp1: WNDPARAMS, text in (set) or out (query)
    kMarshalTextIn2,       // mp2: zero-terminated text read by the receiver
    kMarshalTextOut2,      // mp2: buffer of SHORT2FROMMP(mp1) bytes filled by the receiver
    kMarshalSwpInOut1,     // mp1: one SWP, read and adjusted by the receiver
    kMarshalSwpIn1x2,      // mp1: two SWPs read by the receiver
    kMarshalRectsSwp,      // mp1: two RECTLs, read and adjusted by the receiver; mp2: one SWP read
    kMarshalQmsgInOut1,    // mp1: one QMSG, read and changed by the receiver
    kMarshalMenuItemOut2,  // mp2: one MENUITEM filled by the receiver
    kMarshalMenuItemIn2,   // mp2: one MENUITEM read by the receiver
    kMarshalMenuItemIn1Text2,  // mp1: one MENUITEM, mp2: a text or NULL, both read
    kMarshalRectOut2,          // mp2: one RECTL filled by the receiver
    kMarshalRectInOut1,        // mp1: one RECTL, read and changed by the receiver
    kMarshalOwnerItem2,        // mp2: one OWNERITEM, read and changed by the receiver
};

// What the receiver's side of a marshalled send needs while the procedure runs.
struct MarshalFrame {
    WNDPARAMS wp;
};

// Sender, under the lock: fills the record's payload from the parameters.
void MarshalIn(SendRecord &rec, ULONG msg, MPARAM mp1, MPARAM mp2);
// Receiver: the parameters to give the procedure, pointing into the payload.
void MarshalUnpack(SendRecord &rec, MarshalFrame &frame, MPARAM &mp1, MPARAM &mp2);
// Receiver, after the procedure: stores what the procedure wrote back into the payload.
void MarshalResult(SendRecord &rec, const MarshalFrame &frame);
// Sender, after completion: copies the results from the payload to the caller's data.
void MarshalOut(const SendRecord &rec, MPARAM mp1, MPARAM mp2);

}  // namespace pm
