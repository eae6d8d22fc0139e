// A network on the shipped settings (or given ones), with a fixed random seed
// and a recording panel, reset as the program's start-up resets it.
#pragma once

#include <memory>

#include "Network.h"
#include "RecordingPanel.h"
#include "settings/SettingsFile.h"

namespace ovr::test {

inline DefSetBufT shippedSettings() {
    DefSetBufT d;
    DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", d);
    return d;
}

struct TestNetwork {
    DefSetBufT settings;
    RecordingPanel panel;
    RecordingFrame frame;
    std::unique_ptr<Network> net;

    explicit TestNetwork(const DefSetBufT& d = shippedSettings(), std::uint64_t seed = 12345)
        : settings(d), net(std::make_unique<Network>(settings)) {
        net->rng().setFixedSeed(seed);
        net->setPanel(&panel);
        net->setFrame(&frame);
        net->LSI_Power_On_Preset();
        net->LSI_System_Reset();
    }
    Network& operator*() { return *net; }
    Network* operator->() { return net.get(); }
};

}  // namespace ovr::test
