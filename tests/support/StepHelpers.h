// Helpers for tests of the tick: 64-bit sets as numbers, stepping, and
// hand-made frames placed into a sender's slot.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "Network.h"
#include "Set64.h"

namespace ovr::test {

// A 64-bit set holding the given blocks.
inline std::uint64_t blocks(std::initializer_list<int> list) {
    std::uint64_t v = 0;
    for (int b : list) v |= std::uint64_t{1} << b;
    return v;
}

// Blocks first .. first + count - 1.
inline std::uint64_t blockRange(int first, int count) {
    std::uint64_t v = 0;
    for (int b = first; b < first + count; ++b) v |= std::uint64_t{1} << b;
    return v;
}

// A set as a number with block n in bit n, independent of the host's byte order.
inline std::uint64_t setOf(const Byte* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
    return v;
}

inline void putSet(Byte* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

inline std::uint64_t slot(const Network& n, int s, int k) { return setOf(n.Slot64(s, k)); }
inline void putSlot(Network& n, int s, int k, std::uint64_t v) { putSet(n.Slot64(s, k), v); }

inline void steps(Network& n, int count) {
    for (int i = 0; i < count; ++i) n.LSI_Step();
}

// A frame in sender r's slot, as its transmit would leave it.
struct FrameSpec {
    Byte type = Frame::Own;
    Byte addr = 0;
    Byte fs = 63;
    Byte param = 0;
    Byte data[8] = {};
    std::uint64_t recvSet = 0;
    Byte seq = 0;
};

inline void putFrame(Network& n, int r, const FrameSpec& f) {
    n.TxFlag[r] = VbTrue;
    n.TxType[r] = f.type;
    n.TxAddr[r] = f.addr;
    n.TxFs[r] = f.fs;
    n.TxParam[r] = f.param;
    std::memcpy(n.TxData[r], f.data, 8);
    putSet(n.TxRecvSet[r], f.recvSet);
    n.TxSeq[r] = f.seq;
}

// Station s takes in sender r's frame alone (memory-mode or IO reception).
inline void receive(Network& n, int s, int r, const FrameSpec& f) {
    putFrame(n, r, f);
    n.RxFrom[s] = static_cast<Integer>(r);
    n.CurStation = static_cast<Integer>(s);
    if (s == IoStation) n.LSI_IO_Frame_Receive();
    else n.LSI_Frame_Receive();
}

inline int phase(const Network& n, int s) { return n.RegH(s, Reg::SCR) & 0x0F; }

}  // namespace ovr::test
