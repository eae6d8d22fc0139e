#include "ProgramSetUp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

#include "Fonts.h"
#include "WindowGlyph.h"

namespace ovr {

bool InstallToolkitJapanese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        std::fprintf(stderr, "%s: no qtbase_ja in %s; the toolkit's own texts stay in English\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void SetUpProgram(QCoreApplication& app) {
    RegisterFontSubstitutions();
    // Every window's title-bar icon, set before the first window exists.
    QApplication::setWindowIcon(WindowGlyphIcon());
    InstallToolkitJapanese(app);
}

}  // namespace ovr
