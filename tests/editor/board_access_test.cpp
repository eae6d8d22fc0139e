// Board access: the version and board checks of the opening, the target
// list's choice, and the reads, writes, clear and reset on the chosen board.
// (The library's binding: library_binding_test.)
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

#include <cstring>

#include "EditorFixture.h"
#include "Fonts.h"
#include "OvbMenyTerget.h"

namespace ovb::test {
namespace {

using BoardAccessTest = EditorTest;

// The rows agree with one rule: bits 8 to 11 of the version must be 1. 0x2150 has 1 there and
// passes, while 0x1234 has 2, 0x10000 has 0 and -1 has F, and all three are refused.
TEST_F(BoardAccessTest, VersionCheck) {
    struct Case {
        const char* version;
        bool passes;
    } cases[] = {
        {"0x100", true}, {"0x2150", true}, {"0x110", true}, {"0x1FF", true},
        {"0xFF", false}, {"0x200", false}, {"0x1234", false}, {"-1", false}, {"0x10000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The boxes and the ended statuses pile up in the fixture over the whole test, so each
        // case empties them. Otherwise the second refused version would find two boxes where one
        // is expected.
        ResetOvb();
        boxes.clear();
        ended.clear();
        Configure(std::string("version=") + c.version);
        EXPECT_EQ(OpenEnds(), !c.passes);
        if (c.passes) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_GT(Ovb().BoardHandle, 0);
            EXPECT_EQ(OvbSimOpenHandles(), 1);
        } else {
            // ASSERT rather than EXPECT, because the next lines index boxes[0], which does not
            // exist when no box was shown.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, QString::fromUtf8(" ご注意 "));
            EXPECT_EQ(boxes[0].text, VersionErrorText());
            EXPECT_EQ(ended, std::vector<int>{1});
            // Nothing else is asked of the library.
            const auto lines = CallLines();
            ASSERT_EQ(lines.size(), 1u);
            // Only the start of the line is compared, since the logged result differs from case to
            // case.
            EXPECT_EQ(lines[0].rfind("OvbGetVersion -> ", 0), 0u);
        }
    }
}

// A count of 0 and a count of -1 end with different texts: -1 is reported like boards that would
// not open. The last row mixes both ways of losing a board: board 1 does not open, and boards 0
// and 2 open with an error, so none of the three is left.
TEST_F(BoardAccessTest, BoardCountAndOpenFailuresEndTheProgram) {
    struct Case {
        const char* config;
        QString text;
    } cases[] = {
        {"count=0", NoBoardText()},
        {"count=10", TooManyBoardsText()},
        {"count=25", TooManyBoardsText()},
        {"count=-1", NoneOpenedText()},
        {"count=3;openfail=0,1,2", NoneOpenedText()},
        {"count=2;lasterror=0:7,1:1", NoneOpenedText()},
        {"count=3;openfail=1;lasterror=0:7,2:9", NoneOpenedText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        ResetOvb();
        boxes.clear();
        ended.clear();
        Configure(c.config);
        EXPECT_TRUE(OpenEnds());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QString::fromUtf8(" ご注意 "));
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(ended, std::vector<int>{1});
        // A handle opened with an error is closed again.
        EXPECT_EQ(OvbSimOpenHandles(), 0);
        // The target list is a modal dialog, so this shows that the opening failed before offering
        // a choice.
        EXPECT_EQ(modals, 0);
    }
}

// Boards 0 and 3 do not open and board 1 opens with an error, which leaves board 2 alone. With one
// candidate the opening takes it directly, and the handle of board 1 must be closed again for the
// count of one to hold.
TEST_F(BoardAccessTest, SingleOpenedBoardAmongSeveralIsTakenWithoutList) {
    Configure("count=4;openfail=0,3;lasterror=1:2;board2=2A,03,2,stop");
    EXPECT_FALSE(OpenEnds());
    EXPECT_EQ(modals, 0);
    EXPECT_EQ(OvbSimOpenHandles(), 1);
    // The SA of the configuration sits in the low six bits and bit 7 is set as well: 0x80 | 0x2A
    // is 0xAA.
    EXPECT_EQ(OvbPciBoard_Read_Byte(OvbBoardMap::BcrLow), 0x80 | 0x2A);
    const Flag expected[4] = {VbFalse, VbFalse, VbTrue, VbFalse};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Ovb().BoardOpen[i], expected[i]) << i;
}

// Boards 0-2 where board 0 fails: two lines, for boards 1 and 2.
class TargetChoiceTest : public EditorTest {
protected:
    // The list's rows as the user would see them. OpenChoosing appends without clearing, so a test
    // that compares them opens once.
    QStringList lines;
    void SetUp() override {
        EditorTest::SetUp();
        // Board 0 fails on purpose: row 0 then stands for board 1 and row 1 for board 2. If all
        // boards opened, row and board number would be equal and a mix-up of the two would go
        // unnoticed.
        Configure("count=3;openfail=0;board1=05,02,3,stop;board2=10,01,2,gmm,call");
    }
    // Opens with the user choosing by act; returns the chosen board's SA.
    int OpenChoosing(const std::function<void(OvbMenyTerget&)>& act) {
        // Runs inside OpenEnds below, in place of the user. It holds act by reference, so it is
        // meant for this one opening, and the cast relies on the target list being the only modal
        // shown there.
        onModal = [&](QDialog& d) {
            auto& list = static_cast<OvbMenyTerget&>(d);
            for (int i = 0; i < list.List1->count(); ++i) lines << list.List1->item(i)->text();
            act(list);
        };
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns int.
        EXPECT_FALSE(OpenEnds());
        // The mask drops the two top bits and leaves the SA, which tells the boards apart: 0x05
        // for board 1 and 0x10 for board 2.
        return OvbPciBoard_Read_Byte(OvbBoardMap::BcrLow) & 0x3F;
    }
};

TEST_F(TargetChoiceTest, LinesNameTheOpenedBoards) {
    int selected = -1;
    const int sa = OpenChoosing([&](OvbMenyTerget& list) {
        // Read before the click, so it is the row the list selects by itself when it opens.
        selected = list.List1->currentRow();
        list.OKSW->click();
    });
    EXPECT_EQ(modals, 1);
    // The third field of the configuration sets the speed: 3 for board 1 prints 12Mbps and 2 for
    // board 2 prints 6Mbps. The SA and OWN fields are hexadecimal, so "10" means 0x10.
    EXPECT_EQ(lines, (QStringList{QStringLiteral(" SA=05  OWN=02  BPS=12Mbps  GMM=OFF  Phase=Not Start"),
                                  QStringLiteral(" SA=10  OWN=01  BPS= 6Mbps  GMM=ON   Phase=  Call   ")}));
    EXPECT_EQ(selected, 0);
    // The first line stands for board 1; board 2's handle is closed.
    EXPECT_EQ(sa, 0x05);
    // TargetIndex holds the row in the list, not the board number: 0 here, although board 1 was
    // taken.
    EXPECT_EQ(Ovb().TargetIndex, 0);
    EXPECT_EQ(OvbSimOpenHandles(), 1);
    EXPECT_EQ(CallsOf("OvbCloseHandle").size(), 1u);
    EXPECT_EQ(ovr::BeepCount(), 1);
}

TEST_F(TargetChoiceTest, SecondLineKeepsBoardTwo) {
    const int sa = OpenChoosing([](OvbMenyTerget& list) {
        list.List1->setCurrentRow(1);
        list.OKSW->click();
    });
    EXPECT_EQ(sa, 0x10);
    EXPECT_EQ(Ovb().TargetIndex, 1);
    EXPECT_EQ(OvbSimOpenHandles(), 1);
}

TEST_F(TargetChoiceTest, CloseBoxTakesTheFirstLine) {
    const int sa = OpenChoosing([](OvbMenyTerget& list) {
        // Selects the second row first, so that the result tells "close ignores the selection"
        // from "close takes the selected row".
        list.List1->setCurrentRow(1);
        list.close();
        EXPECT_FALSE(list.isVisible());
    });
    EXPECT_EQ(sa, 0x05);
    EXPECT_EQ(OvbSimOpenHandles(), 1);
}

// The two top bits of the bps byte choose the speed: 0x00 EXC, 0x40 3Mbps, 0x80 6Mbps, 0xC0
// 12Mbps. Bit 7 of scr gives GMM, and its lower bits the phase: 0x88 is GMM=ON with Break, 0x02 is
// GMM=OFF with Run. The rows also show that 0x00 and 0x0E in the lower bits both print Not Start.
TEST_F(BoardAccessTest, TargetLineTexts) {
    struct Case {
        Byte sa, own, bps, scr;
        const char* line;
    } cases[] = {
        {0x3F, 0x00, 0x40, 0x02, " SA=3F  OWN=00  BPS= 3Mbps  GMM=OFF  Phase=  Run    "},
        {0x00, 0x3F, 0x00, 0x88, " SA=00  OWN=3F  BPS= EXC    GMM=ON   Phase=  Break  "},
        {0x0A, 0x01, 0xC0, 0x0E, " SA=0A  OWN=01  BPS=12Mbps  GMM=OFF  Phase=Not Start"},
        {0x01, 0x02, 0x80, 0x80, " SA=01  OWN=02  BPS= 6Mbps  GMM=ON   Phase=Not Start"},
    };
    for (const auto& c : cases) {
        // The line is built from these state arrays at the board's index, so no board has to be
        // opened for it.
        Ovb().BoardSa[4] = c.sa;
        Ovb().BoardOwn[4] = c.own;
        Ovb().BoardBps[4] = c.bps;
        Ovb().BoardScr[4] = c.scr;
        EXPECT_EQ(OvbMenyTerget_Line(4), QString::fromLatin1(c.line));
    }
}

TEST_F(BoardAccessTest, TargetListRepaintsInItsOwnFontAndColour) {
    Ovb().BoardOpen[0] = Ovb().BoardOpen[1] = VbTrue;
    OvbMenyTerget list;
    list.show();
    const auto before = list.printed();
    // Each grab paints the window again. Two are made so that a font or colour left over from one
    // painting would show up in the records of the next.
    list.grab();
    list.grab();
    // Painting leaves the window's font and colour as they were.
    EXPECT_DOUBLE_EQ(list.font().pointSizeF(), 12.0);
    const auto after = list.printed();
    ASSERT_EQ(before.size(), 8);
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].y, before[i].y) << i;
        EXPECT_EQ(after[i].font, before[i].font) << i;
        EXPECT_EQ(after[i].colour, before[i].colour) << i;
    }
    EXPECT_DOUBLE_EQ(before[1].font.pointSizeF(), 12.0);
    EXPECT_EQ(before[1].colour, 0x80000008u);
    EXPECT_DOUBLE_EQ(before[5].font.pointSizeF(), 10.0);
    EXPECT_EQ(before[5].colour, 0x80000008u);
    // Entry 6 has its own colour and entry 5 a smaller font than entry 1. These changes within one
    // painting are what could leak into the following one.
    EXPECT_EQ(before[6].colour, 0xFFu);
    EXPECT_EQ(before[6].y, Px(3800));
    // Everything printed lies inside the window.
    EXPECT_LE(before.back().y + QFontMetrics(before.back().font, &list).height(), list.client()->height());
}

// The title bar: the caption and the close box, no minimise; the window
// stays where it was put; the close box leaves TargetIndex alone.
TEST_F(BoardAccessTest, TargetListTitleBar) {
    Ovb().BoardOpen[0] = Ovb().BoardOpen[1] = VbTrue;
    Ovb().TargetIndex = 0;
    OvbMenyTerget list;
    EXPECT_EQ(list.caption(), QString::fromUtf8("  ターゲット　選択"));
    EXPECT_TRUE(list.hasCloseBox());
    EXPECT_FALSE(list.hasMinimiseButton());
    EXPECT_FALSE(list.isMovable());
    EXPECT_EQ(list.client()->size(), QSize(Px(OvbMenyTerget::WidthTw), Px(OvbMenyTerget::HeightTw)));
    list.show();
    // Row 1 differs from the stored index 0, so a close that saved the selection would be noticed.
    list.List1->setCurrentRow(1);
    list.close();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(Ovb().TargetIndex, 0);
}

// ---- Operations on the chosen board ---------------------------------------------------

class OpenBoardTest : public EditorTest {
protected:
    // The open handle as text. The library picks the number, so the expected log lines are put
    // together with it.
    std::string h;
    void SetUp() override {
        EditorTest::SetUp();
        Configure("board0=01,02,3,stop");
        // Opened directly, not through Board_Open, so that the log holds one line before the
        // operation under test.
        Ovb().BoardHandle = OvbOpenHandle(0);
        h = std::to_string(Ovb().BoardHandle);
    }
    // Drops the first line, which SetUp's open guarantees to be there; erasing from an empty log
    // would be undefined.
    std::vector<std::string> LogAfterOpen() {
        auto lines = CallLines();
        lines.erase(lines.begin());  // the open
        return lines;
    }
};

// The 514 writes are one to 0x44C, 512 that zero the memory, and one to 0x480. The 512 double
// words of 4 bytes cover 0x000 to 0x7FF; for i = 511 the offset is 4 * 511 = 0x7FC, found at log
// index 512.
TEST_F(OpenBoardTest, MemoryClearIs514DwordWritesInOrder) {
    OvbPciBoard_Memory_Clear();
    const auto lines = LogAfterOpen();
    ASSERT_EQ(lines.size(), 514u);
    EXPECT_EQ(lines.front(), "OvbWriteDWord " + h + " 0x44C 0x00000000 -> 0");
    for (int i = 0; i < 512; ++i) {
        char expect[64];
        std::snprintf(expect, sizeof expect, " 0x%03X 0x00000000 -> 0", 4 * i);
        ASSERT_EQ(lines[static_cast<size_t>(i) + 1], "OvbWriteDWord " + h + expect) << i;
    }
    EXPECT_EQ(lines.back(), "OvbWriteDWord " + h + " 0x480 0x00001FFF -> 0");
    EXPECT_EQ(OvbSimPeek(0, 0x000), 0);
    EXPECT_EQ(OvbSimPeek(0, 0x7FF), 0);
    // The low byte is stored first: 0x00001FFF puts 0xFF at 0x480 and 0x1F at 0x481.
    EXPECT_EQ(OvbSimPeek(0, 0x481), 0x1F);
}

TEST_F(OpenBoardTest, ResetSetsBitSevenKeepingTheOthers) {
    // Low byte first, so the double word reads 0x12345678. Setting bit 7 turns the lowest byte
    // 0x78 into 0xF8 and must leave the other three as they are.
    const Byte control[4] = {0x78, 0x56, 0x34, 0x12};
    for (int i = 0; i < 4; ++i) OvbSimPoke(0, 0x800 + i, control[i]);
    OvbPciBoard_Board_Reset();
    EXPECT_EQ(LogAfterOpen(), (std::vector<std::string>{"OvbReadDWord " + h + " 0x800 -> 0 0x12345678",
                                                        "OvbWriteDWord " + h + " 0x800 0x123456F8 -> 0"}));
}

// A word outside 0 to 0xFFFF prints as FFFF and is not cut to its low 16 bits: -5 would otherwise
// give FFFB and 70000 would give 1170. A double word prints its bit pattern, so -1 is FFFFFFFF.
TEST_F(OpenBoardTest, WordAndDwordTexts) {
    struct Case {
        bool dword;
        std::int32_t value;
        const char* text;
    } cases[] = {
        {false, -5, "FFFF"},       {false, 70000, "FFFF"},        {false, 0x0A, "000A"},
        {false, 0xFFFF, "FFFF"},   {false, 0, "0000"},            {true, -1, "FFFFFFFF"},
        {true, 0x0A, "0000000A"},  {true, INT32_MIN, "80000000"}, {true, 0x44332211, "44332211"},
    };
    for (const auto& c : cases) {
        // Sets what the next read returns whatever is stored at 0x004, which lets a word read
        // deliver values beyond 16 bits. It has to be set again before each read.
        OvbSimNextRead(c.value);
        const QString t = c.dword ? OvbPciBoard_Read_DWord_Hex(0x004) : OvbPciBoard_Read_Word_Hex(0x004);
        EXPECT_EQ(t, QString::fromLatin1(c.text)) << c.value;
    }
}

TEST_F(OpenBoardTest, WritesTakeHexTextsAsBitPatterns) {
    Integer o = 0x004;
    QString w = QStringLiteral("FFFF");
    OvbPciBoard_Write_Word_Hex(o, w);
    QString d = QStringLiteral("80000001");
    OvbPciBoard_Write_DWord_Hex(o, d);
    Byte b = 0xA5;
    o = 0x007;
    OvbPciBoard_Write_Byte(o, b);
    EXPECT_EQ(LogAfterOpen(), (std::vector<std::string>{"OvbWriteWord " + h + " 0x004 0xFFFF -> 0",
                                                        "OvbWriteDWord " + h + " 0x004 0x80000001 -> 0",
                                                        "OvbWriteByte " + h + " 0x007 0xA5 -> 0"}));
    // The byte write to 0x007 replaced the highest byte of the double word at 0x004, so 80000001
    // became A5000001.
    EXPECT_EQ(OvbPciBoard_Read_DWord_Hex(0x004), QStringLiteral("A5000001"));
}

// The G makes the whole text invalid. The program ends with status 1 before any write, so the
// valid start "12" never reaches the board.
TEST_F(OpenBoardTest, NonHexTextEndsTheProgram) {
    Integer o = 0x004;
    QString bad = QStringLiteral("12G4");
    EXPECT_THROW(OvbPciBoard_Write_Word_Hex(o, bad), ProgramEnded);
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_TRUE(CallsOf("OvbWrite").empty());
}

// A negative offset has 0x8000 added, and the caller's variable is changed too: -1 becomes 0x7FFF
// and -32768 becomes 0. Offsets from 0 up stay as they are.
TEST_F(OpenBoardTest, NegativeOffsetsGainEightThousandHex) {
    struct Case {
        Integer offset, after;
        const char* logged;
    } cases[] = {
        {-32768, 0, "0x000"}, {-1, 0x7FFF, "0x7FFF"}, {-32768 + 0x498, 0x498, "0x498"}, {0x800, 0x800, "0x800"},
    };
    for (const auto& c : cases) {
        Integer o = c.offset;
        OvbPciBoard_Read_Byte(o);
        EXPECT_EQ(o, c.after);
        // 13 is the length of "OvbReadByte " plus the blank after the handle. The cut leaves out
        // the result, which does not matter here.
        EXPECT_EQ(CallLines().back().substr(0, 13 + h.size() + std::strlen(c.logged)),
                  "OvbReadByte " + h + " " + c.logged);
        // Set anew, because the read has already changed o to the adjusted offset.
        o = c.offset;
        Byte v = 0;
        OvbPciBoard_Write_Byte(o, v);
        EXPECT_EQ(o, c.after);
    }
    // Outside the map the library stores nothing, and the read gives 0.
    Integer far = -1;
    // This read turns far into 0x7FFF, so the two below start from a positive offset that is still
    // outside the map.
    EXPECT_EQ(OvbPciBoard_Read_Byte(far), 0);
    EXPECT_EQ(OvbPciBoard_Read_Word_Hex(far), QStringLiteral("0000"));
    EXPECT_EQ(OvbPciBoard_Read_DWord_Hex(far), QStringLiteral("00000000"));
}

TEST_F(OpenBoardTest, CloseReleasesTheHandle) {
    OvbPciBoard_Board_Close();
    EXPECT_EQ(OvbSimOpenHandles(), 0);
    EXPECT_EQ(LogAfterOpen(), std::vector<std::string>{"OvbCloseHandle " + h + " -> 0"});
}

// Needs no board or fixture, as both functions only convert a byte. 0x09 and 0x0A cover the step
// from digit to letter with a leading zero, and 0xA5 shows the high half printed first: 1010_0101.
TEST(TextConversionTest, Hex2AndBitText) {
    struct Case {
        Byte v;
        const char* hex;
        const char* bits;
    } cases[] = {
        {0x00, "00", "0000_0000"}, {0x09, "09", "0000_1001"}, {0x0A, "0A", "0000_1010"},
        {0x10, "10", "0001_0000"}, {0xA5, "A5", "1010_0101"}, {0xFF, "FF", "1111_1111"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OvbPciBoard_Hex2(c.v), QString::fromLatin1(c.hex));
        EXPECT_EQ(OvbPciBoard_Bit_Text(c.v), QString::fromLatin1(c.bits));
    }
}

}  // namespace
}  // namespace ovb::test
