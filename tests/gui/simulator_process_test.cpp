// The built ovrinsim as a process, offscreen, in a run folder of its own
// with the shipped settings file.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include "ChildProcess.h"

namespace {

using ovr::test::HowItEnded;
using ovr::test::Started;

// Starts that leave the simulator running: once it has read its settings,
// after the toolkit has written its first warnings, it is still there.
// (Its every end asks the user in a message box, which nobody answers
// offscreen, so the test ends it.)
//
// - Standard input, output and error closed: it has them on /dev/null
//   before anything of its own opens a file, so that 0 to 2 lead there
//   after the toolkit has opened its descriptors.
// - Standard error a file already past the file-size limit, and no
//   XDG_RUNTIME_DIR (the toolkit warns of that on standard error): a line
//   that cannot be written is lost.
TEST(SimulatorProcessTest, RunsOnWithItsStandardDescriptorsClosedOrUnwritable) {
    QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    const QString settings = run.filePath(QStringLiteral("OvrinVDef.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OV_DATA_DIR "/OvrinVDef.txt"), settings));
    const QString full = run.filePath(QStringLiteral("full.txt"));
    ASSERT_TRUE(ovr::test::MakeFilePastTheLimit(full));
    const QByteArray fullBytes = QFile::encodeName(full);

    const struct {
        std::string name;
        std::function<void()> inChild;
        bool onDevNull;  // standard input, output and error lead to /dev/null
    } cases[] = {
        {"standard descriptors closed", ovr::test::CloseStandardDescriptorsInChild, true},
        {"standard error a file past the file-size limit",
         [&fullBytes] { ovr::test::StandardErrorPastTheLimitInChild(fullBytes.constData()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(settings).constData(), IN_CLOSE_NOWRITE), 0);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(run.path());
        p.setChildProcessModifier(c.inChild);
        p.start(QStringLiteral(OVRINSIM_PATH), {});
        ASSERT_TRUE(Started(p));

        // The settings file closed after reading.
        bool read = false;
        for (QDeadlineTimer deadline(60000); !read && !deadline.hasExpired() && p.state() == QProcess::Running;) {
            pollfd event{watch, POLLIN, 0};
            read = poll(&event, 1, 100) == 1;
            if (!read) p.waitForFinished(0);
        }
        close(watch);
        const QByteArray err = p.readAllStandardError();
        if (const std::string failed = ovr::test::ChildSetUpFailureIn(err); !failed.empty())
            FAIL() << "did not start: " << failed;
        if (p.state() == QProcess::NotRunning) FAIL() << "ended with " << HowItEnded(p) << "\n" << err.toStdString();
        ASSERT_TRUE(read) << "the settings file was never read";
        if (c.onDevNull) {
            EXPECT_TRUE(ovr::test::StandardDescriptorsOnDevNull(p.processId()));
        }
        EXPECT_FALSE(p.waitForFinished(200)) << HowItEnded(p);
        EXPECT_EQ(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished();
    }
    EXPECT_EQ(QFileInfo(full).size(), ovr::test::PastTheLimit);
}

}  // namespace
