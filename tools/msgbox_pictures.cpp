// Writes the programs' own message boxes as PNG files, to look at them and
// to compare them between two builds: msgbox_pictures [folder] (default:
// the current one). Each box is built as the program builds it, on no
// window (so centred on the screen), and grabbed whole, title bar and all;
// one line per box gives its file, its place and its size.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <cstdio>

#include "FixedMessageBox.h"
#include "ProgramBoxes.h"
#include "ProgramSetUp.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ovr::SetUpProgram(app);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    int status = 0;
    for (const ovr::ProgramBox& b : ovr::ProgramBoxes()) {
        ovr::FixedMessageBox box(b.icon, b.caption, b.text, b.buttons);
        const QImage img = box.grab().toImage();
        const QString name = dir.filePath(QString::fromLatin1(b.name) + QStringLiteral(".png"));
        if (!img.save(name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            status = 1;
            continue;
        }
        std::printf("%s  at %d,%d  %dx%d\n", qPrintable(name), box.x(), box.y(), img.width(), img.height());
    }
    return status;
}
