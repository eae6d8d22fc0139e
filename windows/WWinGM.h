// The GM write dialog: one object for the whole run, shown modally by its opener.
// Placeholder until the dialog family exists.
#pragma once

#include <QDialog>

#include "Zrt57.h"

namespace ovr {

class WWinGM : public QDialog {
    Q_OBJECT
public:
    explicit WWinGM(QWidget* parent = nullptr);
    // The write-dialog protocol.
    QString Wdata = "00000000";
    Integer Waddress = 0;
    Integer PSsel = 0;
    bool WriteGo = false;
    Integer MyIc = 1;
    void System_End();
    // Shows the dialog modally; returns when Write or Cancel closed it.
    void showModal();
};

// The program's one GM write dialog, created on first use.
WWinGM& WWinGMForm();

}  // namespace ovr
