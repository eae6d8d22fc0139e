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

#include "BaseBoard.h"
#include "DefSet.h"
#include "settings/FileAccess.h"
#include "FixedMessageBox.h"
#include "OvbPciBoard.h"
#include "ProgramSetUp.h"

namespace {

struct Box {
    const char* name;
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ovr::SetUpProgram(app);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QString simTitle = QString::fromUtf8("　Zeriz-ＶS");
    const QString editorName = QStringLiteral("oveditor");
    const Box boxes[] = {
        {"sim_close", QMessageBox::Question, simTitle, ovr::CloseQuestionText(), QMessageBox::Yes | QMessageBox::No},
        {"sim_ferror", QMessageBox::NoIcon, QString(), ovr::BoxText(ovr::FerrorText()), QMessageBox::Ok},
        {"sim_prgerror_57", QMessageBox::NoIcon, QString(), ovr::BoxText(ovr::PrgErrorText(57)), QMessageBox::Ok},
        {"sim_prgerror_-1", QMessageBox::NoIcon, QString(), ovr::BoxText(ovr::PrgErrorText(-1)), QMessageBox::Ok},
        {"sim_save_error", QMessageBox::Warning, QString::fromUtf8("設定の保存"),
         ovr::DefSet::SaveErrorText(ovr::FileAccessError("/home/user/run/OvrinVDef.txt", "Permission denied")),
         QMessageBox::Ok},
        {"editor_version", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::VersionErrorText(), QMessageBox::Ok},
        {"editor_no_board", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::NoBoardText(), QMessageBox::Ok},
        {"editor_too_many", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::TooManyBoardsText(), QMessageBox::Ok},
        {"editor_none_opened", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::NoneOpenedText(), QMessageBox::Ok},
        {"editor_type_mismatch", QMessageBox::NoIcon, editorName,
         ovb::TypeMismatchText(QStringLiteral("12G4")), QMessageBox::Ok},
        {"editor_loader_missing", QMessageBox::NoIcon, editorName,
         QStringLiteral("/usr/local/lib/libovbpci.so: cannot open shared object file: No such file or directory"),
         QMessageBox::Ok},
        {"editor_loader_symbol", QMessageBox::NoIcon, editorName,
         QStringLiteral("/opt/ovb/lib/libovbpci.so: undefined symbol: OvbReadByte"), QMessageBox::Ok},
    };
    int status = 0;
    for (const Box& b : boxes) {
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
