/*
 * Converts between the settings file's text and a DefSetBufT record. Reading takes the bytes
 * through ItemReader to DefSet_Setting_from_Line, and composing walks the same two key tables, so
 * the spelling and order of the keys serve both directions. The first 50 items are settings; the
 * 51 after them are stored as text, and DefSet_ApplyMakerDefaults later feeds them, from index 1
 * on, to the same line parser.
 */
#include "SettingsFile.h"

#include <unistd.h>

#include "FileAccess.h"

namespace ovr {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Exactly one of field and array is set in each table row, and index counts only with array. The
// rows use elements 1 to 3 of the four.
struct FlagKey {
    const char* key;
    std::int16_t DefSetBufT::*field;
    std::int16_t (DefSetBufT::*array)[4];
    int index;
};

// The 23 flag keys in file order.
const FlagKey kFlagKeys[] = {
    {"CableConect", &DefSetBufT::CableConect, nullptr, 0},
    {"Memory00Clear", &DefSetBufT::Memory00Clear, nullptr, 0},
    {"AllStart", &DefSetBufT::AllStart, nullptr, 0},
    {"GmBule(1)", nullptr, &DefSetBufT::GmBule, 1},
    {"GmBule(2)", nullptr, &DefSetBufT::GmBule, 2},
    {"GmBule(3)", nullptr, &DefSetBufT::GmBule, 3},
    {"OpenHard", &DefSetBufT::OpenHard, nullptr, 0},
    {"OpenHint", &DefSetBufT::OpenHint, nullptr, 0},
    {"OpneKairo", &DefSetBufT::OpneKairo, nullptr, 0},
    {"KairoCPU", &DefSetBufT::KairoCPU, nullptr, 0},
    {"OpenGmpw(1)", nullptr, &DefSetBufT::OpenGmpw, 1},
    {"OpenReg16(1)", nullptr, &DefSetBufT::OpenReg16, 1},
    {"OpenReg64(1)", nullptr, &DefSetBufT::OpenReg64, 1},
    {"OpenGmpw(2)", nullptr, &DefSetBufT::OpenGmpw, 2},
    {"OpenReg16(2)", nullptr, &DefSetBufT::OpenReg16, 2},
    {"OpenReg64(2)", nullptr, &DefSetBufT::OpenReg64, 2},
    {"OpenGmpw(3)", nullptr, &DefSetBufT::OpenGmpw, 3},
    {"OpenReg16(3)", nullptr, &DefSetBufT::OpenReg16, 3},
    {"OpenReg64(3)", nullptr, &DefSetBufT::OpenReg64, 3},
    {"JunctionH", &DefSetBufT::JunctionH, nullptr, 0},
    {"IntStop(1)", nullptr, &DefSetBufT::IntStop, 1},
    {"IntStop(2)", nullptr, &DefSetBufT::IntStop, 2},
    {"IntStop(3)", nullptr, &DefSetBufT::IntStop, 3},
};

std::int16_t& flagRef(DefSetBufT& b, const FlagKey& k) {
    return k.field ? b.*(k.field) : (b.*(k.array))[k.index];
}
std::int16_t flagOf(const DefSetBufT& b, const FlagKey& k) {
    return k.field ? b.*(k.field) : (b.*(k.array))[k.index];
}

// Maps a position in kSelectionKeys to its member, so the two must keep the same order: 0 to 3 are
// SaSel[1] to SaSel[4], 5 is OwnSel[2], 8 is BpsSel. A template lets the parser's writable record
// and the const one in DefSet_Compose share the mapping.
template <class Buf>
auto& selectionRef(Buf& b, int i) {
    switch (i) {
    case 0: case 1: case 2: case 3: return b.SaSel[i + 1];
    case 4: case 5: case 6: return b.OwnSel[i - 3];
    case 7: return b.DoSaSel;
    default: return b.BpsSel;
    }
}

// The nine selection keys in file order, each exactly ten characters.
const char* const kSelectionKeys[9] = {"SaSel(1)_=", "SaSel(2)_=", "SaSel(3)_=", "SaSel(4)_=",
                                        "OwnSel(1)=", "OwnSel(2)=", "OwnSel(3)=", "DoSaSel__=",
                                        "BpsSel___="};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two characters read as a hexadecimal number: blanks skipped, digits taken
// up to the first other character, none giving 0.
std::uint8_t hexValue(char a, char b) {
    unsigned v = 0;
    // " A" and "A " both give 10, "1G" gives 1 and "G1" gives 0.
    for (char c : {a, b}) {
        if (isBlank(c)) continue;
        const int d = hexDigit(c);
        if (d < 0) break;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return static_cast<std::uint8_t>(v);
}

// A maker line that would not read back as the same item is written quoted.
std::string makerLineForm(const std::string& line) {
    const bool needsQuotes =
        line.find_first_of(",\"\r\n") != std::string::npos ||
        (!line.empty() && (isBlank(line.front()) || isBlank(line.back())));
    if (!needsQuotes) return line;
    std::string out = "\"";
    for (char c : line) {
        // The reader's doubledQuote rule turns each pair back into one quote: a,"b" is written as
        // "a,""b""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace

// Without lineEndsBeforeItem a line end stays in place, so an empty line is read as an empty item
// and still counts towards the 101.
void ItemReader::skipLeading() {
    while (pos_ < s_.size() && (isBlank(s_[pos_]) || (rules_.lineEndsBeforeItem && isLineEnd(s_[pos_]))))
        ++pos_;
}

// At the end of the bytes this returns an empty string and reports nothing, so callers test eof()
// first. A quoted item with no closing quote takes everything that is left, commas and line ends
// included.
std::string ItemReader::next() {
    skipLeading();
    std::string item;
    if (pos_ < s_.size() && s_[pos_] == '"') {
        ++pos_;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') {
                // pos_ is already past the quote, so s_[pos_] is the character after it.
                if (rules_.doubledQuote && pos_ < s_.size() && s_[pos_] == '"') {
                    item += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            item += c;
        }
        // Whatever follows the closing quote up to the delimiter is dropped.
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_])) ++pos_;
    } else {
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_])) item += s_[pos_++];
        while (!item.empty() && isBlank(item.back())) item.pop_back();
    }
    // Takes exactly one delimiter, with CR LF as one: "a", CR LF, CR LF gives the items "a" and
    // "", and then eof() is true.
    if (pos_ < s_.size()) {
        if (s_[pos_] == ',') {
            ++pos_;
        } else if (s_[pos_] == '\r') {
            ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        } else if (s_[pos_] == '\n') {
            ++pos_;
        }
    }
    return item;
}

void DefSet_Setting_from_Line(const std::string& line, DefSetBufT& buf) {
    for (const FlagKey& k : kFlagKeys) {
        const std::string key = k.key;
        // The whole line must match, letter case included. True is stored as -1, but
        // DefSet_Compose writes any non-zero value as True.
        if (line == key + "=True") flagRef(buf, k) = -1;
        else if (line == key + "=False") flagRef(buf, k) = 0;
    }
    // Ten key characters and two digits: "SaSel(1)_=1F" stores 31 in SaSel[1], while "BpsSel___=5"
    // has only 11 characters and changes nothing.
    if (line.size() < 12) return;
    const std::string_view head(line.data(), 10);
    for (int i = 0; i < 9; ++i) {
        if (head == kSelectionKeys[i]) selectionRef(buf, i) = hexValue(line[10], line[11]);
    }
}

void DefSet_Setting_from_Bytes(std::string_view bytes, DefSetBufT& buf) {
    // Starting from the caller's record keeps the value of any key the file lacks; working on a
    // copy keeps that record intact when an exception leaves early.
    DefSetBufT work = buf;
    ItemReader in(bytes);
    for (int i = 1; i <= 50; ++i) {
        if (in.eof()) throw SettingsFileError("settings file ends before its 50 settings lines");
        DefSet_Setting_from_Line(in.next(), work);
    }
    for (int j = 0; j <= 50; ++j) {
        if (in.eof()) throw SettingsFileError("settings file ends inside its maker block");
        work.MakerDefLines[static_cast<std::size_t>(j)] = in.next();
    }
    buf = work;
}

void DefSet_Setting_from_File(const std::string& path, DefSetBufT& buf) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(path);
    } catch (const FileAccessError& e) {
        throw SettingsFileError(e.what());
    }
    DefSet_Setting_from_Bytes(bytes, buf);
}

void DefSet_ApplyMakerDefaults(DefSetBufT& buf) {
    for (std::size_t i = 1; i <= 50; ++i) {
        // Copied because the call writes to the same buf that holds the line. When two maker lines
        // set one key, the later one wins.
        const std::string line = buf.MakerDefLines[i];
        DefSet_Setting_from_Line(line, buf);
    }
}

std::string DefSet_Compose(const DefSetBufT& v) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const FlagKey& k : kFlagKeys) {
        out += k.key;
        out += flagOf(v, k) ? "=True\r\n" : "=False\r\n";
    }
    for (int i = 0; i < 9; ++i) {
        const std::uint8_t b = selectionRef(v, i);
        out += kSelectionKeys[i];
        out += hex[b >> 4];
        out += hex[b & 15];
        out += "\r\n";
    }
    // 23 flags, 9 selections and these 18 fillers make the 50 lines that DefSet_Setting_from_Bytes
    // takes before the maker block. A filler matches no key, so reading it changes nothing.
    for (int i = 0; i < 18; ++i) out += "----------\r\n";
    for (const std::string& line : v.MakerDefLines) {
        out += makerLineForm(line);
        out += "\r\n";
    }
    return out;
}

void DefSet_Write_File(const std::string& path, const DefSetBufT& values) {
    SaveFileSafely(path, DefSet_Compose(values));
}

std::string SettingsFilePath() {
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) throw FileAccessError(SettingsFileName, "no current directory");
    return std::string(buf) + "/" + SettingsFileName;
}

}  // namespace ovr
