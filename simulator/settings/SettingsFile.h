// The settings file "OvrinVDef.txt": 101 items (50 settings lines, 51 maker
// lines), CR LF line ends, code page 932 kept byte for byte.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "DefSetBuf.h"
#include "FileAccess.h"

namespace ovr {

inline constexpr const char* SettingsFileName = "OvrinVDef.txt";

// Any failure to open, read or write the settings file.
class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sequential item reading: an item ends at a line end or a comma. Leading
// blanks are skipped and trailing blanks dropped; an item that begins with a
// double quote runs to the closing quote (in the settings file "" inside
// stands for one quote). The navigator's files also skip line ends before an
// item.
class ItemReader {
public:
    struct Rules {
        bool lineEndsBeforeItem = false;
        bool doubledQuote = true;
    };
    explicit ItemReader(std::string_view bytes) : s_(bytes) {}
    ItemReader(std::string_view bytes, Rules rules) : s_(bytes), rules_(rules) {}
    bool eof() const { return pos_ >= s_.size(); }
    // Skips what the rules let stand before an item.
    void skipLeading();
    std::string next();

private:
    std::string_view s_;
    Rules rules_;
    std::size_t pos_ = 0;
};

// Interprets one settings line into the record; anything else is ignored.
void DefSet_Setting_from_Line(const std::string& line, DefSetBufT& buf);

// Reads the 101 items of a settings file's contents into the record. On a
// short or broken file throws SettingsFileError and leaves the record as it
// was.
void DefSet_Setting_from_Bytes(std::string_view bytes, DefSetBufT& buf);

// Reads the settings file at path: a regular file of at most SmallFileLimit
// bytes (FileAccess.h); anything else throws SettingsFileError.
void DefSet_Setting_from_File(const std::string& path, DefSetBufT& buf);

// Applies maker lines 1..50 in order.
void DefSet_ApplyMakerDefaults(DefSetBufT& buf);

// The 101 lines of a settings file holding these values and the record's
// maker block.
std::string DefSet_Compose(const DefSetBufT& values);

// Saves the settings file with SaveFileSafely (FileAccess.h): a failed save
// throws FileAccessError and leaves the old file as it was.
void DefSet_Write_File(const std::string& path, const DefSetBufT& values);

// "OvrinVDef.txt" in the current directory; FileAccessError when the
// current directory has gone.
std::string SettingsFilePath();

}  // namespace ovr
