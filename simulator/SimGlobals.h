// The simulator's shared state: the settings record, the network, the run
// mode, the font-size table, the station colours, the window object arrays
// with their open flags, and the few flags the windows exchange. One
// instance for the program (Sim()); tests reset it between cases.
#pragma once

#include <QMdiArea>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "Network.h"
#include "DefSetBuf.h"

namespace ovr {

class GmWin_ORG;
class Reg16_ORG;
class Reg64_ORG;
class Mail_ORG;
class RegHint;
class BaseBoard;

// What the windows ask of the frame. The frame installs itself; without a
// frame (window tests) the calls do nothing.
class FrameServices {
public:
    virtual ~FrameServices() = default;
    // Repaints the window-switch bar.
    virtual void BaseBoard_MainSwArea_Paint() = 0;
    // The run-mode buttons' click handler (index 0..3; above 3 is Run).
    virtual void BaseBoard_TimeScale_Click(int index) = 0;
    // Stops the timer, closes the windows, resets the network from the
    // settings, reopens what they name, selects Run and starts the timer.
    virtual void BaseBoard_System_ReStart() = 0;
    // The settings-file exit and the unexpected-error exit: message, then
    // the process ends.
    [[noreturn]] virtual void BaseBoard_FERROR() = 0;
    [[noreturn]] virtual void BaseBoard_PRG_ERROR(int number) = 0;
};

struct SimState {
    DefSetBufT DefSetBuf;
    Network net{DefSetBuf};

    // 0 Run, 1 Stop, 2 Slow, 3 1-Time.
    Integer RunMode = 0;
    // Point size for a text height of h pixels (8..20), 0 where none.
    float FontSizes[21] = {};
    // Background colour of each memory-mode station's windows (&HBBGGRR).
    std::uint32_t WinBackColor[4] = {0, 0xF0FFFF, 0xF6FFE9, 0xFFF2FF};

    // Window objects and their open flags (station 1..3).
    QPointer<GmWin_ORG> GmWin[4][2];
    Flag GmWinOpen[4][2] = {};
    QPointer<Reg16_ORG> Reg16Win[4];
    Flag Reg16WinOpen[4] = {};
    QPointer<Reg64_ORG> Reg64Win[4];
    Flag Reg64WinOpen[4] = {};
    QPointer<Mail_ORG> MailWin[4][3];
    Flag MailWinOpen[4][3] = {};

    // Window-switch colours (&HBBGGRR): WinSW(0..20), HardSW, RegHintSW.
    std::uint32_t WinSWColor[21] = {};
    std::uint32_t HardSWColor = 0xC000;
    std::uint32_t RegHintSWColor = 0xC0FFFF;

    Flag HardOpen = 0;
    Flag MemoKairoOpen = 0;
    Flag IoKairoOpen = 0;
    Flag RegHintOpen = 0;
    Flag NaviActive = 0;
    // Page of the register summary, 0..17.
    Integer HintTab = 0;

    // The multiple-document area that holds the station windows (the
    // frame's; tests may set their own).
    QPointer<QMdiArea> mdi;
    FrameServices* frame = nullptr;
};

SimState& Sim();

// Puts Sim() back to its state at program start (tests).
void ResetSim();

// The switch of a station window, kind 0..6 (0 the station's title switch,
// 1 GMPW, 2 GMSW, 3 Reg16, 4 Reg64, 5 mail send, 6 mail receive).
inline int WinSwIndex(int station, int kind) { return 7 * (station - 1) + kind; }

// Sets a window switch to its open (darkened) or closed colour; the value is
// absolute, so no sequence of opens and closes can move it off.
void SetWinSwOpen(int station, int kind, bool open);

// The frame's services, when there is a frame.
void BaseBoard_MainSwArea_Paint();
void BaseBoard_TimeScale_Click(int index);
void BaseBoard_System_ReStart();
// Without a frame these throw FatalExit (tests catch it); with one they end
// the process.
struct FatalExit {
    bool settingsFile;  // true: the settings-file exit
    int number;
};
[[noreturn]] void BaseBoard_FERROR();
[[noreturn]] void BaseBoard_PRG_ERROR(int number);

}  // namespace ovr
