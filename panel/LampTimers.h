// The board panel's four lamp timers (one per board, 2000 ms) on a clock of
// the caller's choice, so they can run on the program's clock or on a
// test's. A timer fires every period from its last start; starting it again
// (a lamp switched on) puts its next tick a full period away. Plain C++.
#pragma once

#include <array>
#include <limits>

namespace ovr {

class LampTimers {
public:
    static constexpr long long Period = 2000;
    static constexpr int Boards = 4;

    // All four start at `now`.
    void startAll(long long now) {
        for (long long& d : due_) d = now + Period;
    }
    // Board 1..4 starts again at `now`; others are ignored.
    void restart(int board, long long now) {
        if (board >= 1 && board <= Boards) due_[static_cast<std::size_t>(board - 1)] = now + Period;
    }
    long long due(int board) const { return due_[static_cast<std::size_t>(board - 1)]; }
    long long nextDue() const {
        long long next = std::numeric_limits<long long>::max();
        for (long long d : due_)
            if (d < next) next = d;
        return next;
    }
    // Fires each board whose tick has come, boards in order, once each even
    // when more than one period has gone by (a late timer does not catch
    // up), and sets its next tick one period on.
    template <class Fire>
    void run(long long now, Fire&& fire) {
        for (int b = 1; b <= Boards; ++b) {
            long long& d = due_[static_cast<std::size_t>(b - 1)];
            if (d > now) continue;
            d += Period;
            if (d <= now) d = now + Period;
            fire(b);
        }
    }

private:
    std::array<long long, Boards> due_{Period, Period, Period, Period};
};

}  // namespace ovr
