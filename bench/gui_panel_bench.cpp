// The board panel, shown offscreen on the shipped settings: one full redraw
// with the whole panel painted, and one lamp switched and painted.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Hard.h"
#include "PartBox.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace {

// The full redraw with everything it draws changing between two looks
// (switches, plugs, lamps, pins), and the whole panel painted.
void BM_FullRedrawAndPaint(benchmark::State& state) {
    ovr::Hard& panel = ovr::HardForm();
    ovr::Network& net = ovr::Sim().net;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (int n = 1; n <= 4; ++n) {
            net.SaSwitch[n] = static_cast<ovr::Byte>(flip ? 0x3F : 0x10 + n);
            net.BpsSwitch[n] = static_cast<ovr::Byte>(flip ? 1 : 3);
            net.LedMON[n] = net.LedPING[n] = flip ? -1 : 0;
        }
        for (int n = 1; n <= 3; ++n) {
            net.OwnSwitch[n] = static_cast<ovr::Byte>(flip ? 0x22 : 4);
            net.LedLCARE[n] = net.LedMCARE[n] = flip ? -1 : 0;
            net.IntLine[n] = static_cast<ovr::Byte>(flip ? 7 : 0);
            net.RegL(n, ovr::Reg::SSR) = static_cast<ovr::Byte>(flip ? 0x3F : 0x30);
        }
        for (ovr::Flag& j : net.JackPlugged) j = flip ? 0 : -1;
        net.IoInput[4] = static_cast<ovr::Byte>(flip ? 0x0B : 0x04);
        net.IoInput[6] = static_cast<ovr::Byte>(flip ? 0xFF : 0x00);
        for (ovr::Byte& b : net.PiSwitch) b = flip ? 0xA5 : 0x5A;
        panel.Hard_Boad_Paint();
        panel.repaint();
    }
}
BENCHMARK(BM_FullRedrawAndPaint)->Unit(benchmark::kMicrosecond);

// The full redraw when nothing changed: no part is repainted.
void BM_FullRedrawUnchanged(benchmark::State& state) {
    ovr::Hard& panel = ovr::HardForm();
    for (auto _ : state) {
        panel.Hard_Boad_Paint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FullRedrawUnchanged)->Unit(benchmark::kMicrosecond);

// One lamp on or off as the core calls it, and its repaint.
void BM_LampSwitch(benchmark::State& state) {
    ovr::Network& net = ovr::Sim().net;
    bool on = false;
    for (auto _ : state) {
        on = !on;
        if (on) net.Hard_B_PING_ON(2);
        else net.Hard_B_PING_OFF(2);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LampSwitch)->Unit(benchmark::kMicrosecond);

// The IO station's outputs changing as its reception reports them: half
// the pins outputs, their received bits flipping at every call.
void BM_PioOutputsChange(benchmark::State& state) {
    ovr::Network& net = ovr::Sim().net;
    net.IoInput[4] = 4;  // IOS 4: pins 16-31 outputs
    ovr::HardForm().Hard_B4_PIO_MASK();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        net.PioOut[2] = net.PioOut[3] = flip ? 0xA5 : 0x5A;
        net.Hard_B4_PIO_CHANGE();
    }
}
BENCHMARK(BM_PioOutputsChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ovr::SimState& s = ovr::Sim();
    ovr::DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", s.DefSetBuf);
    s.net.setPanel(&ovr::HardPanelPort());
    s.net.LSI_Power_On_Preset();
    s.net.LSI_System_Reset();
    ovr::HardForm().showForm();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
