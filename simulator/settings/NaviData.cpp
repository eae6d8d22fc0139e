/*
 * Turns the bytes of the navigator's files into topic lists, pages and coloured text runs, and
 * loads those bytes from disk. Both list readers pull their items through NaviItemReader, where a
 * missing item raises NaviDataError; NaviReadPages turns that error into a result code, while
 * NaviReadTopicList lets it reach the caller. A FileAccessError from the disk side is rethrown as
 * NaviDataError.
 */
#include "NaviData.h"

#include "FileAccess.h"

namespace ovr {

namespace {

// First byte of a double-byte character in code page 932.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string NaviItemReader::next() {
    // Skip first: trailing blanks or line ends keep eof() false in the callers' loops, so only
    // here does it show that no item is left.
    in_.skipLeading();
    if (in_.eof()) throw NaviDataError("read past the end of a navigator file");
    return in_.next();
}

NaviTopicList NaviReadTopicList(std::string_view bytes) {
    NaviTopicList list;
    NaviItemReader in(bytes);
    while (!in.eof()) {
        list.stems.push_back(in.next());
        if (in.eof()) break;
        list.titles.push_back(in.next());
        if (in.eof()) break;
        in.next();  // the remark
    }
    return list;
}

NaviPageResult NaviReadPages(std::string_view bytes, NaviPageFile& out) {
    out = NaviPageFile{};
    NaviItemReader in(bytes);
    try {
        // The bound is inclusive so that a file of exactly 99 pages gets a pass with i = 99, which
        // finds the end and returns Ok.
        for (int i = 0; i <= NaviMaxPages; ++i) {
            if (in.eof()) return NaviPageResult::Ok;
            std::string first = in.next();
            if (in.eof()) return NaviPageResult::CutShort;
            std::string second = in.next();
            if (in.eof()) return NaviPageResult::CutShort;
            in.next();  // the remark, required
            // Stored only once the remark is read, so a partial page never enters and both vectors
            // keep equal length.
            out.line1.push_back(std::move(first));
            out.line2.push_back(std::move(second));
        }
    } catch (const NaviDataError&) {
        return NaviPageResult::PastEnd;
    }
    // A page beyond the last one the guide can hold has been read.
    return NaviPageResult::TooMany;
}

bool NaviIsPlainStem(std::string_view stem) {
    if (stem.empty()) return false;
    for (char c : stem) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<NaviSegment> NaviSplitMarkers(std::string_view line) {
    std::vector<NaviSegment> out;
    NaviInk ink = NaviInk::Normal;
    std::string run;
    auto flush = [&] {
        if (!run.empty()) out.push_back({ink, std::move(run)});
        run.clear();
    };
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // The pair 83H 5CH stays in the run as one character. A lead byte that ends the line has
        // no partner and is added alone below.
        if (isLeadByte(c) && i + 1 < line.size()) {
            run.append(line.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == 0x5C || c == '#' || c == '&') {
            flush();
            ink = c == 0x5C ? NaviInk::Red : c == '#' ? NaviInk::Blue : NaviInk::Normal;
        } else {
            run += static_cast<char>(c);
        }
        ++i;
    }
    flush();
    return out;
}

std::string NaviReadFile(const std::string& path) {
    try {
        return ReadRegularFile(path);
    } catch (const FileAccessError& e) {
        throw NaviDataError(e.what());
    }
}

std::string NaviReadFileInside(const std::string& folder, const std::string& name) {
    std::string file;
    try {
        const std::string inside = ResolvedPath(folder);
        file = ResolvedPath(folder + "/" + name);
        // This error passes the handler below, which takes FileAccessError only.
        if (!PathIsInside(inside, file)) throw NaviDataError(folder + "/" + name + ": leads out of " + folder);
    } catch (const FileAccessError& e) {
        throw NaviDataError(e.what());
    }
    return NaviReadFile(file);
}

}  // namespace ovr
