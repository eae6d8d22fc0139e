// The tick: the order of one tick of all four stations, the clock, sending
// into the frame slot, and the cable with its collisions and noise.
#include <cmath>
#include <cstring>

#include "Network.h"

namespace ovr {

namespace {

constexpr int ClockPhases = 4;
// Noise button held: a tick loses its frames when the draw rounds to this.
constexpr double NoiseScale = 133.0;
constexpr double NoiseHit = 1.0;

// Whether a station of speed code bps is clocked on a tick of this phase.
Flag clockedOn(int bps, int phase) {
    switch (bps) {
    case 3: return VbTrue;                             // 12 Mbps
    case 2: return vbFlag(phase == 0 || phase == 2);   // 6 Mbps
    case 1: return vbFlag(phase == 0);                 // 3 Mbps
    default: return VbFalse;                           // external clock
    }
}

}  // namespace

void Network::LSI_Step() {
    // 1. Clear the slot marks and this tick's interrupt events.
    for (int s = 1; s <= StationCount; ++s) {
        TxFlag[s] = VbFalse;
        RxFrom[s] = 0;
    }
    for (int s = 1; s <= 3; ++s) {
        IntEventHigh[s] = 0;
        IntEventLow[s] = 0;
    }

    // 2. Transmit.
    for (int s = 1; s <= StationCount; ++s) {
        if (ClockEnable[s] && !ResetHeld[s]) {
            CurStation = static_cast<Integer>(s);
            LSI_Station_Transmit();
        }
    }

    // 3. The cable.
    LSI_Bus_Propagate();

    // 4. Receive, clocked or not.
    for (int s = 1; s <= 3; ++s) {
        if (!ResetHeld[s]) {
            CurStation = static_cast<Integer>(s);
            LSI_Frame_Receive();
        }
    }
    if (!ResetHeld[IoStation]) {
        CurStation = IoStation;
        LSI_IO_Frame_Receive();
    }

    // 5. LGR against the links so far.
    for (int s = 1; s <= 3; ++s) {
        if (ClockEnable[s] && !ResetHeld[s]) {
            CurStation = static_cast<Integer>(s);
            LSI_Group_Check(s);
        }
    }

    // 6. Cycle counters: 0 .. FS+2, then 0 again.
    for (int s = 1; s <= StationCount; ++s) {
        if (ResetHeld[s] || !ClockEnable[s]) continue;
        Byte& counter = RegL(s, Reg::SCR);
        if (counter < RegL(s, Reg::FSR) + 2) {
            counter = static_cast<Byte>(counter + 1);
        } else {
            counter = 0;
            FsChangeGuard[s] = 0;
        }
    }

    // 7. Cycle bookkeeping and interrupts of the memory-mode stations.
    for (int s = 1; s <= 3; ++s) {
        if (!ClockEnable[s]) continue;
        CurStation = static_cast<Integer>(s);
        LSI_Station_Cycle();
        if (ResetHeld[s]) continue;
        LSI_Interrupt_Update();
        if (CycleBoundary) LSI_Cycle_Latch();
        LSI_DRFR_Timing();
    }

    // 8. The IO station's cycle work.
    if (ClockEnable[IoStation]) {
        CurStation = IoStation;
        LSI_IO_Cycle();
    }

    // 9, 10. The clock and the enables of the next tick.
    ClockPhase = static_cast<Integer>(ClockPhase >= ClockPhases - 1 ? 0 : ClockPhase + 1);
    for (int s = 1; s <= StationCount; ++s) {
        if (!ResetHeld[s]) ClockEnable[s] = clockedOn((RegL(s, Reg::BCR) & BCR::BPS) >> 6, ClockPhase);
    }
}

void Network::LSI_Frame_Send() {
    const int s = CurStation;
    TxFlag[s] = VbTrue;
    RxFrom[s] = static_cast<Integer>(s);
    // The block whose slot it is: the cycle counter (an own block, 0..63).
    const int block = RegL(s, Reg::SCR);
    std::memcpy(TxData[s], &Chip[s].GM[8 * block], 8);
    std::memcpy(TxRecvSet[s], LastRecvSet[s], 8);
}

void Network::LSI_Bus_Propagate() {
    const bool link12 = JackPlugged[0] && JackPlugged[1];
    const bool link23 = JackPlugged[2] && JackPlugged[3];
    const bool link34 = JackPlugged[4] && JackPlugged[5];
    auto deliver = [this](int from, int to) {
        RxFrom[to] = static_cast<Integer>(RxFrom[to] != 0 ? Frame::Collision : from);
    };

    if (TxFlag[1] && link12) {
        deliver(1, 2);
        if (link23) {
            deliver(1, 3);
            if (link34) deliver(1, 4);
        }
    }
    if (TxFlag[2]) {
        if (link12) deliver(2, 1);
        if (link23) {
            deliver(2, 3);
            if (link34) deliver(2, 4);
        }
    }
    if (TxFlag[3]) {
        if (link23) {
            deliver(3, 2);
            if (link12) deliver(3, 1);
        }
        if (link34) deliver(3, 4);
    }
    if (TxFlag[4] && link34) {
        deliver(4, 3);
        if (link23) {
            deliver(4, 2);
            if (link12) deliver(4, 1);
        }
    }

    // Noise: a fresh press loses this tick's frames; a held button loses
    // whole ticks at random.
    if (NoiseBurst) {
        rng_.reseedFromClock();
        for (int s = 1; s <= StationCount; ++s) RxFrom[s] = 0;
        NoiseBurst = VbFalse;
    } else if (NoiseHeld) {
        const double r = rng_.next();
        // Nearest integer, a half to the even neighbour (default rounding mode).
        if (std::nearbyint(std::fabs(r * NoiseScale)) == NoiseHit) {
            for (int s = 1; s <= StationCount; ++s) RxFrom[s] = 0;
        }
    }
}

}  // namespace ovr
