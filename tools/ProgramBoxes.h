// The programs' own message boxes, each with the text, caption, icon and
// buttons the program gives it: for looking at them (msgbox_pictures) and
// for the tests that hold them to how they stand.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include "BaseBoard.h"
#include "DefSet.h"
#include "OvbPciBoard.h"
#include "settings/FileAccess.h"

namespace ovr {

struct ProgramBox {
    const char* name;
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
};

inline QList<ProgramBox> ProgramBoxes() {
    const QString simTitle = QString::fromUtf8("　Zeriz-ＶS");
    const QString editorName = QStringLiteral("oveditor");
    return {
        {"sim_close", QMessageBox::Question, simTitle, CloseQuestionText(), QMessageBox::Yes | QMessageBox::No},
        {"sim_ferror", QMessageBox::NoIcon, QString(), BoxText(FerrorText()), QMessageBox::Ok},
        {"sim_prgerror_57", QMessageBox::NoIcon, QString(), BoxText(PrgErrorText(57)), QMessageBox::Ok},
        {"sim_prgerror_-1", QMessageBox::NoIcon, QString(), BoxText(PrgErrorText(-1)), QMessageBox::Ok},
        {"sim_save_error", QMessageBox::Warning, QString::fromUtf8("設定の保存"),
         DefSet::SaveErrorText(FileAccessError("/home/user/run/OvrinVDef.txt", "Permission denied")),
         QMessageBox::Ok},
        {"editor_version", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::VersionErrorText(), QMessageBox::Ok},
        {"editor_no_board", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::NoBoardText(), QMessageBox::Ok},
        {"editor_too_many", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::TooManyBoardsText(), QMessageBox::Ok},
        {"editor_none_opened", QMessageBox::NoIcon, ovb::CautionCaption(), ovb::NoneOpenedText(), QMessageBox::Ok},
        {"editor_type_mismatch", QMessageBox::NoIcon, editorName, ovb::TypeMismatchText(QStringLiteral("12G4")),
         QMessageBox::Ok},
        {"editor_loader_missing", QMessageBox::NoIcon, editorName,
         QStringLiteral("/usr/local/lib/libovbpci.so: cannot open shared object file: No such file or directory"),
         QMessageBox::Ok},
        {"editor_loader_symbol", QMessageBox::NoIcon, editorName,
         QStringLiteral("/opt/ovb/lib/libovbpci.so: undefined symbol: OvbReadByte"), QMessageBox::Ok},
    };
}

}  // namespace ovr
