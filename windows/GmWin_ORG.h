// GM window of one station's CPU window (primary or secondary).
// Placeholder: binds to its Tag, keeps its open flag and switch colour.
#pragma once

#include "MdiForm.h"

namespace ovr {

class GmWin_ORG : public MdiForm {
    Q_OBJECT
public:
    explicit GmWin_ORG(QWidget* parent = nullptr);
    Integer GMPA = 512;
    // Setting the Tag binds the window to its station (and kind).
    void setTag(const QString& tag);
    QString Tag() const { return Tag_; }
    void Form_Setup();
    void Form_Unload(Integer& Cancel);
    void GM_Refresh();
    void DATA_Renew();
    void Color_set();

protected:
    void onUserClose(Integer& Cancel) override { Form_Unload(Cancel); }

private:
    QString Tag_;
    int st = 1, ps = 0;
};

}  // namespace ovr
