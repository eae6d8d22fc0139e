/*
 * Brings the simulated network to a known starting state at three depths: host-CPU presets, a
 * reset of the whole system, and a reset of one station. The system reset first loads the board
 * switches from the settings, then runs the station reset, which latches those switches into BCR.
 * Memory fill, clock enables and automatic start follow, because they build on the cleared
 * registers. The station reset can also run by itself and then takes the switches as they
 * currently stand.
 */
#include <cmath>
#include <cstring>

#include "Network.h"

namespace ovr {

namespace {
// BpsSwitch counts the other way from the speed list's position.
Byte speedCode(Byte bpsSel) { return static_cast<Byte>(3 - SpeedSetting(bpsSel)); }
}  // namespace

// Sets only host-CPU values and one switch; registers, GM and mail memory keep their contents.
void Network::LSI_Power_On_Preset() {
    for (int s = 1; s <= 3; ++s) {
        CpuBusWidth[s] = 3;
        CpuBigEndian[s] = VbFalse;
        AccessWidth[s] = 2;
    }
    LfsSwitch = VbFalse;
}

void Network::LSI_System_Reset() {
    const DefSetBufT& d = *settings_;
    rng_.reseedFromClock();
    for (int s = 1; s <= 3; ++s) {
        CpuBigEndian[s] = VbFalse;
        CpuBusWidth[s] = 3;
        AccessWidth[s] = 3;
        // The three switches must be set before LSI_Station_Reset, which copies them into BCR.
        BpsSwitch[s] = speedCode(d.BpsSel);
        SaSwitch[s] = SwitchSetting(d.SaSel[s]);
        OwnSwitch[s] = SwitchSetting(d.OwnSel[s]);
        LSI_Station_Reset(s);
        GmOwnColorOn[s][0] = GmOwnColorOn[s][1] = d.GmBule[s] ? VbTrue : VbFalse;
        ChipMemory& c = Chip[s];
        // Scales [0, 1) to 0..255 and rounds, so 0.25 gives 63.75 and stores 64. The random values
        // are drawn even when the memory is cleared right after.
        for (Byte& b : c.GM) b = static_cast<Byte>(std::nearbyint(rng_.next() * 255.0));
        for (Byte& b : c.Mail) b = static_cast<Byte>(std::nearbyint(rng_.next() * 255.0));
        if (d.Memory00Clear) {
            std::memset(c.GM, 0, sizeof c.GM);
            std::memset(c.Mail, 0, sizeof c.Mail);
        }
    }
    std::memset(InvMask, 0, sizeof InvMask);
    std::memset(PioOut, 0, sizeof PioOut);
    std::memset(PioOutMask, 0, sizeof PioOutMask);
    std::memset(PiSwitch, 0, sizeof PiSwitch);
    std::memset(IoInput, 0, sizeof IoInput);
    // Cleared before station 4 is reset, because that reset copies LfsSwitch into bit 7 of
    // IoInput[4].
    ClrhSwitch = ClrlSwitch = LfsSwitch = VbFalse;

    BpsSwitch[4] = speedCode(d.BpsSel);
    SaSwitch[4] = SwitchSetting(d.SaSel[4]);
    DoSaSwitch = SwitchSetting(d.DoSaSel);
    OwnSwitch[4] = 1;
    LSI_Station_Reset(4);
    // Station 4 gets no random fill: without Memory00Clear its GM keeps the old contents.
    if (d.Memory00Clear) std::memset(Chip[4].GM, 0, sizeof Chip[4].GM);

    ClockPhase = 0;
    // Reads the BCR values just latched; a station whose speed bits are zero gets no clock.
    for (int s = 1; s <= 4; ++s) ClockEnable[s] = vbFlag((RegL(s, Reg::BCR) & BCR::BPS) != 0);
    for (Flag& j : JackPlugged) j = d.CableConect ? VbTrue : VbFalse;
    if (d.AllStart) {
        // Must come after the station resets, which zero SCR. The IO station is not started here.
        for (int s = 1; s <= 3; ++s) RegH(s, Reg::SCR) = SCR::START;
    }
}

void Network::LSI_Station_Reset(int s) {
    // 1. Protocol state.
    StatusParam[s] = 0;
    NetFlag[s] = 0;
    WasRun[s] = 0;
    FsChangeGuard[s] = 0;
    StartCount[s] = 0;
    HeardFrame[s] = 0;
    BreakCount[s] = 0;
    CallCount[s] = 0;
    TxFlag[s] = 0;
    TxType[s] = 0;
    TxFs[s] = 0;
    TxAddr[s] = 0;
    TxParam[s] = 0;
    TxSeq[s] = 0;
    RxFrom[s] = 0;
    NoFrameCount[s] = 0;
    MailState[s] = 0;
    MailReplyWait[s] = 0;
    MailRxWait[s] = 0;
    MailPartner[s] = 0;
    MailRxCount[s] = 0;
    MailRxSeq[s] = 0;
    MailTxSeq[s] = 0;
    MailElapsed[s] = 0;
    MailLimit[s] = 0;
    MailTxPacket[s] = 0;
    MailTxOffset[s] = 0;
    MailRxOffset[s] = 0;
    MailRxBuffer[s] = 0;
    MailBusy[s] = 0;
    BusyDest0[s] = BusySrc0[s] = BusyDest1[s] = BusySrc1[s] = 0;

    // 2. Station sets and MFR.
    std::memset(OwnBitmap[s], 0, 8);
    std::memset(OwnBitmapInv[s], 0, 8);
    std::memset(LastRecvSet[s], 0, 8);
    std::memset(LinkHistory1[s], 0, 8);
    std::memset(LinkHistory2[s], 0, 8);
    std::memset(TxData[s], 0, 8);
    std::memset(TxRecvSet[s], 0, 8);
    std::memset(Slot64(s, Slot::MFR), 0, 8);

    // 3. Registers; latches the SA and speed switches.
    std::memset(Chip[s].Reg16, 0, sizeof Chip[s].Reg16);
    RegL(s, Reg::FSR) = 63;
    RegL(s, Reg::SSR) = 0x30;
    RegL(s, Reg::MSLR) = 0xFF;
    RegH(s, Reg::MSLR) = 0x1F;
    // Speed sits above the six address bits: speed 3 with SA 5 gives 3 * 64 + 5 = 197. An SA above
    // 63 would spill into the speed.
    RegL(s, Reg::BCR) = static_cast<Byte>(BpsSwitch[s] * 64 + SaSwitch[s]);

    // 4. Mode-specific state.
    if (s == IoStation) {
        DonaCount = 0;
        RegH(s, Reg::BCR) = 1;
        if (LfsSwitch) IoInput[4] |= 0x80;
        else IoInput[4] &= 0x7F;
    } else {
        // Unlocked, so reception writes straight into RFR, LFR and DRFR again.
        RfrLfrUnlocked[s] = VbTrue;
        DrfrUnlocked[s] = VbTrue;
        PrevScrHigh[s] = PrevSsrHigh[s] = PrevSsrLow[s] = PrevMscrHigh[s] = 0;
        DataChanged[s] = 0;
        IntEventHigh[s] = IntEventLow[s] = 0;
        LgrSet[s] = 0;
        GmpwReadCopy[s] = GmswReadCopy[s] = 0;
        GmpwWriteCopy[s] = GmswWriteCopy[s] = 0;
        std::memset(GmpwSnap[s], 0, 8);
        std::memset(GmswSnap[s], 0, 8);
        std::memset(GmpwStaged[s], 0, sizeof GmpwStaged[s]);
        std::memset(GmswStaged[s], 0, sizeof GmswStaged[s]);
        std::memset(GmpwStagedData[s], 0, 8);
        std::memset(GmswStagedData[s], 0, 8);
        RegH(s, Reg::BCR) = OwnSwitch[s];
        IntLine[s] = 0;
        Hard_B_INT_SET(s);
    }

    // 5, 6. Own area, RFR and LFR.
    LSI_Own_Area_Set(s);
    // RFR and LFR lie inside Reg64, so the clearing has to precede the two copies. Both sets then
    // start with the station's own blocks.
    std::memset(Chip[s].Reg64, 0, sizeof Chip[s].Reg64);
    std::memcpy(Slot64(s, Slot::RFR), OwnBitmap[s], 8);
    std::memcpy(Slot64(s, Slot::LFR), OwnBitmap[s], 8);

    // 7. Lamps.
    if (s == IoStation) {
        std::memset(PioOut, 0, sizeof PioOut);
        Hard_B4_PIO_CHANGE();
        Hard_B4_DONA_OFF();
        Hard_B_MON_OFF(4);
    } else {
        Hard_B_LCARE_OFF(s);
        Hard_B_MCARE_OFF(s);
        Hard_B_PING_OFF(s);
        Hard_B_MON_OFF(s);
        Hard_B_PO_LED(s);
    }
}

}  // namespace ovr
