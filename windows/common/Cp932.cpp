/*
 * Converts text between code page 932 and UTF-8, opening an iconv descriptor for each call.
 * Converter::run() feeds the input through a small buffer, and on a bad sequence writes the
 * replacement, skips the sequence and carries on, so one bad character does not end the
 * conversion.
 */
#include "Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace ovr {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in, putting bad on every input sequence that does not convert;
    // step is how many input bytes a bad sequence skips.
    std::string run(std::string_view in, const std::string& bad, bool utf8Input) {
        std::string out;
        // With no converter available, the input comes back unchanged.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[256];
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            const size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r == static_cast<size_t>(-1)) {
                // The buffer is merely full: its bytes are already in out, and src and left have
                // moved on, so the loop resumes there.
                if (errno == E2BIG) continue;
                out += bad;
                size_t skip = 1;
                if (utf8Input) {
                    const unsigned char c = static_cast<unsigned char>(*src);
                    // The lead byte tells the sequence length, so an unmappable four-byte
                    // character leaves one "?" and not four.
                    skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                } else if (errno == EILSEQ && left >= 2) {
                    const unsigned char c = static_cast<unsigned char>(*src);
                    // These are the lead bytes of two-byte characters; skipping both bytes gives
                    // one replacement.
                    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) skip = 2;
                }
                // A sequence cut off at the end may claim more bytes than remain, and left is
                // unsigned and would wrap.
                if (skip > left) skip = left;
                src += skip;
                left -= skip;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    Converter c("UTF-8", "CP932");
    return c.run(cp932, "\xEF\xBF\xBD", false);
}

std::string Utf8ToCp932(std::string_view utf8) {
    Converter c("CP932", "UTF-8");
    return c.run(utf8, "?", true);
}

}  // namespace ovr
