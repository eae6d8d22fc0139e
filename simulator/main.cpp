// ovrinsim: the network simulator.
#include <QApplication>

#include "BaseBoard.h"
#include "ProgramSetUp.h"

int main(int argc, char** argv) {
    ovr::SetUpProcess();
    // The windows redraw a few small areas fifty times a second. On an X
    // display such areas are cheaper to send over the connection than to
    // hand over in shared memory, where every redraw would first wait for the
    // display server to answer that it has finished reading the last one.
    // (A setting made by the user stays.)
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    ovr::SetUpProgram(app);
    ovr::BaseBoard frame;
    // Returns once the splash has closed and the main timer runs; a fatal
    // exit ends the process from inside.
    frame.Form_Initialize();
    return app.exec();
}
