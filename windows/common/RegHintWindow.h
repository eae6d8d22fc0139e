// The register summary window ("Register Hint") as both programs have it: a
// child window of the frame with a fixed single border and no minimise or
// maximise box, holding the shared pane (tab control SelReg and picture).
// Each program derives its own window for where it keeps the page
// (RegHintHost) and for its close handler (onUserClose).
#pragma once

#include "MdiForm.h"
#include "RegHintPane.h"

namespace ovr {

class RegHintWindow : public MdiForm, public RegHintHost {
    Q_OBJECT
public:
    // The load handler: sizes the window, the tab control and the picture
    // area; shows nothing.
    explicit RegHintWindow(QWidget* parent = nullptr);

    // SelReg's Tab: setting it to another page raises the page handler,
    // which copies it into the program's page and shows its picture.
    void setTab(int t);
    int tab() const;

    RegHintPane* pane() const { return pane_; }

private:
    RegHintPane* pane_;
};

}  // namespace ovr
