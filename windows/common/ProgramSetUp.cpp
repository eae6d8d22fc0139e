#include "ProgramSetUp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "Fonts.h"
#include "WindowGlyph.h"

namespace ovr {

void SetUpProcess() {
    constexpr int modes[] = {O_RDONLY, O_WRONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Every lower descriptor is open, so the file gets this number and
        // no other. Not close-on-exec, like any standard descriptor.
        open("/dev/null", modes[fd]);
    }
    // A write that cannot be made (standard error a pipe whose reader has
    // gone, or a file past the file-size limit of `ulimit -f`) fails and is
    // lost, in place of its signal ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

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

namespace {

// Watches the keys that the window system hands to the program's windows
// (each reaches the window before the widget with the focus).
class WindowCloseKeyAnswer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsWindowCloseKey(*static_cast<QKeyEvent*>(event))) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        // With a menu open the key is the menu's: the window manager, kept
        // from the keyboard by the menu, would not have seen it either.
        if (!window || QApplication::activePopupWidget()) return false;
        // A menu that held the keyboard when the key was typed, and has
        // gone since, is the window the key comes to: the window it opened
        // from is the one with the focus.
        while (window->type() == Qt::Popup && window->transientParent()) window = window->transientParent();
        window->close();
        return true;
    }
};

}  // namespace

bool IsWindowCloseKey(const QKeyEvent& key) { return key.keyCombination() == (Qt::ALT | Qt::Key_F4); }

void AnswerWindowCloseKey(QCoreApplication& app) { app.installEventFilter(new WindowCloseKeyAnswer(&app)); }

void SetUpProgram(QCoreApplication& app) {
    RegisterFontSubstitutions();
    // Every window's title-bar icon, set before the first window exists.
    QApplication::setWindowIcon(WindowGlyphIcon());
    InstallToolkitJapanese(app);
    AnswerWindowCloseKey(app);
}

}  // namespace ovr
