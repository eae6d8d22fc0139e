// Arbitrary bytes into the navigator's readers, taken both as a topic list
// and as a page file. Each reader either reads or reports a data error,
// never crashes or hangs; a plain page-file name never leads out of its
// folder; every line splits at its markers into runs that keep every other
// byte, and every text converts from code page 932 to valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Cp932.h"
#include "settings/NaviData.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

void checkText(const std::string& cp932) {
    const std::string utf8 = ovr::Cp932ToUtf8(cp932);
    check(validUtf8(utf8));
    ovr::Utf8ToCp932(utf8);
}

void checkLine(const std::string& line) {
    checkText(line);
    const auto segments = ovr::NaviSplitMarkers(line);
    std::size_t kept = 0;
    for (const ovr::NaviSegment& s : segments) {
        check(!s.bytes.empty());
        kept += s.bytes.size();
        checkText(s.bytes);
    }
    check(kept <= line.size());
    // A line without marker bytes is one run of the normal colour.
    if (line.find_first_of("\\#&") == std::string::npos && !line.empty()) {
        check(segments.size() == 1 && segments[0].ink == ovr::NaviInk::Normal && segments[0].bytes == line);
    }
}

void checkStem(const std::string& stem) {
    if (!ovr::NaviIsPlainStem(stem)) return;
    check(!stem.empty());
    check(stem.find_first_of(std::string("/\\.:\0", 5)) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    try {
        const ovr::NaviTopicList list = ovr::NaviReadTopicList(bytes);
        check(list.titles.size() <= list.stems.size() && list.stems.size() <= list.titles.size() + 1);
        for (const std::string& stem : list.stems) checkStem(stem);
        for (const std::string& title : list.titles) checkText(title);
    } catch (const ovr::NaviDataError&) {
    }

    ovr::NaviPageFile pages;
    const ovr::NaviPageResult result = ovr::NaviReadPages(bytes, pages);
    check(pages.line1.size() == pages.line2.size());
    check(pages.count() <= ovr::NaviMaxPages + 1);
    check((result == ovr::NaviPageResult::TooMany) == (pages.count() > ovr::NaviMaxPages));
    for (int i = 0; i < pages.count(); ++i) {
        checkLine(pages.line1[static_cast<std::size_t>(i)]);
        checkLine(pages.line2[static_cast<std::size_t>(i)]);
    }
    return 0;
}
