// One main-timer event of the shipped network (79 ticks) with a mail in
// flight between stations 1 and 2 and every interrupt enabled.
#include <benchmark/benchmark.h>

#include "Network.h"
#include "settings/SettingsFile.h"

namespace {

constexpr int TicksPerEvent = 79;

void hostWrite(ovr::Network& n, int s, int k, int high, int low) {
    n.LSI_Reg16_Write(s, k, static_cast<ovr::Byte>(high), static_cast<ovr::Byte>(low));
}

// Station 1 sends a 32-packet mail to station 2 (SA 16) into MRB0.
void startMail(ovr::Network& n) {
    using namespace ovr;
    n.LSI_Reg16_Write_Low(2, Reg::MR0CR, 0x00);  // clear RCV of the last mail
    n.LSI_Reg16_Write_Low(2, Reg::MR0CR, MRxCR::RDY);
    n.LSI_Reg16_Write_Low(1, Reg::MESR, 0);
    n.LSI_Reg16_Write_Low(1, Reg::MSCR, 32);
    n.LSI_Reg16_Write_High(1, Reg::MSCR, MSCR::SEND | (n.RegL(2, Reg::BCR) & BCR::SA));
}

void BM_MailTicks(benchmark::State& state) {
    using namespace ovr;
    DefSetBufT d;
    DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", d);
    Network n(d);
    n.rng().setFixedSeed(1);
    n.LSI_Power_On_Preset();
    n.LSI_System_Reset();
    for (int i = 0; i < 600; ++i) n.LSI_Step();  // into RUN, members known
    for (int s = 1; s <= 3; ++s) {
        hostWrite(n, s, Reg::INT0CR, 0xFF, 0xFF);
        hostWrite(n, s, Reg::INT1CR, 0xFF, 0xFD);
        hostWrite(n, s, Reg::INT2CR, 0xFF, 0xFC);
        hostWrite(n, s, Reg::IT0CR, 20, 5);
        hostWrite(n, s, Reg::IT1CR, 40, 30);
        for (int i = 0; i < 8; ++i) n.Slot64(s, Slot::DRCR)[i] = 0xFF;  // watch every block
    }
    startMail(n);
    std::int64_t mails = 0;
    for (auto _ : state) {
        for (int i = 0; i < TicksPerEvent; ++i) n.LSI_Step();
        // The host's side between timer events: clear the statuses, and start
        // the next mail once the last one is done.
        for (int s = 1; s <= 3; ++s)
            for (int k : {Reg::INT0SR, Reg::INT1SR, Reg::INT2SR}) hostWrite(n, s, k, 0xFF, 0xFF);
        if (!(n.RegH(1, Reg::MSCR) & MSCR::SEND) && n.MailState[1] == 0 && n.MailState[2] == 0) {
            startMail(n);
            ++mails;
        }
        // Something changes in station 1's own block every event.
        n.LSI_GM_Write_Byte(1, 0, 1, static_cast<Byte>(n.Chip[1].GM[1] + 1));
    }
    state.counters["per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()) * TicksPerEvent,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["mails_done"] = static_cast<double>(mails);
}
BENCHMARK(BM_MailTicks);

}  // namespace
