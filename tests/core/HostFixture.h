// Shared helpers of the host-access, interrupt and mail tests: a network on
// the shipped settings with a fixed seed, host-side register access and
// stepping until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "TestNetwork.h"

namespace ovr::test {

// Shipped network: stations 1-3 (SA 0, 16, 32, four blocks each) start at
// the system reset, the IO station (SA 48) starts itself; all on 12 Mbps.
constexpr int SA1 = 0, SA2 = 16, SA3 = 32;

class HostNet : public ::testing::Test {
protected:
    TestNetwork t;
    Network& n = *t;

    // Host writes as the 16-bit register window makes them.
    void w16(int s, int k, int v) {
        n.LSI_Reg16_Write(s, k, static_cast<Byte>(v >> 8), static_cast<Byte>(v & 0xFF));
    }
    void wl(int s, int k, int v) { n.LSI_Reg16_Write_Low(s, k, static_cast<Byte>(v)); }
    void wh(int s, int k, int v) { n.LSI_Reg16_Write_High(s, k, static_cast<Byte>(v)); }
    int r16(int s, int k) const { return n.Reg16Value(s, k); }
    // Direct store into the image (test set-up only).
    void set16(int s, int k, int v) {
        n.RegL(s, k) = static_cast<Byte>(v & 0xFF);
        n.RegH(s, k) = static_cast<Byte>(v >> 8);
    }
    int phase(int s) const { return n.RegH(s, Reg::SCR) & 0x0F; }
    std::uint64_t slot(int s, int k) const {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | n.Slot64(s, k)[i];
        return v;
    }
    void setSlot(int s, int k, std::uint64_t v) {
        for (int i = 0; i < 8; ++i) n.Slot64(s, k)[i] = static_cast<Byte>(v >> (8 * i));
    }

    // Steps until pred holds (checked after every tick); the ticks taken, or
    // -1 when max ticks did not do it.
    int stepUntil(const std::function<bool()>& pred, int max) {
        for (int i = 1; i <= max; ++i) {
            n.LSI_Step();
            if (pred()) return i;
        }
        return -1;
    }
    void steps(int k) {
        for (int i = 0; i < k; ++i) n.LSI_Step();
    }
    // Until every memory-mode station is in RUN and sees the other two as
    // members (about five cycles after the start).
    void toRunWithMembers() {
        const std::uint64_t all = ownBits(SA1) | ownBits(SA2) | ownBits(SA3);
        const int k = stepUntil(
            [&] {
                for (int s = 1; s <= 3; ++s)
                    if (phase(s) != SCR::PhaseRun || (slot(s, Slot::MFR) & all) != all) return false;
                return true;
            },
            2000);
        ASSERT_GT(k, 0) << "the shipped network did not come up";
    }
    // Steps until station s's cycle counter is c (at most two cycles).
    void stepToCounter(int s, int c) {
        ASSERT_GT(stepUntil([&] { return n.RegL(s, Reg::SCR) == c; }, 140), 0);
    }
    static std::uint64_t ownBits(int sa) { return 0xFull << sa; }
};

}  // namespace ovr::test
