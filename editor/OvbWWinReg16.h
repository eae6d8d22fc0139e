// The 16-bit register write dialog: the low or high byte, the register or
// the dword starting at it.
#pragma once

#include "OvbWWinBase.h"

namespace ovb {

class OvbWWinReg16 : public OvbWWinRegister {
    Q_OBJECT
public:
    // Wdata is "0000" and the register's four digits; Waddress the
    // register's address; the opener's value x is its RegPointLo (non-zero:
    // the low byte was double-clicked).
    explicit OvbWWinReg16(QWidget* parent = nullptr);

protected:
    Target targetAt(int w, int x) override;
};

// The program's one 16-bit register write dialog, created at its first use.
OvbWWinReg16& OvbWWinReg16Form();

}  // namespace ovb
