// The board panel: the picture of the three memory-mode station boards and
// the IO board, joined by one cable, drawn from the core's board state. Its
// lamp and pin operations draw what the core reports; its four lamp timers
// darken the PING, LCARE and MCARE lamps two seconds after they were lit.
//
// One panel object serves the whole program: it is built, hidden, on first
// use (the core's first lamp call at start-up, the frame's HARD switch or
// its reading of the panel's width). Closing it hides it and returns it to
// its just-built look; its lamp timers keep running, shown or hidden.
#pragma once

#include <QPixmap>
#include <QTimer>

#include <functional>

#include "LampTimers.h"
#include "MdiForm.h"
#include "Zrt57.h"
#include "Ports.h"

class QCheckBox;
class QComboBox;

namespace ovr {

class PartBox;

class Hard : public MdiForm, public PanelPort {
    Q_OBJECT
public:
    explicit Hard(QWidget* parent = nullptr);
    ~Hard() override;

    static constexpr int OuterWidth = 506;
    static constexpr int OuterHeight = 877;

    // ---- Drawing side of the lamp and pin operations (the core keeps the
    // lamp flags and the IO inputs) ----------------------------------------
    void Hard_B_PO_LED(int station) override;
    void Hard_B_INT_SET(int station) override;
    void Hard_B_MON_ON(int station) override;
    void Hard_B_MON_OFF(int station) override;
    void Hard_B_LCARE_ON(int station) override;
    void Hard_B_LCARE_OFF(int station) override;
    void Hard_B_MCARE_ON(int station) override;
    void Hard_B_MCARE_OFF(int station) override;
    void Hard_B_PING_ON(int station) override;
    void Hard_B_PING_OFF(int station) override;
    void Hard_B4_DONA_ON() override;
    void Hard_B4_DONA_OFF() override;
    void Hard_B4_PIO_CHANGE() override;
    // The lamp timer of board n (1..4) starts again: its next tick 2000 ms on.
    void B_Timer_Restart(int board) override;

    // ---- The full redraw ---------------------------------------------------
    // Brings every part, label and list selection into line with the shared
    // state. Runs whenever the panel is shown.
    void Hard_Boad_Paint();
    // Two upper-case hexadecimal digits for 0..255.
    static QString Hard_Hex2(int value);
    // The CPU list's item (0..5) for a station's bus width and byte order.
    static int Hard_CPU_ListIndex(int station);
    // Terminators of boards 2 and 3 from the cable connectors.
    void Hard_B2_Rt_SET();
    void Hard_B3_Rt_SET();
    // Pin directions from IOS and IOSWAP, then the pins redrawn and the IO
    // inputs recomputed.
    void Hard_B4_PIO_MASK();
    // 2 to the power n for n 0..6, 128 for any other n.
    static Byte Hard_Bit_Mask(int n);

    // ---- Lamp timers -------------------------------------------------------
    // Fires every lamp timer whose tick has come (what the panel's own timer
    // runs), then waits for the next one.
    void B_Timer_Check();
    // The clock the lamp timers run on, in milliseconds (tests set their
    // own; the default is the program's monotonic clock).
    void setLampClock(std::function<long long()> clock);
    const LampTimers& lampTimers() const { return lampTimers_; }
    const QTimer& lampTimer() const { return lampTick_; }

    // ---- The boards' switches, RESET, cable and noise ----------------------
    // The switch-editing protocol: a double-click opens the part's list, a
    // choice stores, redraws and closes it (only while the panel is shown),
    // a click on the part closes it. n is the board number.
    void B_SA_Click(int n);
    void B_SA_DblClick(int n);
    void SelSA_Click(int n);
    void B_OWN_Click(int n);
    void B_OWN_DblClick(int n);
    void SelOWN_Click(int n);
    void B_BPS_Click(int n);
    void B_BPS_DblClick(int n);
    void SelBPS_Click(int n);
    void B_CPU_Click(int n);
    void B_CPU_DblClick(int n);
    // The CPU change: bus width and byte order, the access width, the
    // station's open GM and mail windows laid out again, the diagram.
    void SelCPU_Click(int n);
    // RESET: a double-click resets the station and holds it until a mouse
    // button comes up; refused in Stop and 1-Time.
    void B_RESET_DblClick(int n);
    void B_RESET_MouseUp(int n);
    // Cable connector k (0..5) plugged or unplugged.
    void Connector_DblClick(int k);
    // The noise button pressed and released.
    void NOIZE_MouseDown();
    void NOIZE_MouseUp();
    // The diagram option and its caption.
    void JunctionH_Click();
    void JunctionHS_Click();
    // Releases every held RESET and the noise button, as if the mouse
    // button came up: run when the release cannot arrive (the panel hidden,
    // a modal window, the program deactivated, the release going elsewhere).
    void ReleaseHolds();

    // ---- The IO board ------------------------------------------------------
    void B4_DOSA_Click();
    void B4_DOSA_DblClick();
    void SelDOSA_Click();
    void B4_DOHL_Click();
    void B4_LFS_DblClick();
    void B4_CLRH_Click();
    void B4_CLRL_Click();
    void B4_IOS_Click();
    void B4_IOS_DblClick();
    void SelIOS_Click();
    void B4_IOSWAP_DblClick();
    void INV_Click(int j);
    void PIO_Click(int p);

    // Double-click of a board's chip picture, also called by the frame:
    // 1..3 shows the memory-mode connection diagram for that station's CPU,
    // 4 the IO-mode diagram. The argument is left unchanged.
    void B_ZRT57_DblClick(Integer& Index);

    // The close handler: the frame's switch back to its closed colour, the
    // panel hidden and returned to its just-built look.
    void Form_Unload(Integer& Cancel);

    // The background drawn on the window itself: boards, shadows, titles,
    // the cable caption and the DOA bracket (tests, the review tool).
    const QPixmap& background() const { return background_; }

    // ---- Parts, indexed by board number (element 0 unused) -----------------
    PartBox* B_RWT[5] = {};
    PartBox* B_TRX[5] = {};
    PartBox* B_FCHK[5] = {};
    PartBox* B_STB[4] = {};
    PartBox* B_RESET[5] = {};
    PartBox* B_Rt[5] = {};
    PartBox* B_ZRT57[5] = {};
    PartBox* B_INT[4] = {};
    PartBox* B_CPU[4] = {};
    PartBox* B_SA[5] = {};
    PartBox* B_SAH[5] = {};
    PartBox* B_SAL[5] = {};
    PartBox* B_PING[5] = {};
    PartBox* B_MON[5] = {};
    PartBox* B_OWN[4] = {};
    PartBox* B_OWNH[4] = {};
    PartBox* B_OWNL[4] = {};
    PartBox* B_OSC[5] = {};
    PartBox* B_PO[4] = {};
    PartBox* B_POLamp[4][4] = {};  // [board][k]: B_PO0 .. B_PO3
    PartBox* B_LCARE[4] = {};
    PartBox* B_MCARE[4] = {};
    PartBox* B_BPS[5] = {};
    PartBox* OvrinRogo[4] = {};
    PartBox* Rogo[4] = {};
    QComboBox* SelSA[5] = {};
    QComboBox* SelOWN[4] = {};
    QComboBox* SelBPS[5] = {};
    QComboBox* SelCPU[4] = {};

    // The cable: WIRE, the eight sockets (B1_Moduler1, B1_Moduler2, ...,
    // B4_Moduler2) and the six plugs in connector order (B1_P2, B2_P1, B2_P2,
    // B3_P1, B3_P2, B4_P1).
    PartBox* WIRE = nullptr;
    PartBox* Moduler[8] = {};
    PartBox* Plug[6] = {};
    PartBox* NoizeLabel = nullptr;
    PartBox* NOIZE = nullptr;
    QCheckBox* JunctionH = nullptr;
    PartBox* JunctionHS = nullptr;

    // The IO board's own parts.
    PartBox* B4_DOHL = nullptr;
    PartBox* B4_DOSA = nullptr;
    PartBox* B4_DOSAH = nullptr;
    PartBox* B4_DOSAL = nullptr;
    QComboBox* SelDOSA = nullptr;
    PartBox* B4_DONA = nullptr;
    PartBox* B4_LFS = nullptr;
    PartBox* B4_IOS = nullptr;
    PartBox* B4_IOSWAP = nullptr;
    QComboBox* SelIOS = nullptr;
    PartBox* B4_STB1 = nullptr;
    PartBox* B4_STB2 = nullptr;
    PartBox* B4_CLRH = nullptr;
    PartBox* B4_CLRL = nullptr;
    PartBox* PioBase = nullptr;
    PartBox* PIO[32] = {};
    PartBox* InvBase = nullptr;
    PartBox* INV[8] = {};

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void ConnectHandlers();
    void OpenList(PartBox* part, QComboBox* list, int preselect);
    void CloseList(PartBox* part, QComboBox* list);
    bool ChoiceActs() const;
    void ClrSwitch_Click(bool high);
    void WatchHolds();
    void OpenDiagramOnChange(bool changed, int board);
    void BuildBackground();
    // The look the panel had when it was built: every list hidden, every
    // part with its resting pointer.
    void RestoreLoadedLook();
    void Hard_Label_Paint();
    void ArmLampTimer();
    long long Now() const;

    QPixmap background_;
    float backgroundSizes_[21] = {};
    LampTimers lampTimers_;
    QTimer lampTick_;
    std::function<long long()> clock_;
    bool watchingHolds_ = false;
};

// The panel, built on first use (also when only its width is read).
Hard& HardForm();
// The panel as the core sees it.
PanelPort& HardPanelPort();

void Hard_B_ZRT57_DblClick(Integer& Index);

}  // namespace ovr
