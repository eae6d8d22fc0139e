// The 16-bit register write dialog: one object for the whole run, shown
// modally by a 16-bit register window's double-click.
#pragma once

#include "WriteDialog.h"

namespace ovr {

class WWinReg16 : public WriteDialog {
    Q_OBJECT
public:
    explicit WWinReg16(QWidget* parent = nullptr);
    // The write-dialog protocol (with Wdata, WriteGo and MyIc of the family):
    // the register's name as the opener shows it.
    QString CommentName;
    // Hides the dialog.
    void System_End() override;

    // Host address of each 16-bit register, by register number.
    static constexpr const int (&RegAdr16)[Reg::Count] = Reg16Address;

protected:
    int targetAddress() const override;
    int editStartFor(int w) const override;
    int editPosFor(int w) const override { return w == 2 ? 5 : 1; }
    QString addressLabel(int a, int w) const override;
    void openerColorSet() override;

private:
    int selY() const;
    int selX() const;
};

// The program's one 16-bit register write dialog, created on first use.
WWinReg16& WWinReg16Form();

}  // namespace ovr
