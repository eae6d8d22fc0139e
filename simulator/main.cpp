// ovrinsim: the network simulator.
#include <QApplication>
#include <QMainWindow>

#include <cstdio>

#include "Network.h"
#include "settings/SettingsFile.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    static ovr::DefSetBufT settings;
    try {
        ovr::DefSet_Setting_from_File(ovr::SettingsFilePath(), settings);
    } catch (const ovr::SettingsFileError& e) {
        std::fprintf(stderr, "ovrinsim: %s\n", e.what());
        return 1;
    }
    static ovr::Network net(settings);
    net.LSI_Power_On_Preset();
    net.LSI_System_Reset();
    QMainWindow w;
    w.setWindowTitle(QString::fromUtf8("\u3000Zeriz-\uFF36S"));
    w.showMaximized();
    return app.exec();
}
