// The GM write dialog: one object for the whole run, shown modally by a GM
// window's double-click.
#pragma once

#include "WriteDialog.h"

namespace ovr {

class WWinGM : public WriteDialog {
    Q_OBJECT
public:
    explicit WWinGM(QWidget* parent = nullptr);
    // The write-dialog protocol (with Wdata, WriteGo and MyIc of the family):
    // the opener's window number * 512 + the host address in that window,
    // and the opener's CPU window (0 primary, 1 secondary).
    Integer Waddress = 0;
    Integer PSsel = 0;
    // Hides the dialog and ends the program.
    void System_End() override;

protected:
    int targetAddress() const override;
    int editStartFor(int w) const override;
    QString addressLabel(int a, int w) const override;
    void openerColorSet() override;

private:
    int pointedByte() const;
};

// The program's one GM write dialog, created on first use.
WWinGM& WWinGMForm();

}  // namespace ovr
