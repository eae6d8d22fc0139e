// The settings dialog (DefSet) and its overlap warning (AreaNgMsg).
// Placeholder until the dialog exists.
#pragma once

#include <QDialog>
#include <QPointer>

namespace ovr {

class DefSet : public QDialog {
    Q_OBJECT
public:
    explicit DefSet(QWidget* parent = nullptr);
    // Every control from the settings record.
    void DefSet_BufToDisp();
    // Applies the maker defaults to the record and restarts the simulation.
    void DefSet_ToMakerDef();
    void System_End();
};

// The program's one settings dialog, created on first use.
DefSet& DefSetForm();

void AreaNgMsg_System_End();

}  // namespace ovr
