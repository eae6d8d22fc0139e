#include "DropDownList.h"

#include <QComboBox>
#include <QProxyStyle>

namespace ovr {

namespace {

// The application's style, except that a list's popup drops down below it.
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void MakeDropDownList(QComboBox* list) {
    // One style for every list, kept for the program's life (a widget does
    // not own the style it is given).
    static DropDownStyle* const style = new DropDownStyle;
    list->setStyle(style);
    list->setMaxVisibleItems(8);
}

}  // namespace ovr
