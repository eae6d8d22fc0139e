// Writes the register summary's 18 pictures as PNG files, to look at them
// outside the program: reghint_pictures [folder] (default: the current one).
// Each file is named after its page, page00.png to page17.png; a page whose
// texts do not all fit their places is reported.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "Fonts.h"
#include "RegHintPages.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ovr::RegisterFontSubstitutions();
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    int status = 0;
    for (int page = 0; page < ovr::RegHintPageCount; ++page) {
        int overflow = 0, bottom = 0;
        const QImage img = ovr::RegHintDrawPage(page, &overflow, &bottom);
        const QString name = dir.filePath(QStringLiteral("page%1.png").arg(page, 2, 10, QLatin1Char('0')));
        if (!img.save(name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            status = 1;
            continue;
        }
        std::printf("%s  %-22s %dx%d  text ends at y %d%s\n", qPrintable(name),
                    qPrintable(ovr::RegHintCaption(page)), img.width(), img.height(), bottom,
                    overflow ? "  (texts that do not fit)" : "");
    }
    return status;
}
