// The library's exported functions over the simulated boards: the
// configuration read at the first call, the boards and handles, the clock
// that steps each board lazily at its calls, and the call log.
//
// Called from one thread.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CallLogFile.h"
#include "OvbPci.h"
#include "OvbSim.h"
#include "SimBoard.h"
#include "SimConfig.h"

namespace ovbpci {
namespace {

// Boards beyond this index never exist, whatever the count says.
constexpr int MaxBoards = 64;

struct BoardSlot {
    std::unique_ptr<SimBoard> board;
    std::int64_t lastUs = 0;
    std::int64_t remainder = 0;  // carried by TicksFor
};

struct Library {
    bool configured = false;
    SimConfig config;
    std::map<int, BoardSlot> boards;
    std::map<std::int32_t, int> handles;  // handle -> board index
    std::int32_t nextHandle = 1;
    std::int32_t lastError = OVB_OK;
    std::int64_t manualUs = 0;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
    bool forceRead = false;
    std::int32_t forcedValue = 0;
    // The in-memory call log is kept only for tests (once OvbSimConfigure
    // has run): a running program polls for hours.
    bool keepLog = false;
    std::string log;
    std::unique_ptr<CallLogFile> logFile;
    bool logFileTried = false;
};

Library& lib() {
    static Library l;
    return l;
}

void configure(Library& l, const char* text, int* problemCount) {
    std::vector<std::string> problems;
    l.config = ParseSimConfig(text ? text : "", problems);
    for (const std::string& p : problems) SayOnStandardError("ovbpci: OVBPCI_SIM: " + p + " (ignored)\n");
    if (problemCount) *problemCount = static_cast<int>(problems.size());
    l.configured = true;
    l.boards.clear();
    l.handles.clear();
    l.lastError = OVB_OK;
    l.manualUs = 0;
    l.forceRead = false;
    l.epoch = std::chrono::steady_clock::now();
    l.log.clear();
}

// The library as its first call finds it: configured from OVBPCI_SIM.
Library& state() {
    Library& l = lib();
    if (!l.configured) configure(l, std::getenv("OVBPCI_SIM"), nullptr);
    return l;
}

std::int64_t nowUs(const Library& l) {
    if (l.config.manualClock) return l.manualUs;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - l.epoch)
        .count();
}

void logLine(Library& l, const char* format, ...) {
    if (!l.logFileTried) {
        l.logFileTried = true;
        if (const char* path = std::getenv("OVBPCI_LOG"); path && *path) l.logFile = CallLogFile::Open(path);
    }
    // Without a log to keep, a call formats nothing.
    if (!l.keepLog && !l.logFile) return;
    char line[160];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    // The line with its end, cut to the buffer.
    const size_t length = std::min(static_cast<size_t>(std::max(formatted, 0)), sizeof line - 2);
    line[length] = '\n';
    const std::string_view text(line, length + 1);
    if (l.keepLog) l.log += text;
    if (l.logFile) {
        l.logFile->write(text);
        if (l.logFile->ended()) l.logFile.reset();
    }
}

// The board at index, created at its first use; nullptr when none exists.
BoardSlot* boardAt(Library& l, int index) {
    if (index < 0 || index >= l.config.count || index >= MaxBoards) return nullptr;
    auto it = l.boards.find(index);
    if (it == l.boards.end()) {
        BoardSlot slot;
        slot.board = std::make_unique<SimBoard>(l.config.board(index), l.config.busy, index);
        slot.lastUs = nowUs(l);
        it = l.boards.emplace(index, std::move(slot)).first;
    }
    return &it->second;
}

// Runs the board for the time since its last call.
void catchUp(Library& l, BoardSlot& slot) {
    const std::int64_t now = nowUs(l);
    const std::int64_t elapsed = now - slot.lastUs;
    slot.lastUs = now;
    slot.board->step(TicksFor(elapsed, slot.remainder, !l.config.manualClock));
}

// The board behind an open handle, caught up with the clock.
SimBoard* boardOf(Library& l, std::int32_t handle) {
    const auto it = l.handles.find(handle);
    if (it == l.handles.end()) return nullptr;
    BoardSlot* slot = boardAt(l, it->second);
    if (!slot) return nullptr;
    catchUp(l, *slot);
    return slot->board.get();
}

std::int32_t finish(Library& l, std::int32_t code) {
    l.lastError = code;
    return code;
}

std::int32_t readAccess(const char* name, std::int32_t handle, std::int32_t offset, int width,
                        std::uint32_t& value) {
    Library& l = state();
    SimBoard* b = boardOf(l, handle);
    const std::int32_t rc = b ? b->read(offset, width, value) : OVB_E_HANDLE;
    if (rc == OVB_OK && width > 1 && l.forceRead) {
        value = static_cast<std::uint32_t>(l.forcedValue);
        l.forceRead = false;
    }
    if (rc == OVB_OK)
        logLine(l, "%s %" PRId32 " 0x%03" PRIX32 " -> 0 0x%0*" PRIX32, name, handle, offset, 2 * width, value);
    else
        logLine(l, "%s %" PRId32 " 0x%03" PRIX32 " -> %" PRId32, name, handle, offset, rc);
    return finish(l, rc);
}

std::int32_t writeAccess(const char* name, std::int32_t handle, std::int32_t offset, int width,
                         std::uint32_t value) {
    Library& l = state();
    SimBoard* b = boardOf(l, handle);
    const std::int32_t rc = b ? b->write(offset, width, value) : OVB_E_HANDLE;
    logLine(l, "%s %" PRId32 " 0x%03" PRIX32 " 0x%0*" PRIX32 " -> %" PRId32, name, handle, offset, 2 * width,
            value, rc);
    return finish(l, rc);
}

}  // namespace
}  // namespace ovbpci

using namespace ovbpci;

extern "C" {

int32_t OvbGetVersion(void) {
    Library& l = state();
    logLine(l, "OvbGetVersion -> %" PRId32, l.config.version);
    l.lastError = OVB_OK;
    return l.config.version;
}

int32_t OvbCountDevice(void) {
    Library& l = state();
    logLine(l, "OvbCountDevice -> %" PRId32, l.config.count);
    l.lastError = OVB_OK;
    return l.config.count;
}

int32_t OvbOpenHandle(int32_t index) {
    Library& l = state();
    BoardSlot* slot = l.config.openFail.count(index) ? nullptr : boardAt(l, index);
    if (!slot) {
        logLine(l, "OvbOpenHandle %" PRId32 " -> -1", index);
        l.lastError = OVB_E_NO_BOARD;
        return -1;
    }
    catchUp(l, *slot);
    const int32_t h = l.nextHandle++;
    l.handles[h] = index;
    logLine(l, "OvbOpenHandle %" PRId32 " -> %" PRId32, index, h);
    const auto e = l.config.lastError.find(index);
    l.lastError = e == l.config.lastError.end() ? OVB_OK : e->second;
    return h;
}

int32_t OvbGetLastError(void) {
    Library& l = state();
    logLine(l, "OvbGetLastError -> %" PRId32, l.lastError);
    return l.lastError;
}

int32_t OvbCloseHandle(int32_t handle) {
    Library& l = state();
    const int32_t rc = l.handles.erase(handle) ? OVB_OK : OVB_E_HANDLE;
    logLine(l, "OvbCloseHandle %" PRId32 " -> %" PRId32, handle, rc);
    return finish(l, rc);
}

int32_t OvbReadByte(int32_t handle, int32_t offset, uint8_t* value) {
    std::uint32_t v = 0;
    const int32_t rc = readAccess("OvbReadByte", handle, offset, 1, v);
    if (rc == OVB_OK && value) *value = static_cast<uint8_t>(v);
    return rc;
}

int32_t OvbReadWord(int32_t handle, int32_t offset, int32_t* value) {
    std::uint32_t v = 0;
    const int32_t rc = readAccess("OvbReadWord", handle, offset, 2, v);
    if (rc == OVB_OK && value) *value = static_cast<int32_t>(v);
    return rc;
}

int32_t OvbReadDWord(int32_t handle, int32_t offset, int32_t* value) {
    std::uint32_t v = 0;
    const int32_t rc = readAccess("OvbReadDWord", handle, offset, 4, v);
    if (rc == OVB_OK && value) *value = static_cast<int32_t>(v);
    return rc;
}

int32_t OvbWriteByte(int32_t handle, int32_t offset, uint8_t value) {
    return writeAccess("OvbWriteByte", handle, offset, 1, value);
}

int32_t OvbWriteWord(int32_t handle, int32_t offset, int16_t value) {
    return writeAccess("OvbWriteWord", handle, offset, 2, static_cast<uint16_t>(value));
}

int32_t OvbWriteDWord(int32_t handle, int32_t offset, int32_t value) {
    return writeAccess("OvbWriteDWord", handle, offset, 4, static_cast<uint32_t>(value));
}

int32_t OvbSetStation(int32_t handle, int32_t station) {
    Library& l = state();
    SimBoard* b = boardOf(l, handle);
    int32_t rc = OVB_E_HANDLE;
    if (b) {
        b->setSaSwitch(static_cast<uint8_t>(station));
        rc = OVB_OK;
    }
    logLine(l, "OvbSetStation %" PRId32 " %" PRId32 " -> %" PRId32, handle, station, rc);
    return finish(l, rc);
}

int32_t OvbGetStation(int32_t handle, int32_t* station) {
    Library& l = state();
    SimBoard* b = boardOf(l, handle);
    int32_t rc = OVB_E_HANDLE;
    if (b) {
        if (station) *station = b->saSwitch();
        rc = OVB_OK;
    }
    logLine(l, "OvbGetStation %" PRId32 " -> %" PRId32, handle, rc);
    return finish(l, rc);
}

// ---- Test-only functions ------------------------------------------------------------

int32_t OvbSimConfigure(const char* text) {
    int problems = 0;
    Library& l = lib();
    configure(l, text, &problems);
    l.keepLog = true;
    return problems;
}

int32_t OvbSimPeek(int32_t board, int32_t offset) {
    Library& l = state();
    BoardSlot* slot = boardAt(l, board);
    if (!slot) return -1;
    catchUp(l, *slot);
    return slot->board->peek(offset);
}

int32_t OvbSimPoke(int32_t board, int32_t offset, int32_t value) {
    Library& l = state();
    BoardSlot* slot = boardAt(l, board);
    if (!slot) return -1;
    catchUp(l, *slot);
    return slot->board->poke(offset, static_cast<uint8_t>(value)) ? 0 : -1;
}

void OvbSimAdvance(int32_t milliseconds) {
    Library& l = state();
    if (milliseconds > 0) l.manualUs += std::int64_t{milliseconds} * 1000;
}

int32_t OvbSimSendMail(int32_t board, const uint8_t* data, int32_t length) {
    Library& l = state();
    BoardSlot* slot = boardAt(l, board);
    if (!slot) return -1;
    catchUp(l, *slot);
    return slot->board->sendMail(data, length) ? 0 : -1;
}

int32_t OvbSimCallLog(char* buf, int32_t size) {
    const std::string& log = state().log;
    if (buf && size > 0) {
        const std::size_t n = std::min<std::size_t>(log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buf, log.data(), n);
        buf[n] = '\0';
    }
    return static_cast<int32_t>(log.size());
}

void OvbSimNextRead(int32_t value) {
    Library& l = state();
    l.forceRead = true;
    l.forcedValue = value;
}

int32_t OvbSimOpenHandles(void) { return static_cast<int32_t>(state().handles.size()); }

int64_t OvbSimTicks(int32_t board) {
    Library& l = state();
    const auto it = l.boards.find(board);
    return it == l.boards.end() ? -1 : it->second.board->ticks();
}

}  // extern "C"
