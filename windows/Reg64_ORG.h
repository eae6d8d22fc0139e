// 64-bit register window of one station.
// Placeholder: binds to its Tag, keeps its open flag and switch colour.
#pragma once

#include "MdiForm.h"

namespace ovr {

class Reg64_ORG : public MdiForm {
    Q_OBJECT
public:
    explicit Reg64_ORG(QWidget* parent = nullptr);
    
    // Setting the Tag binds the window to its station (and kind).
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }
    void Form_Setup();
    void Form_Unload(Integer& Cancel);
    void Reg64_Refresh();

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    QString Tag_;
    int st = 1;
};

}  // namespace ovr
