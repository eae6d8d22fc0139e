// The call log's file (OVBPCI_LOG): only a regular file is written, created
// when missing and emptied when not; anything else is refused at once with
// one line on standard error naming the file and the reason, never waited on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "CallLogFile.h"

namespace ovbpci {
namespace {

class CallLogFileTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char name[] = "/tmp/ovbpci_log_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string At(const char* name) const { return dir + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ostringstream s;
        s << std::ifstream(path).rdbuf();
        return s.str();
    }
    static void Write(const std::string& path, const char* text) { std::ofstream(path) << text; }

    // The file's opening with standard error caught: whether it opened.
    static bool Opens(const std::string& path, std::string& err) {
        testing::internal::CaptureStderr();
        std::FILE* f = OpenCallLogFile(path.c_str());
        err = testing::internal::GetCapturedStderr();
        if (!f) return false;
        std::fputs("line\n", f);
        std::fclose(f);
        return true;
    }
};

TEST_F(CallLogFileTest, RegularFilesAreCreatedOrEmptied) {
    Write(At("old.log"), "earlier run\n");
    ASSERT_EQ(symlink(At("old.log").c_str(), At("link.log").c_str()), 0);
    for (const char* name : {"new.log", "old.log", "link.log"}) {
        SCOPED_TRACE(name);
        std::string err;
        EXPECT_TRUE(Opens(At(name), err));
        EXPECT_EQ(err, "");
        EXPECT_EQ(Read(At(name)), "line\n");
    }
}

TEST_F(CallLogFileTest, AnythingElseIsRefusedWithItsReason) {
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);  // nobody reads it
    ASSERT_EQ(mkdir(At("folder").c_str(), 0700), 0);
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {At("fifo"), "not a regular file"},
        {At("folder"), "not a regular file"},
        {"/dev/full", "not a regular file"},
        {At("missing/calls.log"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string err;
        EXPECT_FALSE(Opens(c.path, err));
        EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + c.path + ": " + c.reason + " (no call log)\n");
    }
}

// A file the user may not write. The superuser may write any file, so for
// it the opening runs in a child process under the "nobody" user id.
TEST_F(CallLogFileTest, ReadOnlyFileIsRefused) {
    const std::string path = At("readonly.log");
    Write(path, "kept\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    testing::internal::CaptureStderr();
    int status = 0;
    if (geteuid() != 0) {
        status = OpenCallLogFile(path.c_str()) ? 1 : 0;
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(OpenCallLogFile(path.c_str()) ? 1 : 0);
        }
        int wstatus = 0;
        ASSERT_EQ(waitpid(child, &wstatus, 0), child);
        ASSERT_TRUE(WIFEXITED(wstatus));
        status = WEXITSTATUS(wstatus);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (status == 2) GTEST_SKIP() << "cannot take another user id";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "ovbpci: OVBPCI_LOG: " + path + ": Permission denied (no call log)\n");
    EXPECT_EQ(Read(path), "kept\n");
}

}  // namespace
}  // namespace ovbpci
