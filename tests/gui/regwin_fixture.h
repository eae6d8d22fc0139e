// Shared set-up of the register-window and write-dialog tests: the
// simulator's state on the shipped settings after a system reset, the
// pointer notice and the program end caught, the dialog hooks cleared.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>
#include <functional>

#include "Beep.h"
#include "Notices.h"
#include "Reg16_ORG.h"
#include "Reg64_ORG.h"
#include "RegHint.h"
#include "SimGlobals.h"
#include "TestNetwork.h"
#include "VbColor.h"
#include "WWinGM.h"
#include "WWinReg16.h"
#include "WWinReg64.h"
#include "WriteEdit.h"

namespace ovr::test {

class RegWinTest : public ::testing::Test {
protected:
    QStringList notices;
    int programEnds = 0;

    void SetUp() override {
        ResetSim();
        Sim().DefSetBuf = shippedSettings();
        Sim().net.setSettings(Sim().DefSetBuf);
        Sim().net.rng().setFixedSeed(7);
        Sim().net.LSI_Power_On_Preset();
        Sim().net.LSI_System_Reset();
        ResetBeepCount();
        JustMsgTestHook = [this](const QString& t) { notices << t; };
        ProgramEndHook = [this] { ++programEnds; };
        clearHooks();
    }

    void TearDown() override {
        clearHooks();
        JustMsgTestHook = nullptr;
        ProgramEndHook = nullptr;
        for (int n = 1; n <= 3; ++n) {
            delete Sim().Reg16Win[n].data();
            delete Sim().Reg64Win[n].data();
        }
        QCoreApplication::processEvents();
    }

    static void clearHooks() {
        WWinGMForm().ShowHook = nullptr;
        WWinReg16Form().ShowHook = nullptr;
        WWinReg64Form().ShowHook = nullptr;
    }

    Reg16_ORG* openReg16(int n) {
        auto* w = new Reg16_ORG;
        Sim().Reg16Win[n] = w;
        w->setTag(QString::number(n));
        w->Form_Setup();
        return w;
    }

    Reg64_ORG* openReg64(int n) {
        auto* w = new Reg64_ORG;
        Sim().Reg64Win[n] = w;
        w->setTag(QString::number(n));
        w->Form_Setup();
        return w;
    }

    // A double-click where the last button release was.
    template <class W>
    static void dblClick(W* w, float x, float y) {
        w->Form_MouseUp(1, 0, x, y);
        w->Form_DblClick();
    }

    // One key press sent to the widget that has (or would have) the focus.
    static void key(QWidget* target, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(target, &e);
    }

    // Types hexadecimal digits into a write dialog's edit box.
    static void type(WriteDialog& d, const char* digits) {
        for (const char* p = digits; *p; ++p) {
            const char c = *p;
            const int qk = (c >= '0' && c <= '9') ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'A');
            key(d.picture1(), qk);
        }
    }
};

}  // namespace ovr::test
