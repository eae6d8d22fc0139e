// The system reset of the whole network.
#include <benchmark/benchmark.h>

#include "Network.h"
#include "settings/SettingsFile.h"

// Times repeated system resets on one network, which is built, seeded and powered on once before
// the timed loop.
static void BM_SystemReset(benchmark::State& state) {
    ovr::DefSetBufT d;
    ovr::DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", d);
    // Arg 1 gives -1, arg 0 gives 0; set before the network is built from d.
    d.Memory00Clear = static_cast<std::int16_t>(state.range(0) ? -1 : 0);
    ovr::Network net(d);
    net.rng().setFixedSeed(1);
    net.LSI_Power_On_Preset();
    for (auto _ : state) {
        net.LSI_System_Reset();
        benchmark::DoNotOptimize(net.Chip[1].GM[0]);
    }
}
BENCHMARK(BM_SystemReset)->Arg(0)->Arg(1)->ArgName("cleared");
