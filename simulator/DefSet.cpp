#include "DefSet.h"

#include "SimGlobals.h"
#include "settings/SettingsFile.h"

namespace ovr {

DefSet::DefSet(QWidget* parent) : QDialog(parent) {}

void DefSet::DefSet_BufToDisp() {}

void DefSet::DefSet_ToMakerDef() {
    DefSet_ApplyMakerDefaults(Sim().DefSetBuf);
    BaseBoard_System_ReStart();
}

void DefSet::System_End() { hide(); }

DefSet& DefSetForm() {
    static QPointer<DefSet> form;
    if (!form) form = new DefSet;
    return *form;
}

void AreaNgMsg_System_End() {}

}  // namespace ovr
