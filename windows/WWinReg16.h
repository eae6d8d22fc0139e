// The 16-bit register write dialog: one object for the whole run, shown modally by its opener.
// Placeholder until the dialog family exists.
#pragma once

#include <QDialog>

#include "Zrt57.h"

namespace ovr {

class WWinReg16 : public QDialog {
    Q_OBJECT
public:
    explicit WWinReg16(QWidget* parent = nullptr);
    // The write-dialog protocol.
    QString Wdata = "00000000";
    QString CommentName;
    bool WriteGo = false;
    Integer MyIc = 1;
    void System_End();
    // Shows the dialog modally; returns when Write or Cancel closed it.
    void showModal();
};

// The program's one 16-bit register write dialog, created on first use.
WWinReg16& WWinReg16Form();

}  // namespace ovr
