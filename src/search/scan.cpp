// The plain scanner with its jump tables, and the helpers every search shares.
#include "search/search.h"

#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "base/utf8.h"
#include "edit/case_tables.h"
#include "search/search_state.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "search/code_search.h"
#include "search/line_find.h"
#include "search/pattern.h"
#include "text/window.h"

namespace {

SearchState& state() { return g_search; }

Line* header_line()
{
    Window* w = current_window();
    return w && w->buffer ? w->buffer->header_line : nullptr;
}

// The key chars_match compares: in EXACT mode the character itself,
// otherwise lower-case letters in their other-case form. In Unicode text
// only ASCII letters fold byte by byte: the code page's accented letters
// are parts of sequences there.
void build_fold_table(unsigned char (&fold)[256])
{
    std::memcpy(fold, search_fold_table(exact_mode()), sizeof fold);
}

bool byte_is_letter(int c, bool unicode)
{
    return unicode ? (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') : is_letter(c);
}

int byte_swap_case(int c, bool unicode)
{
    return unicode ? c ^ 0x20 : swap_case(c);
}

// Byte distance from a to b (a not after b), a line break counting one.
int32_t distance(Position a, const Position& b)
{
    int32_t n = 0;
    while (a.line != b.line) {
        n += a.line->length - a.offset + 1;
        a = {a.line->next, 0};
    }
    return n + b.offset - a.offset;
}

// Moves position back n characters; the caller guarantees they exist.
void step_back(Position& p, int32_t n)
{
    while (n > p.offset) {
        n -= p.offset + 1;
        p.line = p.line->previous;
        p.offset = p.line->length;
    }
    p.offset -= n;
}

void step_forward(Position& p, int32_t n)
{
    while (p.offset + n > p.line->length) {
        n -= p.line->length - p.offset + 1;
        p.line = p.line->next;
        p.offset = 0;
    }
    p.offset += n;
}

// Skips to the next position where a match could be; false at the edge of
// the buffer. Forward it leaves p on the candidate's first character,
// backward just after its last.
bool jump_to_candidate(int32_t jump, Position& p, int direction, int32_t m, const Line* header)
{
    SearchState& s = state();
    if (direction == FORWARD) {
        if (p.line == header)
            return false;
        const uint16_t* table = s.forward_jump_table.data();
        Line* line = p.line;
        int32_t offset = p.offset;
        while (jump != 0) {
            offset += jump;
            while (offset > line->length) {
                offset -= line->length + 1;
                line = line->next;
                if (line == header)
                    return false;
            }
            jump = table[offset == line->length ? 13 : line->text[offset]];
        }
        p = {line, offset};
        step_back(p, m - 1);
        return true;
    }
    const uint16_t* table = s.backward_jump_table.data();
    Line* line = p.line;
    int32_t offset = p.offset;
    jump += 1;
    while (jump != 0) {
        offset -= jump;
        while (offset < 0) {
            line = line->previous;
            if (line == header)
                return false;
            offset += line->length + 1;
        }
        jump = table[offset == line->length ? 13 : line->text[offset]];
    }
    p = {line, offset};
    step_forward(p, m);
    return true;
}

void copy_match_from(Position p)
{
    SearchState& s = state();
    delete[] s.match_text;
    s.match_text = new (std::nothrow) char[static_cast<size_t>(s.match_length) + 1];
    if (!s.match_text)
        return;
    int32_t i = 0;
    for (; i < s.match_length; ++i) {
        int c = next_char(p, FORWARD);
        if (c < 0)
            break;
        s.match_text[i] = static_cast<char>(c);
    }
    s.match_text[i] = 0;
}

// Makes the m bytes from position to scan the match and moves point to
// its start or end.
Status take_match(Window* w, Position position, Position scan, int32_t m, int direction,
                  int where)
{
    SearchState& s = state();
    s.match_line = position.line;
    s.match_offset = position.offset;
    s.match_length = m;
    Position target = ((where ^ direction) == 1) ? scan : position;
    w->point_line = target.line;
    w->point_offset = target.offset;
    w->flags |= WFMOVE;
    if (direction == FORWARD)
        save_match();
    else
        copy_match_from(scan);   // $match holds the matched text
    return TRUE;
}

// A forward search for a pattern that holds no line break, a line at a
// time with lines_find; in text of several bytes a character a match
// begins and ends between characters.
Status scan_lines_forward(Window* w, const LineFinder& finder, const Codec& codec, int where)
{
    const Line* header = w->buffer->header_line;
    const int32_t m = finder.length;
    Line* line = w->point_line;
    int32_t at = w->point_offset;
    for (; lines_find(finder, line, at, header); ++at)
        if (codec.single_byte() || (codec.boundary(line, at) && codec.boundary(line, at + m)))
            return take_match(w, {line, at}, {line, at + m}, m, FORWARD, where);
    return FALSE;
}

} // namespace

bool exact_mode()
{
    Window* w = current_window();
    return w && w->buffer && (w->buffer->modes & MODE_EXACT);
}

bool magic_mode()
{
    Window* w = current_window();
    return w && w->buffer && (w->buffer->modes & MODE_MAGIC);
}

int next_char(Position& p, int direction)
{
    const Line* header = header_line();
    if (direction == FORWARD) {
        if (p.line == header)
            return -1;   // nothing after the end of the buffer
        if (p.offset >= p.line->length) {
            p.line = p.line->next;
            p.offset = 0;
            return 13;
        }
        return p.line->text[p.offset++];
    }
    if (p.offset == 0) {
        if (p.line->previous == header)
            return -1;   // nothing before the start of the buffer
        p.line = p.line->previous;
        p.offset = p.line->length;
        return 13;
    }
    return p.line->text[--p.offset];
}

bool at_search_boundary(const Line* line, int32_t offset, int direction)
{
    const Line* header = header_line();
    if (direction == BACKWARD)
        return offset == 0 && line->previous == header;
    return line == header || (offset >= line->length && line->next == header);
}

bool chars_match(int a, int b)
{
    const unsigned char* fold = case_fold_table(exact_mode());
    return fold[a & 0xFF] == fold[b & 0xFF];
}

void set_jump_tables(const char* text)
{
    SearchState& s = state();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int m = static_cast<int>(std::strlen(text));
    if (m >= PATTERN_SIZE)
        m = PATTERN_SIZE - 1;
    for (int i = 0; i < m; ++i)
        s.reversed[i] = static_cast<char>(p[m - 1 - i]);
    s.reversed[m] = 0;
    s.match_length = s.previous_match_length = m;
    const bool utf8 = search_codec().unicode();
    s.jump_tables_utf8 = utf8;
    s.forward_jump_table.fill(static_cast<uint16_t>(m));
    s.backward_jump_table.fill(static_cast<uint16_t>(m));
    if (m == 0) {
        s.forward_mismatch_jump = s.backward_mismatch_jump = 0;
        return;
    }
    const auto* r = reinterpret_cast<const unsigned char*>(s.reversed);
    for (int i = 0; i <= m - 2; ++i) {
        auto d = static_cast<uint16_t>(m - 1 - i);
        if (byte_is_letter(p[i], utf8))
            s.forward_jump_table[byte_swap_case(p[i], utf8)] = d;
        s.forward_jump_table[p[i]] = d;
        if (byte_is_letter(r[i], utf8))
            s.backward_jump_table[byte_swap_case(r[i], utf8)] = d;
        s.backward_jump_table[r[i]] = d;
    }
    s.forward_mismatch_jump = static_cast<uint16_t>(m - 1 + s.forward_jump_table[p[m - 1]]);
    s.backward_mismatch_jump = static_cast<uint16_t>(m - 1 + s.backward_jump_table[p[0]]);
    s.forward_jump_table[p[m - 1]] = 0;
    if (byte_is_letter(p[m - 1], utf8))
        s.forward_jump_table[byte_swap_case(p[m - 1], utf8)] = 0;
    s.backward_jump_table[p[0]] = 0;
    if (byte_is_letter(p[0], utf8))
        s.backward_jump_table[byte_swap_case(p[0], utf8)] = 0;
}

Status scan_plain(const char* text, int direction, int where)
{
    SearchState& s = state();
    Window* w = current_window();
    if (!w || !w->buffer)
        return FALSE;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    auto m = static_cast<int32_t>(std::strlen(text));
    if (m == 0 || m >= PATTERN_SIZE)
        return FALSE;
    // The tables must belong to this pattern, or the skips could step over
    // matches or circle one position for ever (an incremental search can
    // extend its pattern without rebuilding them).
    const Codec& codec = search_codec();
    const bool utf8 = codec.unicode();
    if (!codec.single_byte()) {
        unsigned char forward[PATTERN_SIZE];
        for (int32_t i = 0; i < m; ++i)
            forward[i] = direction == FORWARD ? p[i] : p[m - 1 - i];
        // Letters beyond ASCII fold by character, not byte by byte. A
        // pattern that starts (or, backward, ends) with a character of
        // several bytes is found faster by that character whole: in Amharic
        // text its lead byte is every third byte, and the jumps stay short.
        const unsigned char anchor = direction == FORWARD ? forward[0] : forward[m - 1];
        if ((!exact_mode() && needs_unicode_folding(forward, m)) ||
            (anchor >= 0x80 && utf8_valid(forward, m)))
            return scan_characters(forward, m, direction, where);
    }
    const auto* r = reinterpret_cast<const unsigned char*>(s.reversed);
    bool current = s.jump_tables_utf8 == utf8 && std::strlen(s.reversed) == static_cast<size_t>(m);
    for (int32_t i = 0; current && i < m; ++i)
        current = (direction == FORWARD ? r[m - 1 - i] : r[i]) == p[i];
    if (!current) {
        char forward[PATTERN_SIZE];
        int32_t n = m < PATTERN_SIZE ? m : PATTERN_SIZE - 1;
        for (int32_t i = 0; i < n; ++i)
            forward[i] = static_cast<char>(direction == FORWARD ? p[i] : p[n - 1 - i]);
        forward[n] = 0;
        set_jump_tables(forward);
    }
    const Line* header = w->buffer->header_line;
    unsigned char fold[256];
    build_fold_table(fold);
    unsigned char wanted[PATTERN_SIZE];
    for (int32_t i = 0; i < m; ++i)
        wanted[i] = fold[p[i]];
    const int32_t mismatch = direction == FORWARD ? s.forward_mismatch_jump : s.backward_mismatch_jump;

    // Nothing lies beyond the edge of the buffer, not even for a pattern of
    // one character, whose first candidate is point itself.
    if (at_search_boundary(w->point_line, w->point_offset, direction))
        return FALSE;
    LineFinder finder;
    if (direction == FORWARD && std::memchr(wanted, fold[13], static_cast<size_t>(m)) == nullptr &&
        line_finder_prepare(finder, wanted, m, fold))
        return scan_lines_forward(w, finder, codec, where);
    Position position{w->point_line, w->point_offset};
    int32_t jump = m - 1;
    for (;;) {
        if (!jump_to_candidate(jump, position, direction, m, header))
            return FALSE;
        Position scan = position;
        int32_t i = 0;
        if (direction == FORWARD) {
            // Most candidates lie inside one line: compare the bytes there.
            Line* line = scan.line;
            int32_t offset = scan.offset;
            for (; i < m; ++i) {
                int c;
                if (offset < line->length) {
                    c = line->text[offset++];
                } else {
                    c = 13;
                    line = line->next;
                    offset = 0;
                }
                if (fold[c] != wanted[i])
                    break;
            }
            scan = {line, offset};
        } else {
            for (; i < m; ++i) {
                int c = next_char(scan, BACKWARD);
                if (c < 0 || fold[c] != wanted[i])
                    break;
            }
        }
        // In UTF-8 text a match begins and ends between characters (a
        // pattern holding a stray byte could otherwise match inside one).
        // The next candidate lies one byte on: a jump of m from where this
        // one begins, not of one, which for a pattern of two bytes or more
        // came back to this candidate for ever.
        if (i == m && !codec.single_byte() &&
            !(search_codec().boundary(position.line, position.offset) &&
              search_codec().boundary(scan.line, scan.offset))) {
            jump = m;
            continue;
        }
        if (i == m)
            return take_match(w, position, scan, m, direction, where);
        jump = mismatch;
    }
}

Status scan_characters(const unsigned char* forward, int32_t length, int direction, int where)
{
    std::array<PatternElement, COMPILED_SIZE> elements{};
    int n = 0;
    for (int32_t i = 0; i < length && n < COMPILED_SIZE - 1;) {
        int used = 1;
        elements[n].kind = PE_LITERAL;
        elements[n].value = pattern_code(forward + i, length - i, used);
        ++n;
        i += used;
    }
    if (direction == BACKWARD) {
        for (int a = 0, b = n - 1; a < b; ++a, --b)
            std::swap(elements[a], elements[b]);
    }
    return scan_compiled(elements.data(), direction, where);
}

int32_t match_distance(const Position& from, const Position& to)
{
    return distance(from, to);
}

void save_match()
{
    SearchState& s = state();
    copy_match_from({s.match_line, s.match_offset});
}

bool expand_for_display(const char* text, char* out, int room)
{
    int n = 0;
    for (const auto* t = reinterpret_cast<const unsigned char*>(text); *t; ++t) {
        unsigned c = *t;
        int width = c == 13 ? 4 : (c < 32 || c == 127 || c == '%') ? 2 : 1;
        // Never write past the room, whatever the width of the character.
        if (n + width + 2 > room) {
            out[n++] = '$';
            out[n] = 0;
            return false;
        }
        if (c == 13) {
            std::memcpy(out + n, "<NL>", 4);
            n += 4;
        } else if (c < 32 || c == 127) {
            out[n++] = '^';
            out[n++] = static_cast<char>(c ^ 64);
        } else if (c == '%') {
            out[n++] = '%';
            out[n++] = '%';
        } else {
            out[n++] = static_cast<char>(c);
        }
        if (room - n < 4) {
            out[n++] = '$';
            out[n] = 0;
            return false;
        }
    }
    out[n] = 0;
    return true;
}
