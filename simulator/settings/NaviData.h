// The navigator's data files in the folder "OvNaviData": the topic list
// "OvNList.txt" (three items per topic: page file stem, title, a remark) and
// one page file per topic (three items per page: first line, second line, a
// remark). Everything here works on the files' bytes (code page 932); the
// windows convert to Unicode only for drawing.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "SettingsFile.h"

namespace ovr {

inline constexpr const char* NaviFolderName = "OvNaviData";
inline constexpr const char* NaviListFileName = "OvNList.txt";

// The guide holds at most this many pages; a page file with more is broken.
inline constexpr int NaviMaxPages = 99;

// A navigator data file that cannot be opened or read, or that ends where an
// item is still due.
class NaviDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sequential item reading as the navigator's files need it: blanks and line
// ends before an item are skipped; an item that begins with a double quote
// runs to the next double quote (both dropped, commas inside kept); any other
// item runs to the next comma or line end, trailing blanks dropped. Reading
// when nothing but blanks and line ends is left is a read past the end.
class NaviItemReader {
public:
    explicit NaviItemReader(std::string_view bytes) : in_(bytes, {true, false}) {}
    // True when every byte has been consumed.
    bool eof() const { return in_.eof(); }
    // The next item; throws NaviDataError when none is left.
    std::string next();

private:
    ItemReader in_;
};

// The topic list: entry i of both vectors belongs to topic i. A stem whose
// title is missing at the end of the file stands alone in stems.
struct NaviTopicList {
    std::vector<std::string> stems;
    std::vector<std::string> titles;
};

// Reads a whole topic list; throws NaviDataError on a read past the end.
NaviTopicList NaviReadTopicList(std::string_view bytes);

// The pages of one topic, in display order.
struct NaviPageFile {
    std::vector<std::string> line1;
    std::vector<std::string> line2;
    int count() const { return static_cast<int>(line1.size()); }
};

enum class NaviPageResult {
    Ok,        // all pages read
    CutShort,  // the file ends after a page's first or second item
    PastEnd,   // a read ran past the end (a blank line at the end of the file)
    TooMany,   // more than NaviMaxPages pages
};

// Reads the pages of a page file into out (cleared first). On anything but
// Ok, out holds the pages read before the fault.
NaviPageResult NaviReadPages(std::string_view bytes, NaviPageFile& out);

// A page-file stem is used only when it is a plain file name: ASCII letters,
// digits, '_' and '-', at least one character.
bool NaviIsPlainStem(std::string_view stem);

// The colours a page line can take: the normal text colour, red after the
// marker "\" (byte 5CH), blue after "#", normal again after "&".
enum class NaviInk { Normal, Red, Blue };

struct NaviSegment {
    NaviInk ink;
    std::string bytes;  // code page 932, markers removed
};

// Splits a page line at its markers. The line is taken character by
// character in code page 932, so the second byte of a double-byte character
// (which may be 5CH) is never a marker. Empty runs are left out.
std::vector<NaviSegment> NaviSplitMarkers(std::string_view line);

// The whole contents of a file; throws NaviDataError when it cannot be
// opened or read, or is not a regular file of at most SmallFileLimit bytes.
std::string NaviReadFile(const std::string& path);

// The file name in folder, read only when its path, with every link
// resolved, lies inside the folder's resolved path: a link that leads out of
// the folder is refused with NaviDataError.
std::string NaviReadFileInside(const std::string& folder, const std::string& name);

}  // namespace ovr
