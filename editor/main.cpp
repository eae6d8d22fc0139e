// oveditor: the board editor.
#include <QApplication>

#include "Fonts.h"
#include "OvbBase.h"
#include "WindowGlyph.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ovr::RegisterFontSubstitutions();
    // Every window's title-bar icon, set before the first window exists.
    QApplication::setWindowIcon(ovr::WindowGlyphIcon());
    ovb::OvbBase frame;
    // The start-up, up to the running poll; its fatal cases end the process
    // from inside, before the frame is shown.
    frame.Form_Load();
    frame.showMaximized();
    return app.exec();
}
