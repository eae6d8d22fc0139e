// The editor's standard message where there is no screen (the tests'
// offscreen platform): its line on standard error alone. That line keeps
// the text as it stands, control characters and all, for whoever reads the
// bytes; only the message box shows them as U+FFFD (fixed_frame_test).
#include <QString>

#include <string>

#include <gtest/gtest.h>

#include "Platform.h"

namespace ovb::test {
namespace {

TEST(StdMsgBoxTest, StandardErrorKeepsTheTextAsItStands) {
    ASSERT_FALSE(StdMsgBoxHook);
    // A loader's report on a library in a folder whose name has control
    // characters (the toolkit's length-variant mark, a right-to-left
    // override), and a carriage return and an escape sequence after it.
    const std::string report = "/tmp/a\u009cb\u202ec/libovbpci.so: invalid ELF header\r\x1b[0m";
    const struct {
        QString title;
        std::string line;
    } cases[] = {
        {QString::fromLatin1(ProgramName), "oveditor: " + report + "\n"},
        {QString(), "oveditor: " + report + "\n"},
        {QString::fromUtf8("ご注意"), "oveditor: ご注意: " + report + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        testing::internal::CaptureStderr();
        StdMsgBox_OK(c.title, QString::fromStdString(report));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

}  // namespace
}  // namespace ovb::test
