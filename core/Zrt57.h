// The ZRT57 controller chip as the host CPU sees it: the chip image, the
// register map, the bit fields and the host address map.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovr {

using Integer = std::int16_t;   // 16-bit signed, as the chip's host code counts
using Long = std::int32_t;
using Byte = std::uint8_t;
using Flag = std::int16_t;      // -1 true, 0 false

constexpr Flag VbTrue = -1;
constexpr Flag VbFalse = 0;
constexpr Flag vbFlag(bool b) { return b ? VbTrue : VbFalse; }

// One station's chip image: 1410 bytes addressed byte by byte.
struct ChipMemory {
    Byte GM[512];
    Byte Reg16[50];
    Byte Reg64[80];
    Byte Mail[768];
};
static_assert(sizeof(ChipMemory) == 1410, "the chip image is a plain byte layout");
static_assert(offsetof(ChipMemory, Reg16) == 512);
static_assert(offsetof(ChipMemory, Reg64) == 562);
static_assert(offsetof(ChipMemory, Mail) == 642);

// 16-bit register indices (register k occupies Reg16 bytes 2k and 2k+1).
namespace Reg {
enum : int {
    SCR = 0, BCR, FSR, NFSR, SSR, INT0CR, INT0SR, INT1CR, INT1SR, INT2CR, INT2SR,
    IT0CR, IT1CR, PWRCR, PWWCR, SWRCR, SWWCR, MSCR, MESR, MSLR, MSRR, MR0CR, MR1CR,
    QCR, CCTR,
    Count
};
}  // namespace Reg

// Register names in index order.
extern const char* const Reg16Name[Reg::Count];
// Host address of each 16-bit register.
extern const int Reg16Address[Reg::Count];

// 64-bit slots (slot s occupies Reg64 bytes 8s..8s+7, least significant first).
namespace Slot {
enum : int {
    RFR = 0, LFR, LGR, MFR, MGR, DRFR, DRCR,
    RecvAcc,     // blocks received in the current cycle, whatever the locks
    LinkAcc,     // stations linked in the current cycle, whatever the locks
    ChangeAcc,   // watched blocks changed since the last DRFR timing point
    Count
};
}  // namespace Slot

extern const char* const Reg64Name[7];
extern const int Reg64Address[7];

// Bit fields tested across the program (bit numbers within the named byte).
namespace SCR {
constexpr Byte START = 0x01;   // high byte
constexpr Byte RUN = 0x02;
constexpr Byte CALL = 0x04;
constexpr Byte BREAK = 0x08;
constexpr Byte FSSTOP = 0x10;  // stopped: new FS leaves no room for the own area
constexpr Byte TOSTOP = 0x20;  // stopped: no frame for 33 cycles
constexpr Byte NET = 0x40;     // network flag
constexpr Byte GMM = 0x80;     // monitor mode
// Phase values of the high byte's low nibble.
constexpr Byte PhaseIdle = 0, PhaseStart = 1, PhaseRun = 3, PhaseCall = 5, PhaseBreak = 9;
}  // namespace SCR

namespace BCR {
constexpr Byte SA = 0x3F;        // low byte
constexpr Byte BPS = 0xC0;       // low byte
constexpr Byte OWN = 0x3F;       // high byte
constexpr Byte CAREOFF = 0x40;   // high byte
constexpr Byte STATUS = 0x80;    // high byte (register bit 15)
}  // namespace BCR

namespace SSR {
constexpr Byte PO = 0x0F;        // low byte
constexpr Byte MGR_NOMATCH = 0x10, MGR_INCOMPLETE = 0x20, MAIL_RX = 0x40, MAIL_ERR = 0x80;  // low
constexpr Byte FSCHG = 0x01, CALLSEEN = 0x02, BREAKSEEN = 0x04, DCHG = 0x08,                 // high
    LGR_LINKED = 0x10, LGR_NOTLINKED = 0x20, NEWMEMBER = 0x40, MEMBERLOST = 0x80;
}  // namespace SSR

namespace QCR {
constexpr Byte ADDR = 0x3F, ARM = 0x40, PING = 0x80;  // low byte
}  // namespace QCR

namespace MSCR {
constexpr Byte DEST = 0x3F, SEND = 0x40, FAIL = 0x80;  // high byte
}  // namespace MSCR

namespace MRxCR {
constexpr Byte COUNT = 0x3F, RDY = 0x40, RCV = 0x80;   // low byte
}  // namespace MRxCR

// MESR low byte: why the last mail send failed.
namespace MESR {
constexpr Byte REFUSED = 0x01;    // the receiver refused (the byte is set to exactly this)
constexpr Byte NOANSWER = 0x02;   // more than 4 own slots without an answer
constexpr Byte TIMELIMIT = 0x04;  // more own slots than MSLR
constexpr Byte BADSIZE = 0x08;    // MSCR low outside 1..32 at the request
constexpr Byte NOLIMIT = 0x10;    // MSLR was 0 at the request
constexpr Byte ABORTED = 0x20;    // cut off because the station stopped
}  // namespace MESR

// Interrupt event bits, the same positions in INTxCR, INTxSR and the
// per-tick events IntEventHigh / IntEventLow.
namespace IntHigh {
constexpr Byte RUNSTART = 0x01, MEMBER = 0x02, LGRLINKED = 0x04, LGRNOTLINKED = 0x08,
    BREAKSEEN = 0x10, FSNOTICE = 0x20, PING = 0x40, CALLSEEN = 0x80;
// Statuses that freeze RFR, LFR and SSR bit 12 while pending.
constexpr Byte RFRLOCK = MEMBER | LGRLINKED | LGRNOTLINKED;
}  // namespace IntHigh
namespace IntLow {
constexpr Byte TIMING_A = 0x01, DATACHG = 0x02, MAILRX = 0x04, MAILEND = 0x08,
    MGRNOMATCH = 0x10, MGRINCOMPLETE = 0x20, FSCHANGED = 0x40, RUNSTOP = 0x80;
// Statuses that freeze RFR and LFR (timing point A) and DRFR (data change).
constexpr Byte RFRLOCK = TIMING_A, DRFRLOCK = DATACHG;
}  // namespace IntLow

// Interrupt lines (bits of IntLine).
namespace IntLineBit {
constexpr Byte INT0 = 0x01, INT1 = 0x02, INT2 = 0x04;
}  // namespace IntLineBit

// Mail transaction states (MailState; also the own-slot frame's type).
// Channel 1 states are the channel 0 ones plus CH1.
namespace MailSt {
constexpr Byte Idle = 0, Request = 1, Sending = 2, End = 3,       // sender
    Accept = 4, Refuse = 5, Ack = 6, Wait = 7,                    // receiver
    CH1 = 8, FsChange = 16, Ping = 17;
// Mail packet frame types of channel 0 and channel 1.
constexpr Byte Packet0 = 18, Packet1 = 19;
}  // namespace MailSt

// Mail geometry.
namespace MailGeom {
constexpr int PacketBytes = 8;
constexpr int MaxPackets = 32;   // a 256-byte buffer
constexpr Byte SeqLast = 3;      // sequence number of a mail's last packet
constexpr Byte NoStation = 127;  // busy list entry: no traffic seen
}  // namespace MailGeom

// Host address map.
namespace Addr {
constexpr int GMPW = 0x000, GMSW = 0x200, MSB = 0x500, MRB0 = 0x600, MRB1 = 0x700, BoardControl = 0x800;
}  // namespace Addr

// Offsets of the three mail buffers within ChipMemory::Mail.
namespace MailBuf {
constexpr int MSB = 0, MRB0 = 256, MRB1 = 512;
}  // namespace MailBuf

}  // namespace ovr
