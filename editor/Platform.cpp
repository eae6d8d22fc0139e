#include "Platform.h"

#include <QDialog>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "FixedMessageBox.h"

namespace ovb {

std::function<void(const QString&, const QString&)> StdMsgBoxHook;
std::function<void(int)> EndProgramHook;
std::function<void(QDialog&)> ModalHook;

namespace {
bool HasScreen() {
    const QString p = QGuiApplication::platformName();
    return !p.isEmpty() && p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}
}  // namespace

void StdMsgBox_OK(const QString& title, const QString& text) {
    if (StdMsgBoxHook) {
        StdMsgBoxHook(title, text);
        return;
    }
    const QString caption = title.trimmed();
    if (caption.isEmpty() || caption == QLatin1String(ProgramName))
        std::fprintf(stderr, "%s: %s\n", ProgramName, text.toUtf8().constData());
    else
        std::fprintf(stderr, "%s: %s: %s\n", ProgramName, caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    if (!HasScreen()) return;
    ovr::FixedMessageBox::Ask(nullptr, QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}

void EndProgram(int status) {
    if (EndProgramHook) {
        EndProgramHook(status);
        throw ProgramEnded{status};
    }
    std::fflush(nullptr);
    std::_Exit(status);
}

void ShowModal(QDialog& dialog) {
    if (ModalHook) {
        dialog.show();
        ModalHook(dialog);
        return;
    }
    dialog.exec();
}

}  // namespace ovb
