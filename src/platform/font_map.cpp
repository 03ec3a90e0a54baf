/*
 * Turns font map text into a table of 256 code points indexed by byte, and looks characters up in
 * such tables the other way. A map file is read under a size limit, parsed line by line into a
 * local table, and handed to the caller only once the whole text has passed. The UTF-8 conversions
 * at the end do not use a loaded map: they go through the built-in Ethiopic table, with ASCII
 * passed straight through.
 */
#include "platform/font_map.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ethiopic_font_table.h"

namespace {

// Takes bare hex digits of either case, so 1F gives 1 * 16 + 15 = 31. After a failure value may
// hold the digits read so far, so the result must be checked first.
bool parse_hex(std::string_view text, uint32_t& value)
{
    // Eight digits fill 32 bits exactly; a ninth would push the first one out unnoticed.
    if (text.empty() || text.size() > 8)
        return false;
    value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    return true;
}

// A terminal must never receive a control character or half a surrogate
// from a map: it would be taken as a command, not drawn.
bool drawable(uint32_t cp)
{
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
        return false;
    if (cp >= 0xD800 && cp <= 0xDFFF)
        return false;
    // Eight hex digits can reach far above U+10FFFF, the last code point Unicode has.
    return cp <= 0x10FFFF;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// ASCII in a text is itself (formats, quoted English); the rest is looked up
// in the default map.
int text_byte(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    return code_page_byte(ethiopic_font_map(), cp);
}

} // namespace

const FontMap& ethiopic_font_map()
{
    static const FontMap map{kEthiopicCodePoints};
    return map;
}

bool parse_font_map(std::string_view text, FontMap& map, std::string& error)
{
    FontMap result = identity_font_map();
    std::array<bool, 256> listed{};
    int line_number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline: end is then npos, and the whole rest is consumed so
        // that the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so that messages give the line's
        // place in the file.
        ++line_number;
        std::size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trim(line);
        if (line.empty())
            continue;
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(line_number) + ": " + what;
            return false;
        };
        std::size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos)
            return fail("expected \"0xNN U+XXXX\"");
        std::string_view byte_text = line.substr(0, space);
        std::string_view cp_text = trim(line.substr(space));
        if (cp_text.find_first_of(" \t") != std::string_view::npos)
            return fail("unexpected text after the code point");
        uint32_t byte = 0;
        uint32_t cp = 0;
        // The size test demands a digit after 0x, and the range test keeps byte a valid index into
        // the two 256-entry tables below.
        if (byte_text.size() < 3 || byte_text.substr(0, 2) != "0x" ||
            !parse_hex(byte_text.substr(2), byte) || byte > 0xFF)
            return fail("the byte must be 0x00 to 0xFF");
        if (cp_text.size() < 3 || cp_text.substr(0, 2) != "U+" || !parse_hex(cp_text.substr(2), cp))
            return fail("the code point must be written U+XXXX");
        if (!drawable(cp))
            return fail("the code point is a control character or not a character");
        if (listed[byte])
            return fail("the byte is listed twice");
        // Unlisted bytes are passed over, as they still hold their defaults. Of two listed bytes
        // with one code point, the reverse lookup could find just the lower.
        for (int b = 0; b < 256; ++b)
            if (listed[b] && result.code_points[b] == cp)
                return fail("the code point is listed twice");
        listed[byte] = true;
        result.code_points[byte] = cp;
    }
    map = result;
    return true;
}

bool load_font_map(const std::string& path, FontMap& map, std::string& error)
{
    // Without O_NONBLOCK a FIFO with no writer would hold the start for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be read";
        return false;
    }
    struct stat st;
    // Asked of the open descriptor, not the path, so that the file tested is the one read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = path + ": not a regular file";
        return false;
    }
    // A file that grows while it is read is cut off here as well.
    std::string text;
    char block[4096];
    ssize_t got = 0;
    // Reading goes on until the limit is passed, which is how an oversized file shows: text can
    // reach 65536 + 4096 bytes. A file of exactly 65536 is accepted.
    while (text.size() <= FONT_MAP_MAX_BYTES && (got = read(fd, block, sizeof block)) != 0) {
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        text.append(block, static_cast<size_t>(got));
    }
    close(fd);
    if (got < 0) {
        error = path + ": cannot be read";
        return false;
    }
    if (text.size() > FONT_MAP_MAX_BYTES) {
        error = path + ": too large for a font map (over " + std::to_string(FONT_MAP_MAX_BYTES) + " bytes)";
        return false;
    }
    std::string detail;
    if (!parse_font_map(text, map, detail)) {
        error = path + ": " + detail;
        return false;
    }
    return true;
}

int code_page_byte(const FontMap& map, char32_t cp)
{
    // A byte listed with another glyph does not stand for its own code point.
    for (int b = 0; b < 256; ++b)
        if (map.code_points[b] == cp)
            return b;
    return -1;
}

std::string utf8_to_code_page(std::string_view utf8)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        int32_t cp = decode_utf8(utf8, i);
        if (cp == -2) {
            out += '?';
            break;
        }
        // A negative result other than -2 and a character without a byte both become '?', and the
        // conversion goes on.
        int b = cp < 0 ? -1 : text_byte(static_cast<char32_t>(cp));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool code_page_representable(std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        int32_t cp = decode_utf8(utf8, i);
        if (cp < 0 || text_byte(static_cast<char32_t>(cp)) < 0)
            return false;
    }
    return true;
}
