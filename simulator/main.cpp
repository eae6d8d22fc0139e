// ovrinsim: the network simulator.
#include <QApplication>

#include "BaseBoard.h"
#include "Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ovr::RegisterFontSubstitutions();
    ovr::BaseBoard frame;
    // Returns once the splash has closed and the main timer runs; a fatal
    // exit ends the process from inside.
    frame.Form_Initialize();
    return app.exec();
}
