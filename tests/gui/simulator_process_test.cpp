// The built ovrinsim as a process, offscreen, in a run folder of its own
// with the shipped settings file.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "StandardDescriptors.h"

namespace {

// Started with standard input, output and error closed, the simulator has
// them on /dev/null before anything of its own opens a file: once it has
// read its settings, after the toolkit has opened its descriptors, 0 to 2
// lead there, and it runs. (Its every end asks the user in a message box,
// which nobody answers offscreen, so the test ends it.)
TEST(SimulatorProcessTest, StartsWithItsStandardDescriptorsClosed) {
    QTemporaryDir run;
    ASSERT_TRUE(run.isValid());
    const QString settings = run.filePath(QStringLiteral("OvrinVDef.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OV_DATA_DIR "/OvrinVDef.txt"), settings));
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, settings.toLocal8Bit().constData(), IN_CLOSE_NOWRITE), 0);

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(run.path());
    p.setChildProcessModifier(ovr::test::CloseStandardDescriptorsInChild);
    p.start(QStringLiteral(OVRINSIM_PATH), {});
    ASSERT_TRUE(p.waitForStarted(30000));

    // The settings file closed after reading.
    bool read = false;
    for (QDeadlineTimer deadline(60000); !read && !deadline.hasExpired() && p.state() == QProcess::Running;) {
        pollfd event{watch, POLLIN, 0};
        read = poll(&event, 1, 100) == 1;
        if (!read) p.waitForFinished(0);
    }
    close(watch);
    ASSERT_TRUE(read) << "the settings file was never read";
    EXPECT_TRUE(ovr::test::StandardDescriptorsOnDevNull(p.processId()));
    EXPECT_FALSE(p.waitForFinished(200));
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished();
}

}  // namespace
