// The editor's binding of the board library: each function bound by name at
// its own first call, and a library or function that the loader cannot give
// ending the program with the loader's report under the program's name,
// with nothing bound. Where the loader looks for the library by name is
// shown with the program itself (editor_process_test); here the names are
// mostly paths, which the loader takes as they stand.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "EditorFixture.h"

namespace ovb::test {
namespace {

class LibraryBindingTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        OvbDll_Unbind();
        Configure("count=1");
    }
    void TearDown() override {
        OvbDll_Unbind();
        EditorTest::TearDown();
    }
};

TEST_F(LibraryBindingTest, FunctionsAreBoundAtTheirFirstCallOnly) {
    EXPECT_EQ(OvbDll_BoundNames(), "");
    OvbPciBoard_Board_Open();
    EXPECT_EQ(OvbDll_BoundNames(), "OvbGetVersion\nOvbCountDevice\nOvbOpenHandle\nOvbGetLastError\n");
    OvbPciBoard_Read_Byte(0x498);
    OvbPciBoard_Read_Byte(0x499);
    EXPECT_EQ(OvbDll_BoundNames(),
              "OvbGetVersion\nOvbCountDevice\nOvbOpenHandle\nOvbGetLastError\nOvbReadByte\n");
}

TEST_F(LibraryBindingTest, WhatTheLoaderCannotGiveEndsWithItsReport) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string text = tmp.filePath(QStringLiteral("text.so")).toStdString();
    {
        QFile f(QString::fromStdString(text));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library\n");
    }
    const std::string beside = QCoreApplication::applicationDirPath().toStdString() + "/libovbpci-absent.so";
    struct Case {
        std::string library;
        std::string starts;  // the report's start
        std::string holds;   // and a part of it
    } cases[] = {
        // Found nowhere, not even beside this program: both reports.
        {"libovbpci-absent.so", "libovbpci-absent.so: ", "; " + beside + ": "},
        // Found and loaded, but without the functions: no simulated library
        // takes its place.
        {"libm.so.6", "", "undefined symbol: OvbGetVersion"},
        {text, text + ": ", ""},
        {OVBTEST_NEEDS_DRIVER, "libovbtest_driver.so: ", ""},
        {OVBTEST_UNRESOLVED, "", "undefined symbol: OvbTestDriverVersion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        OvbDll_Unbind();
        OvbDllName = c.library;
        boxes.clear();
        ended.clear();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(OpenEnds());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QString::fromLatin1(ProgramName));
        const std::string report = boxes[0].text.toStdString();
        EXPECT_EQ(report.rfind(c.starts, 0), 0u) << report;
        EXPECT_NE(report.find(c.holds), std::string::npos) << report;
        EXPECT_EQ(ended, std::vector<int>{1});
        EXPECT_EQ(OvbDll_BoundNames(), "");
    }
}

}  // namespace
}  // namespace ovb::test
