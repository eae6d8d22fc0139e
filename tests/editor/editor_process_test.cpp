// The built oveditor as a process, started against the board library with
// configurations that end it at start-up: its lines on standard error, the
// library calls it made (the library's call-log file) and its exit status.
// Offscreen, the message box cannot be answered, so its text goes to
// standard error only.
//
// The library is whatever the system's loader finds by name. A run has no
// LD_LIBRARY_PATH, or one naming folders of its own that hold the project's
// library (a link to the one the build puts beside the program), files that
// are none (a FIFO among them), or nothing. Only a run whose loader finds no file of that name
// anywhere takes the simulated library beside the program, and says so.
//
// A path may hold the byte 0xFF, which no UTF-8 text does and so no QString
// can carry. Here such a path is written with the four characters \xFF in
// its place, turned into the byte for the system (Bytes), and standard error
// is read the same way (Shown), so that a line that has the byte as it
// stands is told from one that has U+FFFD in its place.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/auxv.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "OvbPciBoard.h"

namespace ovb::test {
namespace {

using ovr::test::ChildSetUpFailed;
using ovr::test::ChildSetUpFailureIn;
using ovr::test::Ended;
using ovr::test::HowItEnded;
using ovr::test::Started;

// A path as the system takes it: the text \xFF as the byte 0xFF.
QByteArray Bytes(const QString& path) { return path.toUtf8().replace("\\xFF", "\xFF"); }
std::filesystem::path Fs(const QString& path) { return Bytes(path).toStdString(); }
// Bytes read from the program as text, the byte 0xFF as \xFF.
QString Shown(QByteArray bytes) { return QString::fromUtf8(bytes.replace('\xFF', "\\xFF")); }

// A line of standard error as a pattern: the parts in this order, the first
// at the line's start and the last at its end, with anything between them
// (the loader's own wording). One part: exactly that line.
QString Line(const QStringList& parts) {
    QStringList escaped;
    for (const QString& p : parts) escaped << QRegularExpression::escape(p);
    return QStringLiteral("^") + escaped.join(QStringLiteral(".*")) + QStringLiteral("$");
}

QString Caution(const QString& text) { return Line({QStringLiteral("oveditor: ご注意: ") + text}); }

const QStringList NoBoardCalls = {"OvbGetVersion -> 272", "OvbCountDevice -> 0"};
const QStringList NoLog = {""};

struct ProcessRun {
    std::string name;
    QString config;
    QString libraryPath;      // LD_LIBRARY_PATH; empty: unset
    QStringList lines;        // the program's and the library's lines on standard error, as Line patterns
    QStringList calls;        // the call log, line by line (NoLog: no log at all)
    QString program = {};     // another copy of the program
    QString workingDir = {};  // the folder it starts in
    QString log = {};         // OVBPCI_LOG in place of a fresh file
    std::function<void()> inChild = {};  // run in the child before the program (system calls only)
};

class EditorProcessTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    const QString program = QStringLiteral(OVEDITOR_PATH);
    const QString simulated = QFileInfo(program).absolutePath() + QStringLiteral("/libovbpci.so");

    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    // QTemporaryDir takes the paths it removes as QStrings, and cannot reach
    // what lies in a folder whose name is not UTF-8.
    void TearDown() override {
        if (geteuid() != 0) chmod(Bytes(At(QStringLiteral("locked"))).constData(), 0700);
        std::error_code ec;
        std::filesystem::remove_all(Fs(tmp.path()), ec);
    }

    QString At(const QString& relative) const { return tmp.filePath(relative); }

    // The editor started (no boards, no call log) with a FIFO named
    // libovbpci.so in the only folder of the library path, where the loader
    // waits on it; fifo gets the FIFO's path.
    ::testing::AssertionResult StartOverAFifo(QProcess& p, QString& fifo, const std::function<void()>& inChild = {}) {
        fifo = Folder(QStringLiteral("fifo")) + QStringLiteral("/libovbpci.so");
        if (mkfifo(Bytes(fifo).constData(), 0600) != 0)
            return ::testing::AssertionFailure() << "mkfifo: " << std::strerror(errno);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("OVBPCI_SIM"), QStringLiteral("count=0"));
        env.remove(QStringLiteral("OVBPCI_LOG"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), At(QStringLiteral("fifo")));
        p.setProcessEnvironment(env);
        if (inChild) p.setChildProcessModifier(inChild);
        p.start(program, {});
        return Started(p);
    }

    // Gives the loader, reading the FIFO open at fd, something that is no
    // library; true when the editor then ends (else it is ended).
    static ::testing::AssertionResult FeedNoLibraryAndWait(int fd, QProcess& p) {
        EXPECT_EQ(write(fd, "not a library\n", 14), 14);
        close(fd);
        ::testing::AssertionResult ended = Ended(p, 30000);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        return ended;
    }
    // A folder of the temporary one, made with its parents.
    QString Folder(const QString& relative) const {
        std::error_code ec;
        std::filesystem::create_directories(Fs(At(relative)), ec);
        EXPECT_FALSE(ec) << At(relative).toStdString() << ": " << ec.message();
        return At(relative);
    }
    // folder/libovbpci.so as a link to target; with no target, a text file.
    QString Put(const QString& folder, const QString& target = {}) const {
        const QString at = Folder(folder) + QStringLiteral("/libovbpci.so");
        std::error_code ec;
        if (target.isEmpty()) {
            std::ofstream(Fs(at)) << "not a library\n";
            EXPECT_TRUE(std::filesystem::is_regular_file(Fs(at), ec)) << at.toStdString();
        } else {
            std::filesystem::create_symlink(Fs(target), Fs(at), ec);
            EXPECT_FALSE(ec) << at.toStdString() << ": " << ec.message();
        }
        return at;
    }
    // A copy of the program in a folder of the temporary one, with a copy of
    // the simulated library beside it or none; the copy's path.
    QString ProgramCopy(const QString& folder, bool withLibrary) const {
        const QString copy = Folder(folder) + QStringLiteral("/oveditor");
        CopyFile(program, copy);
        if (withLibrary) CopyFile(simulated, At(folder) + QStringLiteral("/libovbpci.so"));
        return copy;
    }
    // The line that says the simulated library was taken, after the loader's
    // report on the name: the one beside the built program, or another.
    QString TookSimulated() const { return TookSimulated(simulated); }
    static QString TookSimulated(const QString& beside) {
        return Line(
            {QStringLiteral("oveditor: libovbpci.so: "), QStringLiteral("; using the simulated boards of ") + beside});
    }

    // Whether the system's loader finds a libovbpci.so of its own (one
    // installed) for a program without a library path or run path.
    static bool SystemHasTheLibrary() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(OVBTEST_DLOPEN), {QStringLiteral("libovbpci.so")});
        EXPECT_TRUE(Ended(p, 30000));
        return !p.readAllStandardOutput().startsWith("libovbpci.so: ");
    }

    // The fatal line for a library in the given current folder that the
    // loader reached through an empty folder of the library path.
    static QString InTheCurrentFolder(const QString& folder) {
        return Line({QStringLiteral("oveditor: ") + folder + QStringLiteral("/libovbpci.so (the file in the current folder"),
                     QStringLiteral("): libovbpci.so: "), QString()});
    }

    // The program's and the library's lines of standard error (Qt's own
    // messages left out).
    static QStringList OwnLines(const QByteArray& err) {
        QStringList own;
        for (const QString& l : Shown(err).split('\n'))
            if (l.startsWith(QStringLiteral("oveditor:")) || l.startsWith(QStringLiteral("ovbpci:"))) own << l;
        return own;
    }

    // Starts every run at once, then checks each.
    void RunAll(const std::vector<ProcessRun>& runs) {
        // QProcessEnvironment takes a value as a QString, but passes on the
        // test's own variables as their bytes: each run's library path is
        // set in the test's environment while its environment is taken, and
        // the test's own put back after. (The test's loader read its own at
        // the start and never reads it again.)
        const std::optional<QByteArray> ownPath =
            qEnvironmentVariableIsSet("LD_LIBRARY_PATH") ? std::optional(qgetenv("LD_LIBRARY_PATH")) : std::nullopt;
        std::vector<std::unique_ptr<QProcess>> procs;
        for (size_t i = 0; i < runs.size(); ++i) {
            const ProcessRun& r = runs[i];
            auto p = std::make_unique<QProcess>();
            if (r.libraryPath.isEmpty())
                qunsetenv("LD_LIBRARY_PATH");
            else
                qputenv("LD_LIBRARY_PATH", Bytes(r.libraryPath));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("OVBPCI_SIM"), r.config);
            env.insert(QStringLiteral("OVBPCI_LOG"), r.log.isEmpty() ? LogOf(i) : r.log);
            p->setProcessEnvironment(env);
            // The working folder is entered in the child, by its bytes.
            std::function<void()> inChild = r.inChild;
            if (!r.workingDir.isEmpty()) {
                inChild = [folder = Bytes(r.workingDir), then = r.inChild] {
                    if (chdir(folder.constData()) != 0) ChildSetUpFailed("chdir");
                    if (then) then();
                };
            }
            if (inChild) p->setChildProcessModifier(inChild);
            p->start(r.program.isEmpty() ? program : r.program, {});
            procs.push_back(std::move(p));
        }
        if (ownPath)
            qputenv("LD_LIBRARY_PATH", *ownPath);
        else
            qunsetenv("LD_LIBRARY_PATH");
        for (size_t i = 0; i < runs.size(); ++i) {
            const ProcessRun& r = runs[i];
            SCOPED_TRACE(r.name);
            QProcess& p = *procs[i];
            if (::testing::AssertionResult ended = Ended(p, 30000); !ended) {
                ADD_FAILURE() << ended.message();
                p.kill();
                p.waitForFinished();
                continue;
            }
            const QByteArray err = p.readAllStandardError();
            if (const std::string failed = ChildSetUpFailureIn(err); !failed.empty()) {
                ADD_FAILURE() << "did not start: " << failed;
                continue;
            }
            EXPECT_EQ(HowItEnded(p), "exit status 1");
            const QStringList own = OwnLines(err);
            const std::string all = own.join('\n').toStdString();
            EXPECT_EQ(own.size(), r.lines.size()) << all;
            for (qsizetype k = 0; k < std::min(own.size(), r.lines.size()); ++k)
                EXPECT_TRUE(QRegularExpression(r.lines[k]).match(own[k]).hasMatch())
                    << "line " << k << " is not " << r.lines[k].toStdString() << ":\n"
                    << all;
            if (!r.log.isEmpty()) continue;
            QFile log(LogOf(i));
            if (r.calls == NoLog) {
                EXPECT_FALSE(log.exists());
            } else if (!log.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << "no call log";
            } else {
                EXPECT_EQ(QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts), r.calls);
            }
        }
    }

private:
    QString LogOf(size_t run) const { return At(QStringLiteral("calls%1.log").arg(run)); }
    // A file copied with its permissions.
    static void CopyFile(const QString& from, const QString& to) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::copy_file(Fs(from), Fs(to), fs::copy_options::skip_existing, ec);
        if (!ec) fs::permissions(Fs(to), fs::status(Fs(from)).permissions(), ec);
        EXPECT_FALSE(ec) << to.toStdString() << ": " << ec.message();
    }
};

// The start-up's own fatal cases over the simulated library, and the
// library path's files that the loader finds and cannot load: every one
// ends the program with status 1 and one message naming the program once;
// the simulated library never takes the place of a library found.
TEST_F(EditorProcessTest, FatalStartUpsEndWithStatusOneAndTheirMessage) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    // Qt's core library under that name (none of the functions), a text
    // file, and a library whose driver library is nowhere.
    Put(QStringLiteral("other"), QString::fromLocal8Bit(qtCore.dli_fname));
    const QString text = Put(QStringLiteral("text"));
    Put(QStringLiteral("driverless"), QStringLiteral(OVBTEST_NEEDS_DRIVER));
    // A FIFO that nobody writes as the call log.
    const QString fifoLog = At(QStringLiteral("calls.fifo"));
    ASSERT_EQ(mkfifo(fifoLog.toLocal8Bit().constData(), 0600), 0);

    RunAll({
        {"version", "version=0xFF", {}, {TookSimulated(), Caution(VersionErrorText())}, {"OvbGetVersion -> 255"}},
        {"no board", "count=0", {}, {TookSimulated(), Caution(NoBoardText())}, NoBoardCalls},
        {"none opened",
         "count=2;openfail=0;lasterror=1:4",
         {},
         {TookSimulated(), Caution(NoneOpenedText())},
         {"OvbGetVersion -> 272", "OvbCountDevice -> 2", "OvbOpenHandle 0 -> -1", "OvbOpenHandle 1 -> 1",
          "OvbGetLastError -> 4", "OvbCloseHandle 1 -> 0"}},
        // The log refused at once; the library goes on without it.
        {"log is a FIFO",
         "count=0",
         {},
         {TookSimulated(),
          Line({QStringLiteral("ovbpci: OVBPCI_LOG: %1: not a regular file (no call log)").arg(fifoLog)}),
          Caution(NoBoardText())},
         {},
         {},
         {},
         fifoLog},
        // No library anywhere, not even beside the program: both reports.
        {"no library",
         "count=0",
         {},
         {Line({QStringLiteral("oveditor: libovbpci.so: "),
                QStringLiteral("; ") + At(QStringLiteral("alone/libovbpci.so: ")), QString()})},
         NoLog,
         ProgramCopy(QStringLiteral("alone"), false)},
        {"no functions",
         "count=0",
         At(QStringLiteral("other")),
         {Line({QStringLiteral("oveditor: /"), QStringLiteral(": undefined symbol: OvbGetVersion")})},
         NoLog},
        {"not a shared library",
         "count=0",
         At(QStringLiteral("text")),
         {Line({QStringLiteral("oveditor: ") + text + ": ", QString()})},
         NoLog},
        {"driver library missing",
         "count=0",
         At(QStringLiteral("driverless")),
         {Line({QStringLiteral("oveditor: libovbtest_driver.so: "), QString()})},
         NoLog},
    });
}

// The loader's search: the library path's folders as the loader splits and
// searches them, the processor-variant subfolders of each, and folders it
// cannot search. The project's library where the loader finds it is taken
// without a word; where it finds none, the simulated library with its line.
TEST_F(EditorProcessTest, TheLibraryIsWhereTheLoaderFindsIt) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    const QString valid = Folder(QStringLiteral("valid"));
    Put(QStringLiteral("valid"), simulated);
    Put(QStringLiteral("cwd"), simulated);
    Put(QStringLiteral("text"));
    // Not a folder; and a folder's name longer than any path.
    QFile notFolder(At(QStringLiteral("plain")));
    ASSERT_TRUE(notFolder.open(QIODevice::WriteOnly));
    notFolder.close();
    const QString tooLong = At(QString(PATH_MAX, 'd'));
    // A file for another word size, which the loader passes over: an ELF
    // header for 32-bit x86, as long as the loader reads.
    QFile other(Folder(QStringLiteral("otherword")) + QStringLiteral("/libovbpci.so"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    QByteArray header(1024, '\0');
    std::memcpy(header.data(), "\177ELF\1\1\1", 7);
    header[16] = 3;  // a shared object
    header[18] = 3;  // for the 80386
    other.write(header);
    other.close();

    const QString fifoFolder = Folder(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo((fifoFolder + QStringLiteral("/libovbpci.so")).toLocal8Bit().constData(), 0600), 0);

    const QStringList found = {Caution(NoBoardText())};
    const QStringList none = {TookSimulated(), Caution(NoBoardText())};
    std::vector<ProcessRun> runs = {
        {"the project's library on the library path", "count=0", valid, found, NoBoardCalls},
        {"the library path in its order", "count=0", At(QStringLiteral("plain")) + ':' + tooLong + ';' + valid, found,
         NoBoardCalls},
        // An empty folder is the current one, where the loader takes the
        // bare name as the file's path, and its report names it so.
        {"an empty folder is the current one",
         "count=0",
         QStringLiteral(":.:/V"),
         found,
         NoBoardCalls,
         {},
         At(QStringLiteral("cwd"))},
        // The file there is never passed over, and the report names it.
        {"a file in the current folder that is none",
         "count=0",
         QStringLiteral(":.:/V"),
         {InTheCurrentFolder(At(QStringLiteral("text")))},
         NoLog,
         {},
         At(QStringLiteral("text"))},
        {"a file for another word size in the current folder",
         "count=0",
         QStringLiteral("/V:"),
         {InTheCurrentFolder(At(QStringLiteral("otherword")))},
         NoLog,
         {},
         At(QStringLiteral("otherword"))},
        // The same file through "." is passed over like any other.
        {"a file for another word size through \".\"",
         "count=0",
         QStringLiteral("."),
         none,
         NoBoardCalls,
         {},
         At(QStringLiteral("otherword"))},
        // The loader never opens what lies behind the library it takes.
        {"a FIFO behind the library", "count=0", valid + ':' + fifoFolder, found, NoBoardCalls},
        {"not a folder", "count=0", At(QStringLiteral("plain")), none, NoBoardCalls},
        {"a name longer than a path", "count=0", tooLong, none, NoBoardCalls},
        {"a file for another word size", "count=0", At(QStringLiteral("otherword")), none, NoBoardCalls},
        {"nothing on the library path", "count=0", Folder(QStringLiteral("empty")), none, NoBoardCalls},
    };
    // A folder the user may not search hides what it holds (the superuser
    // searches any).
    if (geteuid() != 0) {
        const QString locked = Folder(QStringLiteral("locked"));
        Put(QStringLiteral("locked"));
        ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0), 0);
        runs.push_back({"a folder that cannot be searched", "count=0", locked, none, NoBoardCalls});
    }
    // The variant subfolders that this machine's loader searches, as it
    // lists them: the first of the glibc-hwcaps ones, and of the older kind.
    Dl_info loader{};
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(getauxval(AT_BASE)), &loader), 0);
    QProcess help;
    help.start(QString::fromLocal8Bit(loader.dli_fname), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(10000));
    QStringList variants;
    std::optional<QString> section;  // the subfolders' parent in a list of variants
    for (const QString& line : QString::fromUtf8(help.readAllStandardOutput()).split('\n')) {
        if (!line.startsWith(' ')) {
            section.reset();
            if (line.startsWith(QStringLiteral("Subdirectories of glibc-hwcaps")))
                section = QStringLiteral("glibc-hwcaps/");
            if (line.startsWith(QStringLiteral("Legacy HWCAP subdirectories"))) section = QString();
        } else if (section && line.contains(QStringLiteral("supported, searched"))) {
            variants << *section + line.trimmed().section(' ', 0, 0);
            section.reset();
        }
    }
    for (const QString& variant : variants) {
        const QString folder = QStringLiteral("variant%1").arg(runs.size());
        Put(folder + '/' + variant, simulated);
        runs.push_back(
            {"only in the variant subfolder " + variant.toStdString(), "count=0", At(folder), found, NoBoardCalls});
    }
    if (variants.isEmpty()) std::printf("[ note ] this machine's loader searches no variant subfolders\n");
    RunAll(runs);
}

// A FIFO where the loader opens the library holds the loader, and the
// editor with it, until something writes to it. The editor says so on
// standard error while it waits, and ends with the loader's report once the
// loader has read what was written.
TEST_F(EditorProcessTest, AFifoTheLoaderOpensIsWaitedOnAndSaidSo) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    QProcess p;
    QString fifo;
    ASSERT_TRUE(StartOverAFifo(p, fifo));

    QByteArray err;
    for (QDeadlineTimer deadline(60000); OwnLines(err).isEmpty() && !deadline.hasExpired();) {
        p.waitForReadyRead(500);
        err += p.readAllStandardError();
    }
    const QString waiting =
        QStringLiteral("oveditor: still waiting for the loader to open libovbpci.so (a FIFO or a stalled file "
                       "system on its search path can hold it)");
    EXPECT_EQ(OwnLines(err), QStringList{waiting});
    ASSERT_EQ(p.state(), QProcess::Running);

    // The loader has the FIFO open for reading; what it reads is no library.
    const int fd = open(Bytes(fifo).constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_TRUE(FeedNoLibraryAndWait(fd, p));
    err += p.readAllStandardError();
    EXPECT_EQ(HowItEnded(p), "exit status 1");
    const QStringList own = OwnLines(err);
    ASSERT_EQ(own.size(), 2) << own.join('\n').toStdString();
    EXPECT_EQ(own[0], waiting);
    EXPECT_TRUE(QRegularExpression(Line({QStringLiteral("oveditor: ") + fifo + QStringLiteral(": "), QString()}))
                    .match(own[1])
                    .hasMatch())
        << own[1].toStdString();
}

// In the child: the user's process limit reached, so that the program can
// start no thread (every thread counts against the limit, and the child
// itself already reaches it). The limit does not bind the superuser, so a
// child of the superuser first becomes nobody.
void NoThreadToSpareInChild() {
    constexpr uid_t nobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
        ChildSetUpFailed("becoming nobody");
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0) ChildSetUpFailed("setrlimit");
}

// In the child: standard error a pipe whose reader has gone, with SIGPIPE
// at its default, as a shell leaves it.
void StandardErrorWithoutReaderInChild() {
    int ends[2];
    if (pipe(ends) != 0 || dup2(ends[1], 2) != 2) ChildSetUpFailed("pipe");
    close(ends[0]);
    close(ends[1]);
    std::signal(SIGPIPE, SIG_DFL);
}

// Where the user's process limit leaves no thread to watch the loader, or
// standard error cannot be written (a pipe without a reader, a file past
// the file-size limit), the editor runs on over the simulated boards all
// the same: it takes the library, calls it, and ends at the start-up's end
// for no board, with its lines lost where nobody reads them.
TEST_F(EditorProcessTest, RunsOnWithoutAThreadOrAWritableStandardError) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    // The user nobody runs a copy of the program and its library from here,
    // wherever the build lies (a folder nobody may not enter, say), and
    // writes the call log into this folder.
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(Bytes(tmp.path()).constData(), 0777), 0);
    }
    const QString copy = ProgramCopy(QStringLiteral("copy"), true);
    const QString full = At(QStringLiteral("full.txt"));
    ASSERT_TRUE(ovr::test::MakeFilePastTheLimit(full));
    RunAll({
        {"no thread to spare",
         "count=0",
         {},
         {TookSimulated(At(QStringLiteral("copy/libovbpci.so"))), Caution(NoBoardText())},
         NoBoardCalls,
         copy,
         At(QStringLiteral("copy")),
         {},
         NoThreadToSpareInChild},
        {"standard error a pipe without a reader", "count=0", {}, {}, NoBoardCalls, {}, {}, {},
         StandardErrorWithoutReaderInChild},
        {"standard error a file past the file-size limit", "count=0", {}, {}, NoBoardCalls, {}, {}, {},
         [file = Bytes(full)] { ovr::test::StandardErrorPastTheLimitInChild(file.constData()); }},
    });
    EXPECT_EQ(QFileInfo(full).size(), ovr::test::PastTheLimit);
}

// Paths whose names hold the byte 0xFF: a folder of the library path, the
// program's own folder and the current one. Standard error names each by
// its bytes as they are (only the message box shows U+FFFD there), and the
// simulated library beside a program in such a folder is found there.
TEST_F(EditorProcessTest, StandardErrorNamesPathsByTheirBytes) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    const QString text = Put(QStringLiteral("lib\\xFF"));
    Put(QStringLiteral("cwd\\xFF"));
    // The program is started through a link of a plain name (as from a
    // folder on PATH): QProcess takes the program's path as a QString.
    const QString copy = ProgramCopy(QStringLiteral("program\\xFF"), true);
    const QString link = Folder(QStringLiteral("bin")) + QStringLiteral("/oveditor");
    std::error_code ec;
    std::filesystem::create_symlink(Fs(copy), Fs(link), ec);
    ASSERT_FALSE(ec) << ec.message();
    RunAll({
        {"a file that is none in a folder of the library path",
         "count=0",
         At(QStringLiteral("lib\\xFF")),
         {Line({QStringLiteral("oveditor: ") + text + QStringLiteral(": "), QString()})},
         NoLog},
        {"the simulated library beside the program",
         "count=0",
         {},
         {TookSimulated(At(QStringLiteral("program\\xFF/libovbpci.so"))), Caution(NoBoardText())},
         NoBoardCalls,
         link},
        {"a file that is none in the current folder",
         "count=0",
         QStringLiteral(":"),
         {InTheCurrentFolder(At(QStringLiteral("cwd\\xFF")))},
         NoLog,
         {},
         At(QStringLiteral("cwd\\xFF"))},
    });
}

// A chain of folders under a folder top, each with one name of at most 200
// bytes, the last one's path as the system names it (top's links resolved)
// a given number of bytes long: deeper than the system takes in one path
// (past a page), or near that. Made, filled and removed a folder at a time,
// through descriptors.
class DeepFolder {
public:
    static constexpr qsizetype LongestName = 200;

    DeepFolder(const QByteArray& top, qsizetype length) : top_(top) {
        const std::unique_ptr<char, decltype(&std::free)> real(realpath(top_.constData(), nullptr), &std::free);
        EXPECT_TRUE(real) << top_.constData() << ": " << std::strerror(errno);
        if (!real) return;
        path_ = real.get();
        // The bytes past top, each name with its slash, shared out evenly.
        const qsizetype rest = length - path_.size();
        EXPECT_GE(rest, 2) << "no folder of a path " << length << " bytes long under " << path_.constData();
        if (rest < 2) return;
        const qsizetype count = (rest + LongestName) / (LongestName + 1);
        for (qsizetype i = 0; i < count; ++i) names_.push_back(QByteArray((rest - count + i) / count, 'd'));
        int dir = open(top_.constData(), O_RDONLY | O_DIRECTORY);
        for (const QByteArray& name : names_) {
            if (dir < 0) break;
            const int next =
                mkdirat(dir, name.constData(), 0700) == 0 ? openat(dir, name.constData(), O_RDONLY | O_DIRECTORY) : -1;
            close(dir);
            dir = next;
            path_ += '/' + name;
        }
        EXPECT_GE(dir, 0) << std::strerror(errno);
        EXPECT_EQ(path_.size(), length);
        last_ = dir;
    }
    ~DeepFolder() {
        if (last_ >= 0) close(last_);
        const int dir = open(top_.constData(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0 && !names_.empty()) Remove(dir, names_.front().constData());
        if (dir >= 0) close(dir);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The last folder's path.
    const QByteArray& path() const { return path_; }

    // A copy of a file, with its permissions, in the last folder.
    void copy(const QString& from, const char* name) const {
        QFile in(from);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << from.toStdString();
        const QByteArray bytes = in.readAll();
        const int fd = openat(last_, name, O_WRONLY | O_CREAT | O_TRUNC, 0700);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(write(fd, bytes.constData(), bytes.size()), bytes.size());
        close(fd);
    }
    // Enters the last folder a step at a time, in the child (system calls
    // only).
    std::function<void()> enter() const {
        return [top = top_, names = names_] {
            if (chdir(top.constData()) != 0) ChildSetUpFailed("chdir");
            for (const QByteArray& name : names)
                if (chdir(name.constData()) != 0) ChildSetUpFailed("chdir");
        };
    }

private:
    // Removes the folder name in the folder open at dir, and all in it.
    static void Remove(int dir, const char* name) {
        const int inside = openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (inside >= 0) {
            DIR* entries = fdopendir(dup(inside));
            for (dirent* e; entries && (e = readdir(entries));) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                if (e->d_type == DT_DIR) Remove(inside, e->d_name);
                else unlinkat(inside, e->d_name, 0);
            }
            if (entries) closedir(entries);
            close(inside);
        }
        unlinkat(dir, name, AT_REMOVEDIR);
    }

    QByteArray top_;
    QByteArray path_;
    std::vector<QByteArray> names_;
    int last_ = -1;
};

// The program and the simulated library in folders deeper than the system
// takes in a path (PATH_MAX - 1 bytes). Past a page the program's folder
// cannot be read back; a little shallower the program's path fits and the
// library's longer one beside it does not. Either way the editor says so,
// and why, after the loader's report, and ends; one byte shallower still,
// the library is taken.
TEST_F(EditorProcessTest, TheSimulatedLibraryInAFolderTooDeepIsSaid) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    const qsizetype programName = qstrlen("/oveditor");
    const qsizetype libraryName = qstrlen("/libovbpci.so");
    // A folder whose path is length bytes long, with the program and the
    // library in it.
    std::vector<std::unique_ptr<DeepFolder>> folders;
    const auto deep = [&](qsizetype length) -> const DeepFolder& {
        const QString top = Folder(QStringLiteral("deep%1").arg(folders.size()));
        folders.push_back(std::make_unique<DeepFolder>(Bytes(top), length));
        folders.back()->copy(program, "oveditor");
        folders.back()->copy(simulated, "libovbpci.so");
        return *folders.back();
    };
    const auto run = [](const std::string& name, const DeepFolder& folder, const QStringList& lines,
                        const QStringList& calls) {
        return ProcessRun{name, "count=0", {}, lines, calls, QStringLiteral("./oveditor"), {}, {}, folder.enter()};
    };
    const auto cannotBeTaken = [](const QString& why) {
        return QStringList{Line({QStringLiteral("oveditor: libovbpci.so: "),
                                 QStringLiteral("; the simulated boards beside the program cannot be taken, as ") + why})};
    };

    std::vector<ProcessRun> runs = {
        run("the program in a folder too deep to name (a page and more)", deep(PATH_MAX + 1000),
            cannotBeTaken(QStringLiteral("the program's folder cannot be read (/proc/self/exe: File name too long)")),
            NoLog),
    };
    // The program's path PATH_MAX - 1 bytes at most, the library's PATH_MAX
    // at least.
    for (qsizetype length = PATH_MAX - libraryName; length + programName < PATH_MAX; ++length) {
        const qsizetype library = length + libraryName;
        runs.push_back(run("the program's path " + std::to_string(length + programName) + " bytes, the library's " +
                               std::to_string(library),
                           deep(length),
                           cannotBeTaken(QStringLiteral("the path of their library, %1 bytes, is longer than the "
                                                        "system takes (File name too long)")
                                             .arg(library)),
                           NoLog));
    }
    const DeepFolder& fits = deep(PATH_MAX - 1 - libraryName);
    runs.push_back(run("the library's path " + std::to_string(PATH_MAX - 1) + " bytes", fits,
                       {TookSimulated(QString::fromUtf8(fits.path()) + QStringLiteral("/libovbpci.so")),
                        Caution(NoBoardText())},
                       NoBoardCalls));
    RunAll(runs);
}

// Started with standard input, output and error closed, the editor has them
// on /dev/null before anything of its own opens a file: while the loader
// waits on a FIFO, after the toolkit has opened its descriptors, 0 to 2 lead
// there. Once the FIFO is written, the loader's report ends it as usual.
TEST_F(EditorProcessTest, StartsWithItsStandardDescriptorsClosed) {
    if (SystemHasTheLibrary()) GTEST_SKIP() << "the system's loader finds a libovbpci.so of its own";
    QProcess p;
    QString fifo;
    ASSERT_TRUE(StartOverAFifo(p, fifo, ovr::test::CloseStandardDescriptorsInChild));

    // The FIFO opens for writing without waiting once the loader has it open
    // for reading.
    int fd = -1;
    for (QDeadlineTimer deadline(60000); fd < 0 && !deadline.hasExpired() && p.state() == QProcess::Running;) {
        fd = open(Bytes(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) p.waitForFinished(50);
    }
    ASSERT_GE(fd, 0) << "the loader never opened the FIFO";
    EXPECT_TRUE(ovr::test::StandardDescriptorsOnDevNull(p.processId()));
    ASSERT_TRUE(FeedNoLibraryAndWait(fd, p));
    EXPECT_EQ(HowItEnded(p), "exit status 1");
}

}  // namespace
}  // namespace ovb::test
