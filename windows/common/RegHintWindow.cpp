#include "RegHintWindow.h"

namespace ovr {

RegHintWindow::RegHintWindow(QWidget* parent) : MdiForm(parent) {
    setCaption(QStringLiteral(" Register Hint"));
    // A fixed single border without minimise or maximise box.
    setFixedBorder(true);
    pane_ = new RegHintPane(*this, this);
    pane_->move(0, 0);
    setFocusProxy(pane_->SelReg());
    // The tab control fills the client area of the 570 x 570 window.
    setClientSize(pane_->width(), pane_->height());
}

void RegHintWindow::setTab(int t) { pane_->SelReg()->setTab(t); }

int RegHintWindow::tab() const { return pane_->SelReg()->Tab(); }

}  // namespace ovr
