// The configuration of the simulated boards, read from one text of
// "key=value" items separated by ";":
//   version=0x110           the version OvbGetVersion reports (0x.. or decimal)
//   count=3                 what OvbCountDevice reports, verbatim
//   openfail=0,2            board indices whose open fails (-1)
//   lasterror=2:5,3:7       index:code, the last-error code after that open
//   board1=05,02,3[,flags]  SA and OWN in hexadecimal, BPS 0-3; flags: gmm
//                           (monitor mode) and one phase of stop, start,
//                           run, call, break
//   busy=0                  partner stations' hosts stay idle
//   clock=manual            time moves only when a test advances it
// Boards are numbered from 0. An unknown key or a bad value is reported and
// ignored.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ovbpci {

enum class Phase { Stop, Start, Run, Call, Break };

struct BoardSetup {
    std::uint8_t sa = 0x01;
    std::uint8_t own = 0x02;
    std::uint8_t bps = 3;  // 0 external clock, 1 3 Mbps, 2 6 Mbps, 3 12 Mbps
    bool gmm = false;
    Phase phase = Phase::Run;
    bool operator==(const BoardSetup&) const = default;
};

struct SimConfig {
    std::int32_t version = 0x110;
    std::int32_t count = 1;
    std::set<int> openFail;
    std::map<int, std::int32_t> lastError;
    std::map<int, BoardSetup> boards;
    bool busy = true;
    bool manualClock = false;

    BoardSetup board(int index) const {
        const auto it = boards.find(index);
        return it == boards.end() ? BoardSetup{} : it->second;
    }
};

// Parses the text; every item that cannot be used adds one message to
// problems and is otherwise ignored.
SimConfig ParseSimConfig(const std::string& text, std::vector<std::string>& problems);

}  // namespace ovbpci
