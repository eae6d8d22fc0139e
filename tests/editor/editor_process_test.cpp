// The built oveditor as a process, started against the board library with
// configurations that end it at start-up: its message, the library calls it
// made (the library's call-log file) and its exit status. Offscreen, the
// message box cannot be answered, so its text goes to standard error only.
// The board library is the project's, found beside the program, unless a
// run puts another first on the library path.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "LibrarySearch.h"
#include "OvbPciBoard.h"

namespace ovb::test {
namespace {

struct ProcessRun {
    const char* name;
    QString config;
    QStringList expectedErr;    // parts of standard error
    QStringList expectedCalls;  // the call log, line by line ("" : no log at all)
    // A folder of the temporary one that LD_LIBRARY_PATH names; or, with
    // alone, a copy of the program alone in a folder.
    QString libraryPath = {};
    bool alone = false;
    bool logIsFifo = false;
};

TEST(EditorProcessTest, FatalStartUpsEndWithStatusOneAndTheirMessage) {
    // The runs without a library path take the simulated library only when
    // the system has none of its own.
    const LibrarySearch system = LoaderLibrarySearch();
    bool installed = !CachedLibraries(system.cacheFile, "libovbpci.so").empty();
    for (const std::string& folder : system.systemFolders) installed = installed || QFileInfo::exists(QString::fromStdString(folder + "/libovbpci.so"));
    if (installed) GTEST_SKIP() << "a libovbpci.so is installed on this system";

    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString program = QStringLiteral(OVEDITOR_PATH);
    const QString simulated = QFileInfo(program).absolutePath() + QStringLiteral("/libovbpci.so");
    // A copy of the program with no library beside it.
    const QString lonely = tmp.filePath(QStringLiteral("alone/oveditor"));
    QDir().mkpath(tmp.filePath(QStringLiteral("alone")));
    ASSERT_TRUE(QFile::copy(program, lonely));
    QFile::setPermissions(lonely, QFile::permissions(program));
    // Folders with a libovbpci.so each: Qt's core library under that name
    // (none of the functions), a text file, a library whose driver library
    // is nowhere, and the project's library.
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    const auto put = [&](const QString& folder, const QString& target) {
        QDir().mkpath(tmp.filePath(folder));
        const QString at = tmp.filePath(folder + QStringLiteral("/libovbpci.so"));
        if (target.isEmpty()) {
            QFile text(at);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a library\n");
        } else {
            ASSERT_TRUE(QFile::link(target, at));
        }
    };
    put(QStringLiteral("other"), QString::fromLocal8Bit(qtCore.dli_fname));
    put(QStringLiteral("text"), {});
    put(QStringLiteral("driverless"), QStringLiteral(OVBTEST_NEEDS_DRIVER));
    put(QStringLiteral("real"), simulated);
    // A call log no one reads.
    const QString fifo = tmp.filePath(QStringLiteral("calls.fifo"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

    std::vector<ProcessRun> runs = {
        {"version", "version=0xFF", {VersionErrorText()}, {"OvbGetVersion -> 255"}},
        {"no board", "count=0", {NoBoardText()}, {"OvbGetVersion -> 272", "OvbCountDevice -> 0"}},
        {"none opened",
         "count=2;openfail=0;lasterror=1:4",
         {NoneOpenedText()},
         {"OvbGetVersion -> 272", "OvbCountDevice -> 2", "OvbOpenHandle 0 -> -1", "OvbOpenHandle 1 -> 1",
          "OvbGetLastError -> 4", "OvbCloseHandle 1 -> 0"}},
        // No loadable library: the loader's report, never the simulated
        // boards (which would end on no board, with a call log).
        {"no library", "count=0", {QStringLiteral("libovbpci.so: cannot open shared object file")}, {""}, {}, true},
        {"library path first", "count=0", {QStringLiteral("undefined symbol: OvbGetVersion")}, {""}, QStringLiteral("other")},
        {"not a shared object on the library path", "count=0", {tmp.filePath(QStringLiteral("text/libovbpci.so: "))}, {""},
         QStringLiteral("text")},
        {"driver library missing",
         "count=0",
         {QStringLiteral("libovbtest_driver.so: cannot open shared object file")},
         {""},
         QStringLiteral("driverless")},
        {"the real library on the library path", "count=0", {NoBoardText()},
         {"OvbGetVersion -> 272", "OvbCountDevice -> 0"}, QStringLiteral("real")},
        // The log refused at once; the library goes on without it.
        {"log is a FIFO", "count=0",
         {QStringLiteral("ovbpci: OVBPCI_LOG: %1: not a regular file (no call log)\n").arg(fifo), NoBoardText()}, {},
         {}, false, true},
    };
    std::vector<std::unique_ptr<QProcess>> procs;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ProcessRun& r = runs[i];
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("OVBPCI_SIM"), r.config);
        env.insert(QStringLiteral("OVBPCI_LOG"), r.logIsFifo ? fifo : tmp.filePath(QStringLiteral("calls%1.log").arg(i)));
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        if (!r.libraryPath.isEmpty()) env.insert(QStringLiteral("LD_LIBRARY_PATH"), tmp.filePath(r.libraryPath));
        p->setProcessEnvironment(env);
        p->start(r.alone ? lonely : program, {});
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
        for (const QString& part : r.expectedErr) EXPECT_TRUE(err.contains(part)) << err.toStdString();
        // Only a run without any other library says it took the simulated one.
        const QString took = QStringLiteral("; using the simulated boards of %1\n").arg(simulated);
        EXPECT_EQ(err.contains(took), r.libraryPath.isEmpty() && !r.alone) << err.toStdString();
        if (r.logIsFifo) continue;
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
