// A frame started on a settings file of the test's choosing, with every
// modal part replaced: message boxes answer from `answer` and are recorded,
// the process end is recorded (a fatal exit then throws FatalExit), the
// settings dialog is not shown, the splash closes at once and the notices
// only record their texts.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseBoard.h"
#include "Beep.h"
#include "Hard.h"
#include "IoKairo.h"
#include "MemoKairo.h"
#include "Notices.h"
#include "Opning.h"
#include "RegHint.h"
#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace ovr::test {

struct ShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

inline DefSetBufT ShippedSettings() {
    DefSetBufT d;
    DefSet_Setting_from_File(std::string(OV_DATA_DIR) + "/OvrinVDef.txt", d);
    return d;
}

// The shipped settings with every window option off.
inline DefSetBufT NoWindowSettings() {
    DefSetBufT d = ShippedSettings();
    d.OpenHard = d.OpenHint = d.OpneKairo = d.KairoCPU = 0;
    for (int n = 1; n <= 3; ++n) d.OpenGmpw[n] = d.OpenReg16[n] = d.OpenReg64[n] = 0;
    return d;
}

inline void PumpDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class FrameFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<ShownMessage> messages;
    std::vector<int> exits;
    std::vector<QString> notices;
    int dialogShows = 0;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::unique_ptr<BaseBoard> frame;

    void SetUp() override {
        ResetSim();
        ResetBeepCount();
        Opning::CloseAtOnce = true;
        BaseBoard::MessageBoxHook = [this](QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons) {
            messages.push_back({icon, title, text, buttons});
            return answer;
        };
        BaseBoard::ExitHook = [this](int code) { exits.push_back(code); };
        BaseBoard::DialogExecHook = [this](QDialog&) { ++dialogShows; };
        JustMsgTestHook = [this](const QString& t) { notices.push_back(t); };
        RlockCommentTestHook = [] {};
    }

    void TearDown() override {
        if (frame) {
            // The panel and the diagrams outlive a frame in the program; here
            // they go with it.
            frame->Timer1.stop();
            MemoKairoForm().DisShow();
            IoKairoForm().DisShow();
            RegHintForm().hideForm();
            frame.reset();
        }
        PumpDeferredDeletes();
        BaseBoard::MessageBoxHook = nullptr;
        BaseBoard::ExitHook = nullptr;
        BaseBoard::DialogExecHook = nullptr;
        BaseBoard::TickHook = nullptr;
        BaseBoard::RunUpHook = nullptr;
        JustMsgTestHook = nullptr;
        RlockCommentTestHook = nullptr;
        Opning::CloseAtOnce = false;
        ResetSim();
    }

    std::string SettingsPath() const { return (dir.path() + "/OvrinVDef.txt").toStdString(); }

    void WriteSettings(const DefSetBufT& d) { DefSet_Write_File(SettingsPath(), d); }

    // A new frame (after the shared state is back to its program-start
    // values) started on the given settings; returns false when the
    // start-up ended in a fatal exit.
    bool Start(const DefSetBufT& d) {
        WriteSettings(d);
        return StartOnFile(SettingsPath());
    }
    bool StartOnFile(const std::string& path) {
        frame = std::make_unique<BaseBoard>();
        try {
            frame->Form_Initialize(path);
        } catch (const FatalExit&) {
            return false;
        }
        return true;
    }
};

}  // namespace ovr::test
