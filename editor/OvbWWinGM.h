// The GM write dialog: the value of one byte, aligned word or aligned dword
// written to the GM through a GM window.
#pragma once

#include "OvbWWinBase.h"

namespace ovb {

class OvbWWinGM : public OvbWWin {
    Q_OBJECT
public:
    explicit OvbWWinGM(QWidget* parent = nullptr);

    // Which GM window opened the dialog: 0 primary, 1 secondary. Wdata is
    // the aligned dword holding the target; Waddress the target's board
    // offset (window * 200H + byte).
    Integer PSsel = 0;

    // Hides the dialog and ends the program.
    void System_End() override;

protected:
    Target targetAt(int w, int x) override;
};

// The program's one GM write dialog, created at its first use.
OvbWWinGM& OvbWWinGMForm();

}  // namespace ovb
