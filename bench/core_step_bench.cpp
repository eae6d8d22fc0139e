// The tick of the shipped network in RUN: one LSI_Step, and the 79 steps of
// one Run timer event.
#include <benchmark/benchmark.h>

#include <memory>

#include "Network.h"
#include "settings/SettingsFile.h"

namespace {

struct Shipped {
    ovr::DefSetBufT settings;
    std::unique_ptr<ovr::Network> net;
    Shipped() {
        ovr::DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", settings);
        net = std::make_unique<ovr::Network>(settings);
        net->rng().setFixedSeed(1);
        net->LSI_Power_On_Preset();
        net->LSI_System_Reset();
        // Own areas with data, then into RUN with every station a member.
        for (int s = 1; s <= 3; ++s)
            for (int a = 0; a < 32; ++a) net->Chip[s].GM[8 * net->StationSA[s] + a] = static_cast<std::uint8_t>(a + s);
        for (int i = 0; i < 1000; ++i) net->LSI_Step();
    }
};

void BM_Step(benchmark::State& state) {
    Shipped shipped;
    ovr::Network& net = *shipped.net;
    for (auto _ : state) {
        net.LSI_Step();
        benchmark::DoNotOptimize(net.Chip[1].Reg16[0]);
    }
    state.counters["run"] = (net.RegH(1, ovr::Reg::SCR) & ovr::SCR::RUN) ? 1 : 0;
}
BENCHMARK(BM_Step);

void BM_TimerEvent79(benchmark::State& state) {
    Shipped shipped;
    ovr::Network& net = *shipped.net;
    for (auto _ : state) {
        for (int i = 0; i < 79; ++i) net.LSI_Step();
        benchmark::DoNotOptimize(net.Chip[1].Reg16[0]);
    }
}
BENCHMARK(BM_TimerEvent79);

}  // namespace
