// Entry point of the GUI tests: one QApplication for the whole run.
#include <QApplication>

#include <gtest/gtest.h>

#include "ProgramSetUp.h"

int main(int argc, char** argv) {
    // Window tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The toolkit's own texts in Japanese, as the programs show them, and
    // the window manager's close key answered where it comes to a window,
    // as the programs answer it.
    ovr::InstallToolkitJapanese(app);
    ovr::AnswerWindowCloseKey(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
