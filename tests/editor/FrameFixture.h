// A started editor frame over one simulated board (manual clock, idle
// partners): the splash closed by its timer, the clear question answered as
// the test says. The poll's timer is stopped; tests run its ticks.
#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "EditorFixture.h"
#include "OvbBase.h"
#include "OvbMsgBox.h"
#include "OvbOpning.h"

namespace ovb::test {

class FrameTest : public EditorTest {
protected:
    std::unique_ptr<OvbBase> frame;
    // How the user answers each message box (true: Yes / OK).
    std::function<bool(OvbMsgBox&)> answer = [](OvbMsgBox&) { return false; };
    QStringList asked;  // the texts of the message boxes shown

    void SetUp() override {
        EditorTest::SetUp();
        onModal = [this](QDialog& d) {
            if (auto* splash = qobject_cast<OvbOpning*>(&d)) {
                splash->Timer1_Timer();
            } else if (auto* box = qobject_cast<OvbMsgBox*>(&d)) {
                asked << Ovb().MsgText1;
                const bool yes = answer(*box);
                if (!box->isVisible()) return;  // the test answered itself
                if (box->OkSw->isVisible()) box->OkSw->click();
                else if (yes) box->Yes->click();
                else box->No->click();
            }
        };
    }
    void TearDown() override {
        frame.reset();
        EditorTest::TearDown();
    }

    void Start(const std::string& config = "board0=01,02,3,stop") {
        Configure(config);
        frame = std::make_unique<OvbBase>();
        frame->Form_Load();
        frame->Timer1.stop();
        frame->show();
    }

    // The log lines after the given count of lines.
    static std::vector<std::string> LinesFrom(size_t from) {
        auto all = CallLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
};

}  // namespace ovb::test
