/*
 * Parses the simulator's settings text into a SimConfig that starts from its defaults.
 * ParseSimConfig cuts the text into items at ";", lowers each key and hands the value to the
 * branch for that key, which uses split, number and boardSetup to read it. The helpers signal
 * failure with an empty optional; ParseSimConfig turns that into one message in problems and goes
 * on with the next item. An item is checked in full before anything of it is stored, so a bad one
 * leaves the settings read so far as they were.
 */
#include "SimConfig.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>

namespace ovbpci {

namespace {

// The cast to unsigned char is needed because isspace is undefined for negative char values, which
// bytes above 7FH may give. Blank text ends with b equal to e and returns an empty string.
std::string trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Returns one part more than there are separators, empty ones included: "a,,b" gives three parts
// and an empty text gives one empty part. Callers must therefore deal with empty parts themselves.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        out.push_back(trim(s.substr(start, p == std::string::npos ? std::string::npos : p - start)));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole number in the given base (0: "0x" prefix for hexadecimal, else
// decimal), within 32 bits; nothing else in the text.
std::optional<std::int32_t> number(const std::string& text, int base) {
    std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        i = 1;
    }
    if (base == 0) {
        if (t.size() > i + 1 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else {
            base = 10;
        }
    }
    // Reached by a lone sign or a bare "0x", which hold no digits.
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else return std::nullopt;
        if (d >= base) return std::nullopt;
        v = v * base + d;
        // Testing after each digit keeps v far inside long long however long the text is.
        if (v > 0xFFFFFFFFLL) return std::nullopt;
    }
    // The accepted range runs from -80000000H to FFFFFFFFH, and the upper half wraps: "0xFFFFFFFF"
    // comes back as -1. Callers that need an index or an address therefore test for negative
    // results too.
    if (negative) v = -v;
    if (v < INT32_MIN) return std::nullopt;
    // Hexadecimal patterns above 7FFFFFFFH stand for their 32-bit value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Reads SA, OWN and BPS by position and the rest as flags in free order. The reason for a refusal
// goes to why, which is left alone on success.
std::optional<BoardSetup> boardSetup(const std::string& value, std::string& why) {
    const std::vector<std::string> parts = split(value, ',');
    if (parts.size() < 3) {
        why = "needs SA,OWN,BPS";
        return std::nullopt;
    }
    BoardSetup b;
    // With a fixed base of 16 a "0x" prefix is refused, because x is not a digit: write 3F, not
    // 0x3F.
    const auto sa = number(parts[0], 16);
    const auto own = number(parts[1], 16);
    const auto bps = number(parts[2], 10);
    if (!sa || *sa < 0 || *sa > 0x3F) {
        why = "SA must be 00-3F";
        return std::nullopt;
    }
    if (!own || *own < 0 || *own > 0x3F) {
        why = "OWN must be 00-3F";
        return std::nullopt;
    }
    if (!bps || *bps < 0 || *bps > 3) {
        why = "BPS must be 0-3";
        return std::nullopt;
    }
    b.sa = static_cast<std::uint8_t>(*sa);
    b.own = static_cast<std::uint8_t>(*own);
    b.bps = static_cast<std::uint8_t>(*bps);
    // Of several phase words the last one wins. A trailing comma makes an empty flag, which falls
    // through to the error and refuses the whole board.
    for (std::size_t i = 3; i < parts.size(); ++i) {
        const std::string f = lower(parts[i]);
        if (f == "gmm") b.gmm = true;
        else if (f == "stop") b.phase = Phase::Stop;
        else if (f == "start") b.phase = Phase::Start;
        else if (f == "run") b.phase = Phase::Run;
        else if (f == "call") b.phase = Phase::Call;
        else if (f == "break") b.phase = Phase::Break;
        else {
            why = "unknown state '" + parts[i] + "'";
            return std::nullopt;
        }
    }
    return b;
}

}  // namespace

SimConfig ParseSimConfig(const std::string& text, std::vector<std::string>& problems) {
    SimConfig c;
    for (const std::string& item : split(text, ';')) {
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        // Only the first "=" separates, so a value may contain further ones.
        if (eq == std::string::npos) {
            problems.push_back("'" + item + "' is not key=value");
            continue;
        }
        const std::string key = lower(trim(item.substr(0, eq)));
        const std::string value = trim(item.substr(eq + 1));
        auto bad = [&](const std::string& why) { problems.push_back("'" + item + "': " + why); };

        if (key == "version" || key == "count") {
            const auto v = number(value, 0);
            if (!v) bad("not a number");
            else (key == "version" ? c.version : c.count) = *v;
        } else if (key == "openfail") {
            // Collected apart and merged at the end, so "openfail=0,x" adds nothing at all.
            // Repeated openfail items add up.
            std::set<int> s;
            bool ok = true;
            for (const std::string& p : split(value, ',')) {
                const auto v = number(p, 10);
                if (!v || *v < 0) ok = false;
                else s.insert(*v);
            }
            if (!ok) bad("board indices must be 0 or more");
            else c.openFail.insert(s.begin(), s.end());
        } else if (key == "lasterror") {
            // A repeated index keeps its last code. The items reach c.lastError only when the
            // whole list was good.
            std::map<int, std::int32_t> m;
            bool ok = true;
            for (const std::string& p : split(value, ',')) {
                const std::size_t colon = p.find(':');
                const auto i = colon == std::string::npos ? std::nullopt : number(p.substr(0, colon), 10);
                const auto e = colon == std::string::npos ? std::nullopt : number(p.substr(colon + 1), 0);
                if (!i || *i < 0 || !e) ok = false;
                else m[*i] = *e;
            }
            if (!ok) bad("needs index:code items");
            else
                for (const auto& [i, e] : m) c.lastError[i] = e;
        } else if (key.rfind("board", 0) == 0 && key.size() > 5) {
            // The digits after "board" are the index, so board12 is board 12. A bare "board" does
            // not come here and ends as an unknown key.
            const auto i = number(key.substr(5), 10);
            std::string why;
            if (!i || *i < 0) {
                bad("unknown key");
            } else if (const auto b = boardSetup(value, why)) {
                // A second item for the same board replaces the first one completely, flags
                // included.
                c.boards[*i] = *b;
            } else {
                bad(why);
            }
        } else if (key == "busy") {
            if (value == "0") c.busy = false;
            else if (value == "1") c.busy = true;
            else bad("must be 0 or 1");
        } else if (key == "clock") {
            const std::string v = lower(value);
            if (v == "manual") c.manualClock = true;
            else if (v == "real") c.manualClock = false;
            else bad("must be manual or real");
        } else {
            bad("unknown key");
        }
    }
    return c;
}

}  // namespace ovbpci
