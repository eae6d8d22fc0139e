// The built oveditor as a process, started against the board library with
// configurations that end it at start-up: its message, the library calls it
// made (the library's call-log file) and its exit status. Offscreen, the
// message box cannot be answered, so its text goes to standard error only.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "OvbPciBoard.h"

namespace ovb::test {
namespace {

struct ProcessRun {
    const char* name;
    QString config;
    QString expectedMessage;
    QStringList expectedCalls;  // the call log, line by line ("" : no log at all)
    // Where the program is started from: beside the library (default), or a
    // copy alone in a folder, or with a library path set first.
    enum Where { Beside, Alone, PathFirst } where = Beside;
};

TEST(EditorProcessTest, FatalStartUpsEndWithStatusOneAndTheirMessage) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString program = QStringLiteral(OVEDITOR_PATH);
    // A copy of the program with no library beside it.
    const QString lonely = tmp.filePath(QStringLiteral("alone/oveditor"));
    QDir().mkpath(tmp.filePath(QStringLiteral("alone")));
    ASSERT_TRUE(QFile::copy(program, lonely));
    QFile::setPermissions(lonely, QFile::permissions(program));
    // A folder whose libovbpci.so has none of the functions: Qt's core
    // library under that name.
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    QDir().mkpath(tmp.filePath(QStringLiteral("other")));
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(qtCore.dli_fname), tmp.filePath(QStringLiteral("other/libovbpci.so"))));

    std::vector<ProcessRun> runs = {
        {"version", "version=0xFF", VersionErrorText(), {"OvbGetVersion -> 255"}},
        {"no board", "count=0", NoBoardText(), {"OvbGetVersion -> 272", "OvbCountDevice -> 0"}},
        {"none opened",
         "count=2;openfail=0;lasterror=1:4",
         NoneOpenedText(),
         {"OvbGetVersion -> 272", "OvbCountDevice -> 2", "OvbOpenHandle 0 -> -1", "OvbOpenHandle 1 -> 1",
          "OvbGetLastError -> 4", "OvbCloseHandle 1 -> 0"}},
        {"no library", "", QStringLiteral("libovbpci.so: cannot open shared object file"), {""}, ProcessRun::Alone},
        {"library path first", "", QStringLiteral("undefined symbol: OvbGetVersion"), {""}, ProcessRun::PathFirst},
    };
    std::vector<std::unique_ptr<QProcess>> procs;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProcessRun& r = runs[i];
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("OVBPCI_SIM"), r.config);
        env.insert(QStringLiteral("OVBPCI_LOG"), tmp.filePath(QStringLiteral("calls%1.log").arg(i)));
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        if (r.where == ProcessRun::PathFirst) env.insert(QStringLiteral("LD_LIBRARY_PATH"), tmp.filePath(QStringLiteral("other")));
        p->setProcessEnvironment(env);
        p->start(r.where == ProcessRun::Alone ? lonely : program, {});
        procs.push_back(std::move(p));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProcessRun& r = runs[i];
        SCOPED_TRACE(r.name);
        QProcess& p = *procs[i];
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(r.expectedMessage)) << err.toStdString();
        QFile log(tmp.filePath(QStringLiteral("calls%1.log").arg(i)));
        if (r.expectedCalls == QStringList{""}) {
            EXPECT_FALSE(log.exists());
        } else {
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts), r.expectedCalls);
        }
    }
}

}  // namespace
}  // namespace ovb::test
