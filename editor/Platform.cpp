#include "Platform.h"

#include <QDialog>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

// The message with its line on standard error as the given bytes.
void Tell(const QString& title, const QString& text, std::string_view bytes) {
    if (StdMsgBoxHook) {
        StdMsgBoxHook(title, text);
        return;
    }
    const QString caption = title.trimmed();
    std::string line = ProgramName;
    line += ": ";
    if (!caption.isEmpty() && caption != QLatin1String(ProgramName)) {
        line += caption.toStdString();
        line += ": ";
    }
    line += bytes;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (!HasScreen()) return;
    ovr::FixedMessageBox::Ask(nullptr, QMessageBox::NoIcon, title, text, QMessageBox::Ok);
}
}  // namespace

void StdMsgBox_OK(const QString& title, const QString& text) { Tell(title, text, text.toStdString()); }

void StdMsgBox_OK_Bytes(const QString& title, const std::string& text) {
    Tell(title, QString::fromLocal8Bit(text), text);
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
