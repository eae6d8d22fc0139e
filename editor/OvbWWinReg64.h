// The 64-bit register write dialog: one byte, word or dword of a 64-bit
// register.
#pragma once

#include "OvbWWinBase.h"

namespace ovb {

class OvbWWinReg64 : public OvbWWinRegister {
    Q_OBJECT
public:
    // Wdata is the aligned dword holding the target; Waddress the register's
    // base (its byte 0); the opener's value x is its RegSelX, the byte 0-7.
    explicit OvbWWinReg64(QWidget* parent = nullptr);

    // The bit ranges of the register's bytes, words and dwords.
    QString Lane8[8];
    QString Lane16[4];
    QString Lane32[2];

protected:
    Target targetAt(int w, int x) override;

private:
    void Form_Load();
};

// The program's one 64-bit register write dialog, created at its first use.
OvbWWinReg64& OvbWWinReg64Form();

}  // namespace ovb
