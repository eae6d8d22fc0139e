// A stand-in for the frame in window tests: counts the restarts, keeps the
// settings record as each restart saw it, and turns the two fatal exits into
// FatalExit exceptions the tests can catch. Installed into Sim().frame for
// the life of the object.
#pragma once

#include <vector>

#include "SimGlobals.h"

namespace ovr::test {

struct FakeFrameServices : FrameServices {
    int restarts = 0;
    int switchBarPaints = 0;
    std::vector<int> timeScaleClicks;
    std::vector<DefSetBufT> settingsAtRestart;

    FakeFrameServices() { Sim().frame = this; }
    ~FakeFrameServices() override {
        if (Sim().frame == this) Sim().frame = nullptr;
    }
    FakeFrameServices(const FakeFrameServices&) = delete;
    FakeFrameServices& operator=(const FakeFrameServices&) = delete;

    void BaseBoard_MainSwArea_Paint() override { ++switchBarPaints; }
    void BaseBoard_TimeScale_Click(int index) override { timeScaleClicks.push_back(index); }
    void BaseBoard_System_ReStart() override {
        ++restarts;
        settingsAtRestart.push_back(Sim().DefSetBuf);
    }
    [[noreturn]] void BaseBoard_FERROR() override { throw FatalExit{true, 0}; }
    [[noreturn]] void BaseBoard_PRG_ERROR(int number) override { throw FatalExit{false, number}; }
};

}  // namespace ovr::test
