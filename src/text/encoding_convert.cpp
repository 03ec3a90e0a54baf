#include "text/encoding_convert.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "base/utf8.h"

namespace {

struct CodePageTables {
    FontMap map;
    // (code point, byte) sorted by code point, for the way back.
    std::array<std::pair<int32_t, int>, 256> reverse;
};

void build_reverse(CodePageTables& t)
{
    for (int b = 0; b < 256; ++b)
        t.reverse[b] = {static_cast<int32_t>(t.map.code_points[b]), b};
    std::sort(t.reverse.begin(), t.reverse.end());
}

CodePageTables& tables()
{
    static CodePageTables t = [] {
        CodePageTables fresh{ethiopic_font_map(), {}};
        build_reverse(fresh);
        return fresh;
    }();
    return t;
}

void append_code_point(std::string& out, int32_t code)
{
    unsigned char bytes[4];
    int n = utf8_encode(code, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

} // namespace

void set_code_page_map(const FontMap& map)
{
    tables().map = map;
    build_reverse(tables());
}

const FontMap& code_page_map() { return tables().map; }

int32_t code_page_code_point(unsigned char b) { return static_cast<int32_t>(tables().map.code_points[b]); }

std::string code_page_character_utf8(unsigned char b)
{
    std::string out;
    append_code_point(out, code_page_code_point(b));
    return out;
}

int code_page_byte_for(int32_t code)
{
    const auto& r = tables().reverse;
    auto it = std::lower_bound(r.begin(), r.end(), std::pair<int32_t, int>{code, -1});
    // A byte whose code point appears twice (a map that is not one-to-one)
    // gives the first byte; the shipped maps are one-to-one.
    return it != r.end() && it->first == code ? it->second : -1;
}

std::string code_page_to_utf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text)
        append_code_point(out, code_page_code_point(static_cast<unsigned char>(c)));
    return out;
}

bool utf8_to_code_page_exact(std::string_view text, std::string& out, ConversionFault& fault,
                             char line_break)
{
    out.clear();
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int64_t>(text.size());
    int64_t line = 1;
    int64_t column = 1;
    for (int64_t i = 0; i < n;) {
        int32_t left = n - i > 4 ? 4 : static_cast<int32_t>(n - i);
        Utf8Char c = utf8_decode(p + i, left);
        int b = c.valid ? code_page_byte_for(c.code) : -1;
        if (b < 0) {
            fault.code = c.code;
            fault.invalid_byte = !c.valid;
            fault.line = line;
            fault.column = column;
            return false;
        }
        out += static_cast<char>(b);
        i += c.length;
        if (c.code == static_cast<unsigned char>(line_break)) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return true;
}

bool convert_text(std::string_view text, Encoding from, Encoding to, std::string& out,
                  ConversionFault& fault, char line_break)
{
    if (from == to) {
        out.assign(text);
        return true;
    }
    if (to == Encoding::Utf8) {
        out = code_page_to_utf8(text);
        return true;
    }
    return utf8_to_code_page_exact(text, out, fault, line_break);
}

std::string fault_character_name(const ConversionFault& fault)
{
    char name[16];
    if (fault.invalid_byte)
        std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(fault.code & 0xFF));
    else
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(fault.code));
    return name;
}

void add_utf8_evidence(const unsigned char* text, int64_t length, Utf8Evidence& evidence)
{
    int64_t i = 0;
    while (i < length) {
        // Runs of ASCII are the common case; skip them a byte at a time
        // without decoding.
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        int32_t left = length - i > 4 ? 4 : static_cast<int32_t>(length - i);
        Utf8Char c = utf8_decode(text + i, left);
        if (c.valid)
            ++evidence.characters;
        else
            ++evidence.invalid;
        i += c.length;
    }
}

Encoding encoding_from_evidence(const Utf8Evidence& evidence, Encoding fallback)
{
    if (evidence.characters == 0 && evidence.invalid == 0)
        return fallback;
    // Code-page text is valid UTF-8 only by accident, a sequence here and
    // there among many bytes that are not; UTF-8 with a few stray bytes is
    // the other way round.
    if (evidence.characters > 0 && evidence.invalid * 8 <= evidence.characters)
        return Encoding::Utf8;
    return Encoding::CodePage;
}
