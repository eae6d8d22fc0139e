// The editor's tests: the simulated board library configured per test, the
// editor's shared state fresh, and the desktop's message box, process end and
// modal showing replaced so a test sees them.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Beep.h"
#include "OvbDllDecl.h"
#include "OvbPciBoard.h"
#include "OvbSim.h"
#include "Platform.h"

namespace ovb::test {

inline std::string CallLog() {
    const int n = OvbSimCallLog(nullptr, 0);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    OvbSimCallLog(s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

inline std::vector<std::string> CallLines() {
    std::vector<std::string> out;
    std::istringstream in(CallLog());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The calls of the log whose line starts with prefix.
inline std::vector<std::string> CallsOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : CallLines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Real mouse and key events on a widget (at its centre).
inline void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void Click(QWidget* w) {
    SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, Qt::NoButton);
}
// As the desktop delivers a double-click: press, release, double-click, release.
inline void DoubleClick(QWidget* w) {
    Click(w);
    SendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, Qt::NoButton);
}
inline void KeyClick(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}
// Runs the event loop for ms milliseconds.
inline void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class EditorTest : public ::testing::Test {
protected:
    struct Box {
        QString title, text;
    };
    std::vector<Box> boxes;
    std::vector<int> ended;
    // Acts in the user's place on each modal dialog; default: leaves it.
    std::function<void(QDialog&)> onModal;
    int modals = 0;

    void SetUp() override {
        ResetOvb();
        ovr::ResetBeepCount();
        StdMsgBoxHook = [this](const QString& t, const QString& x) { boxes.push_back({t, x}); };
        EndProgramHook = [this](int status) { ended.push_back(status); };
        ModalHook = [this](QDialog& d) {
            ++modals;
            if (onModal) onModal(d);
        };
    }
    void TearDown() override {
        StdMsgBoxHook = nullptr;
        EndProgramHook = nullptr;
        ModalHook = nullptr;
        OvbDllName = "libovbpci.so";
    }

    // The simulated library's configuration; time moves only when a test says.
    static void Configure(const std::string& text) {
        ASSERT_EQ(OvbSimConfigure(("clock=manual;busy=0;" + text).c_str()), 0) << text;
    }

    // Board_Open as start-up runs it; true when it ended the program.
    bool OpenEnds() {
        try {
            OvbPciBoard_Board_Open();
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
};

}  // namespace ovb::test
