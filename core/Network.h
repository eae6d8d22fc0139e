// The simulated network: four ZRT57 chips on one cable, their boards, the
// host-CPU settings of the three memory-mode stations and the protocol state.
//
// Stations are numbered 1..4 everywhere (1..3 memory mode, 4 the IO station);
// tables keep that numbering, element 0 is unused. Every table lives as long
// as the network and is never reallocated: one tick touches only these.
#pragma once

#include <cstdint>
#include <string>

#include "Ports.h"
#include "Random.h"
#include "Zrt57.h"
#include "DefSetBuf.h"

namespace ovr {

constexpr int StationCount = 4;
constexpr int IoStation = 4;

// Frame types (TxType); types below CycleLimit are the cycle frames that
// receivers count, synchronise with and copy into GM. Types 1-7 and 9-15
// are mail control frames (the sender's MailState).
namespace Frame {
constexpr Byte Own = 0;         // own-slot frame, or data frame of a further own block
constexpr Byte Call = 8;
constexpr Byte FsChange = 16;
constexpr Byte Ping = 17;
constexpr Byte Packet0 = 18, Packet1 = 19;
constexpr Byte CycleLimit = 18;
constexpr Byte Break = 31;
// RxFrom: two or more frames reached the station (or one while it sent).
constexpr Integer Collision = 5;
}  // namespace Frame

class Network {
public:
    explicit Network(const DefSetBufT& settings);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // ---- Wiring -------------------------------------------------------
    void setPanel(PanelPort* p) { panel_ = p; }
    void setFrame(FramePort* f) { frame_ = f; }
    PanelPort* panel() const { return panel_; }
    FramePort* frame() const { return frame_; }
    const DefSetBufT& DefSetBuf() const { return *settings_; }
    void setSettings(const DefSetBufT& s) { settings_ = &s; }
    Random& rng() { return rng_; }

    // ---- The chip images ----------------------------------------------
    ChipMemory Chip[StationCount + 1] = {};

    // Register helpers on a station's image.
    Byte& RegL(int s, int k) { return Chip[s].Reg16[2 * k]; }
    Byte& RegH(int s, int k) { return Chip[s].Reg16[2 * k + 1]; }
    Byte RegL(int s, int k) const { return Chip[s].Reg16[2 * k]; }
    Byte RegH(int s, int k) const { return Chip[s].Reg16[2 * k + 1]; }
    int Reg16Value(int s, int k) const { return RegL(s, k) | (RegH(s, k) << 8); }
    Byte* Slot64(int s, int slot) { return &Chip[s].Reg64[8 * slot]; }
    const Byte* Slot64(int s, int slot) const { return &Chip[s].Reg64[8 * slot]; }

    // ---- Board-side tables --------------------------------------------
    Byte SaSwitch[5] = {};
    Byte OwnSwitch[5] = {};
    Byte BpsSwitch[5] = {};
    Byte DoSaSwitch = 0;
    Byte IoInput[8] = {};
    Byte InvMask[4] = {};
    Byte PioOut[4] = {};
    Byte PioOutMask[4] = {};
    Byte PiSwitch[4] = {};
    Flag ClrhSwitch = 0;
    Flag ClrlSwitch = 0;
    Flag LfsSwitch = 0;
    Flag JackPlugged[6] = {};
    Flag NoiseHeld = 0;
    Flag NoiseBurst = 0;
    Flag LedMON[5] = {};
    Flag LedPING[5] = {};
    Flag LedLCARE[5] = {};
    Flag LedMCARE[5] = {};
    Flag LedDONA = 0;
    Flag ResetHeld[5] = {};

    // ---- Host-CPU settings (stations 1..3) ----------------------------
    Byte CpuBusWidth[4] = {};
    Flag CpuBigEndian[4] = {};
    Byte AccessWidth[4] = {};

    // Own-area colouring of the GM windows (station 1..3, window 0..1);
    // seeded by the system reset, kept while a window is closed.
    Flag GmOwnColorOn[4][2] = {};

    // ---- Derived tables -----------------------------------------------
    Byte StationSA[5] = {};
    Byte StationOWN[5] = {};
    Byte OwnAreaEnd[5] = {};
    Byte OwnBitmap[5][8] = {};
    Byte OwnBitmapInv[5][8] = {};
    Byte IntLine[4] = {};
    Integer CurStation = 0;

    // ---- Clock and frame slot -----------------------------------------
    Flag ClockEnable[5] = {};
    Integer ClockPhase = 0;
    Flag CycleBoundary = 0;
    Flag TxFlag[5] = {};
    Integer RxFrom[5] = {};
    Byte TxType[5] = {};
    Byte TxFs[5] = {};
    Byte TxAddr[5] = {};
    Byte TxParam[5] = {};
    Byte TxData[5][8] = {};
    Byte TxRecvSet[5][8] = {};
    Byte TxSeq[5] = {};

    // ---- Receiver latches ---------------------------------------------
    Integer RxSrc = 0;
    Byte RxType = 0;
    Byte RxAddr = 0;
    Byte RxParam = 0;
    Integer RxBlockByte = 0;
    Byte RxBitMask = 0;

    // ---- Phases and cycle bookkeeping ---------------------------------
    Integer StartCount[5] = {};
    Integer HeardFrame[5] = {};
    Integer CallCount[5] = {};
    Integer BreakCount[5] = {};
    Byte StatusParam[5] = {};
    Byte NetFlag[5] = {};
    Byte FsChangeGuard[5] = {};
    Byte WasRun[5] = {};
    Integer NoFrameCount[5] = {};
    Byte LastRecvSet[5][8] = {};
    Byte LinkHistory1[5][8] = {};
    Byte LinkHistory2[5][8] = {};
    Integer DonaCount = 0;
    Flag LgrSet[4] = {};
    Byte LgrLinked[4] = {};

    // ---- Interrupts and read locks (stations 1..3) ---------------------
    Byte IntEventHigh[4] = {};
    Byte IntEventLow[4] = {};
    Flag RfrLfrUnlocked[4] = {};
    Flag DrfrUnlocked[4] = {};
    Byte DataChanged[4] = {};
    Byte PrevScrHigh[4] = {};
    Byte PrevSsrHigh[4] = {};
    Byte PrevSsrLow[4] = {};
    Byte PrevMscrHigh[4] = {};

    // ---- Mail ----------------------------------------------------------
    Byte MailState[5] = {};
    Byte MailReplyWait[5] = {};
    Byte MailRxWait[5] = {};
    Byte MailPartner[5] = {};
    Byte MailRxCount[5] = {};
    Byte MailRxSeq[5] = {};
    Byte MailTxSeq[5] = {};
    Integer MailElapsed[5] = {};
    Integer MailLimit[5] = {};
    Byte MailTxPacket[5] = {};
    Integer MailTxOffset[5] = {};
    Integer MailRxOffset[5] = {};
    Integer MailRxBuffer[5] = {};
    Byte MailBusy[5] = {};
    Byte BusyDest0[5] = {};
    Byte BusySrc0[5] = {};
    Byte BusyDest1[5] = {};
    Byte BusySrc1[5] = {};

    // ---- Host GM access: read locks and write holds (stations 1..3) ----
    Byte GmpwReadCopy[4] = {};
    Byte GmswReadCopy[4] = {};
    Byte GmpwSnap[4][8] = {};
    Byte GmswSnap[4][8] = {};
    Byte GmpwWriteCopy[4] = {};
    Byte GmswWriteCopy[4] = {};
    Flag GmpwStaged[4][8] = {};
    Flag GmswStaged[4][8] = {};
    Byte GmpwStagedData[4][8] = {};
    Byte GmswStagedData[4][8] = {};

    // ---- Chip image and text forms -------------------------------------
    void LSI_Own_Area_Set(int s);
    Byte LSI_Mem_Read(int s, int address) const { return Chip[s].GM[address]; }

    // ---- Resets --------------------------------------------------------
    void LSI_Power_On_Preset();
    void LSI_System_Reset();
    void LSI_Station_Reset(int s);

    // ---- Board panel operations: state here, drawing through PanelPort --
    void Hard_B_PO_LED(int s);
    void Hard_B_INT_SET(int s);
    void Hard_B_MON_ON(int s);
    void Hard_B_MON_OFF(int s);
    void Hard_B_LCARE_ON(int s);
    void Hard_B_LCARE_OFF(int s);
    void Hard_B_MCARE_ON(int s);
    void Hard_B_MCARE_OFF(int s);
    void Hard_B_PING_ON(int s);
    void Hard_B_PING_OFF(int s);
    void Hard_B4_DONA_ON();
    void Hard_B4_DONA_OFF();
    void Hard_B4_PIO_CHANGE();
    // The panel's lamp timer of board n fired.
    void B_Timer_Fire(int board);

    // ---- The tick (step, cable, phases, reception, IO station, cycle) ---
    void LSI_Step();
    void LSI_Frame_Send();
    void LSI_Bus_Propagate();
    void LSI_Station_Transmit();
    void LSI_Start_Phase();
    void LSI_Call_Phase();
    void LSI_Break_Phase();
    void LSI_Run_Transmit();
    void LSI_Own_Slot_Transmit();
    void LSI_New_FS_Check();
    void LSI_Ping_Check();
    void LSI_Frame_Receive();
    void LSI_IO_Run_Transmit();
    void LSI_IO_Frame_Receive();
    void LSI_IO_Cycle();
    void LSI_Group_Check(int s);
    void LSI_Station_Cycle();
    void LSI_Cycle_Latch();

    // ---- Interrupts, read locks, DRFR timing ---------------------------
    void LSI_Interrupt_Update();
    void LSI_DRFR_Timing();
    void LSI_DRFR_Clear();
    void LSI_DRFR_Acc_Clear();
    void LSI_DRFR_Latch(int& s);
    void LSI_Read_Lock_Release(int& s);

    // ---- Mail ----------------------------------------------------------
    void LSI_Mail_Send_Start();
    void LSI_Mail_Send_Timeout();
    void LSI_Mail_Receive_Timeout();
    void LSI_Mail_Send_Abort();
    void LSI_Mail_Traffic_Note();
    void LSI_Mail_Rx_Store();
    // Handlers of the mail frames addressed to CurStation (latches RxSrc,
    // RxType, RxParam set); 0 = channel 0, 1 = channel 1.
    void LSI_Mail_Rx_Request0();
    void LSI_Mail_Rx_Request1();
    void LSI_Mail_Rx_Sending0();
    void LSI_Mail_Rx_Sending1();
    void LSI_Mail_Rx_End0();
    void LSI_Mail_Rx_End1();
    void LSI_Mail_Rx_Packet0();
    void LSI_Mail_Rx_Packet1();
    void LSI_Mail_Tx_Accept0();
    void LSI_Mail_Tx_Accept1();
    void LSI_Mail_Tx_Refuse0();
    void LSI_Mail_Tx_Refuse1();
    void LSI_Mail_Tx_Ack0();
    void LSI_Mail_Tx_Ack1();
    // The mail dispatch at the end of a memory-mode station's reception
    // (part of the reception, Step side).
    void LSI_Mail_Dispatch();
    // The mail abort run by the FS-change stop, the RUN time-out and the
    // host's stop: on CurStation, or on station s.
    void LSI_Mail_Abort();
    void LSI_Mail_Abort(int s);

    // ---- Host-CPU register and GM access -------------------------------
    void LSI_Reg16_Write_Low(int s, int k, Byte v);
    void LSI_Reg16_Write_High(int s, int k, Byte v);
    void LSI_Reg16_Write(int s, int k, Byte high, Byte low);
    void LSI_GM_Write_Byte(int s, int window, int address, Byte v);
    void LSI_GM_Write_Word(int s, int window, int address, Byte byte1, Byte byte0);
    void LSI_GM_Write_Long(int s, int window, int address, Byte byte3, Byte byte2, Byte byte1, Byte byte0);
    std::string LSI_GM_Read_Long(int s, int window, int address);

private:
    // Latches the frame that reached station s alone into the receiver
    // latches; false when there is none or it is of another speed.
    bool latchReceivedFrame(int s);

    const DefSetBufT* settings_;
    PanelPort* panel_ = nullptr;
    FramePort* frame_ = nullptr;
    Random rng_;
};

// 64-bit set helpers: block n is bit n Mod 8 of byte n \ 8.
Byte LSI_Bit_Mask(int n);
std::string LSI_Hex2(int value);
std::string LSI_Dec2(int value);
std::string LSI_Bin8(int value);

}  // namespace ovr
