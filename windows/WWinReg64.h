// The 64-bit register write dialog: one object for the whole run, shown
// modally by a 64-bit register window's double-click.
#pragma once

#include "WriteDialog.h"

namespace ovr {

class WWinReg64 : public WriteDialog {
    Q_OBJECT
public:
    explicit WWinReg64(QWidget* parent = nullptr);
    // The write-dialog protocol (with Wdata, WriteGo and MyIc of the family):
    // the register's name as the opener shows it.
    QString CommentName;
    // Hides the dialog.
    void System_End() override;

    // Host address of each row of the 64-bit register window.
    static constexpr const int (&RegAdr64)[7] = Reg64Address;
    // Bit lanes of a byte, a halfword and a word.
    static const char* const Lane8[8];
    static const char* const Lane16[4];
    static const char* const Lane32[2];

protected:
    int targetAddress() const override;
    int editStartFor(int w) const override;
    QString addressLabel(int a, int w) const override;
    void openerColorSet() override;

private:
    int selY() const;
    int selX() const;
};

// The program's one 64-bit register write dialog, created on first use.
WWinReg64& WWinReg64Form();

}  // namespace ovr
