// oveditor: the board editor.
#include <QApplication>

#include "OvbBase.h"
#include "ProgramSetUp.h"

int main(int argc, char** argv) {
    ovr::SetUpProcess();
    QApplication app(argc, argv);
    ovr::SetUpProgram(app);
    ovb::OvbBase frame;
    // The start-up, up to the running poll; its fatal cases end the process
    // from inside, before the frame is shown.
    frame.Form_Load();
    frame.showMaximized();
    return app.exec();
}
