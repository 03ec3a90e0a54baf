/*
 * Turns the search pattern and the replacement text into arrays of elements, and searches the
 * current buffer with the pattern's array. compile_pattern fills a forward array and a reversed
 * copy in g_search, so a backward search runs the same matcher over the reversed elements.
 * scan_compiled walks from point, skips places that cannot start a match, and hands the others to
 * match_here, which recurses at repeated elements and notes failed tries in a memo. Callers ask
 * use_compiled_pattern first, because it may recompile for the buffer's encoding, and then fetch
 * the array. A successful scan moves point and leaves the match's place, length and text in
 * g_search.
 */
#include "search/pattern.h"

#include <cstring>
#include <new>

#include <utf8proc.h>

#include "edit/case_tables.h"
#include "search/search_state.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "search/code_search.h"
#include "search/search.h"
#include "text/window.h"

namespace {

SearchState& state() { return g_search; }

void set_member(CharacterSet* set, int c)
{
    // The high bits of c choose the byte and the low three the bit: 'A' is 65, so byte 8, bit 1.
    // Callers must keep c from 0 to 255.
    set->bits[c >> 3] |= static_cast<unsigned char>(1u << (c & 7));
}

bool is_member(const CharacterSet* set, int32_t c)
{
    // A negative c would index before the bitmap, so element_matches turns those away before a
    // class is consulted.
    if (c < 256)
        return (set->bits[c >> 3] >> (c & 7)) & 1u;
    for (const CodeRange& r : set->ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// Members from first to last: the bits below 256, ranges above.
void add_members(CharacterSet* set, int32_t first, int32_t last)
{
    // For 250 to 300 this sets the six bits 250 to 255, and the range pushed below is 256 to 300.
    // Callers pass first no greater than last.
    for (int32_t k = first; k <= last && k < 256; ++k)
        set_member(set, static_cast<int>(k));
    if (last >= 256)
        set->ranges.push_back({first < 256 ? 256 : first, last});
}

// Membership with case taken into account. PE_NOT_CLASS negates this whole answer, so outside
// exact mode [^A] also refuses 'a'.
bool class_has(const CharacterSet* set, int32_t c)
{
    if (is_member(set, c))
        return true;
    if (exact_mode())
        return false;
    if (search_codec().unicode()) {
        const int32_t folded = fold_code(c);
        // Both cases are tried because the set holds the characters as typed: with [A-Z], 'q' is
        // found through its uppercase 'Q'. Values from RAW_BYTE_BASE up are kept away from
        // utf8proc_toupper.
        return (folded != c && is_member(set, folded)) ||
               (c < RAW_BYTE_BASE && is_member(set, utf8proc_toupper(c)));
    }
    if (is_letter(c))
        return is_member(set, swap_case(c));
    return false;
}

// The class character at p[i]: the search character (i moves to its last
// byte).
int32_t class_char(const unsigned char* p, int& i, const Codec& codec)
{
    if (codec.single_byte() || p[i] < 0x80)
        return p[i];
    int used = 1;
    int32_t c = pattern_code(p + i, static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(p + i))), used);
    i += used - 1;
    return c;
}

// Compiles the class that starts at pattern[i] ('['); leaves i on the
// closing ']'. Fills element on success.
bool compile_class(const unsigned char* p, int& i, PatternElement& element)
{
    // The set belongs to this function until the class is complete, so each error return after
    // this point has to delete it.
    auto* set = new (std::nothrow) CharacterSet{};
    if (!set) {
        message_write(msg(Msg::OutOfMemory));
        return false;
    }
    const Codec& codec = search_codec();
    ++i;
    element.kind = PE_CLASS;
    if (p[i] == '^') {
        element.kind = PE_NOT_CLASS;
        ++i;
    }
    if (p[i] == ']') {
        message_write(msg(Msg::NoCharactersInClass));
        delete set;
        return false;
    }
    // An escape lets ']' be the first member, which would otherwise count as an empty class, or
    // '^' one that does not negate.
    if (p[i] == '\\' && p[i + 1] != 0)
        ++i;
    if (p[i] == 0) {
        message_write(msg(Msg::ClassNotEnded));
        delete set;
        return false;
    }
    // The first member is read outside the loop, so a leading '-' is an ordinary member, and a
    // range in the loop has a previous character to start from.
    int32_t previous = class_char(p, i, codec);
    add_members(set, previous, previous);
    ++i;
    while (p[i] != 0 && p[i] != ']') {
        // A '-' just before the closing bracket has no upper end and stands for itself, as in
        // [a-].
        if (p[i] == '-' && p[i + 1] == ']') {
            set_member(set, '-');
            previous = '-';
            ++i;
        } else if (p[i] == '-' && p[i + 1] != 0) {
            ++i;
            int32_t last = class_char(p, i, codec);
            // The lower end is already in the set, so [a-f] adds b to f here. An end at or below
            // previous adds nothing.
            if (last > previous)
                add_members(set, previous + 1, last);
            // The end of one range can begin the next: [a-c-e] adds b and c, then d and e.
            previous = last;
            ++i;
        } else {
            if (p[i] == '\\' && p[i + 1] != 0)
                ++i;
            previous = class_char(p, i, codec);
            add_members(set, previous, previous);
            ++i;
        }
    }
    if (p[i] != ']') {
        message_write(msg(Msg::ClassNotEnded));
        delete set;
        return false;
    }
    // Ownership passes to the element here; clear_compiled_pattern later deletes the set through
    // the forward array.
    element.set = set;
    return true;
}

// One step of a match: a whole character, a byte where every character is
// one.
int32_t step(Position& position, int direction, bool single_byte)
{
    return single_byte ? next_char(position, direction) : next_code(position, direction);
}

} // namespace

// Frees the class sets and empties both arrays. The pattern text itself is kept, so it can be
// compiled again.
void clear_compiled_pattern()
{
    SearchState& s = state();
    for (auto& e : s.compiled) {
        if (e.kind == PE_END)
            break;
        // The mask drops PE_REPEAT, so the set of a repeated class such as [ab]* is freed too. The
        // reversed array holds the same pointers and must not delete them a second time.
        if ((e.kind & 0xFF) == PE_CLASS || (e.kind & 0xFF) == PE_NOT_CLASS)
            delete e.set;
        e = PatternElement{};
    }
    s.compiled[0] = PatternElement{};
    // Ending the reversed array at its first element is enough to keep its old set pointers from
    // being reached.
    s.reversed_compiled[0] = PatternElement{};
    s.pattern_magic = false;
}

void clear_compiled_replacement()
{
    SearchState& s = state();
    for (auto& e : s.compiled_replacement) {
        if (e.kind == RE_END)
            break;
        // Elements for the matched text hold a null pointer, on which delete[] does nothing.
        delete[] e.text;
        e = ReplacementElement{};
    }
    s.compiled_replacement[0] = ReplacementElement{};
}

// Builds both arrays from s.pattern. A character that has no special meaning where it stands
// becomes a literal, and a bad class leaves the arrays empty and returns FALSE.
Status compile_pattern()
{
    SearchState& s = state();
    // Compiling a class sets pattern_magic, so when the flag is off the old array owns no sets and
    // can simply be overwritten.
    if (s.pattern_magic)
        clear_compiled_pattern();
    const auto* p = reinterpret_cast<const unsigned char*>(s.pattern);
    const bool utf8 = !search_codec().single_byte();
    s.compiled_utf8 = utf8;
    int j = 0;
    bool repeatable = false;
    bool failed = false;
    // The last slot is held back for the end element on which the loops over the array stop.
    for (int i = 0; p[i] != 0 && j < COMPILED_SIZE - 1; ++i) {
        PatternElement& e = s.compiled[j];
        e = PatternElement{};
        int ch = p[i];
        switch (ch) {
        case '[':
            if (!compile_class(p, i, e)) {
                e = PatternElement{};
                failed = true;
                // This leaves only the switch; the failed flag then ends the loop.
                break;
            }
            s.pattern_magic = true;
            repeatable = true;
            ++j;
            continue;
        case '^':
            if (j == 0) {
                e.kind = PE_LINE_START;
                s.pattern_magic = true;
                ++j;
                continue;
            }
            break;
        case '$':
            // '$' means the line end only as the pattern's last character; in a$b it is a literal.
            if (p[i + 1] == 0) {
                e.kind = PE_LINE_END;
                s.pattern_magic = true;
                ++j;
                continue;
            }
            break;
        case '*':
            // The star marks the element before it and takes no slot of its own: ab* becomes two
            // elements, the second with PE_REPEAT. With nothing to repeat, as at the start, after
            // '^' or after another star, it is a literal.
            if (repeatable) {
                s.compiled[j - 1].kind |= PE_REPEAT;
                s.pattern_magic = true;
                repeatable = false;
                continue;
            }
            e.kind = PE_LITERAL;
            e.value = '*';
            ++j;
            continue;
        case '.':
            e.kind = PE_ANY;
            s.pattern_magic = true;
            repeatable = true;
            ++j;
            continue;
        case '\\':
            if (p[i + 1] != 0) {
                ch = p[++i];
                // An escape makes the pattern magic even if only literals result, since a plain
                // search of s.pattern would look for the backslash as well. A lone backslash at
                // the end stays a literal.
                s.pattern_magic = true;
            }
            break;
        default:
            break;
        }
        if (failed)
            break;
        if (utf8 && ch >= 0x80) {
            int used = 1;
            ch = pattern_code(p + i, static_cast<int32_t>(std::strlen(s.pattern + i)), used);
            i += used - 1;
        }
        e.kind = PE_LITERAL;
        e.value = ch;
        // A carriage return stands for a line break and cannot be repeated, so a star after it is
        // a literal.
        repeatable = ch != 13;
        ++j;
    }
    s.compiled[j] = PatternElement{};
    if (failed) {
        clear_compiled_pattern();
        return FALSE;
    }
    // Repeat flags travel with their elements: ^ab* reversed is b*, a, line start. This is why
    // match_here must accept a line end first and a line start last.
    for (int k = 0; k < j; ++k)
        s.reversed_compiled[k] = s.compiled[j - 1 - k];
    s.reversed_compiled[j] = PatternElement{};
    return TRUE;
}

// Splits the replacement into literal pieces and markers for the matched text. For ab\&c& the
// pieces are "ab&", "c" and then the match.
Status compile_replacement()
{
    SearchState& s = state();
    clear_compiled_replacement();
    s.replacement_magic = false;
    const char* r = s.replacement;
    int j = 0;
    int run = 0;       // pending plain characters, ending at r[i - 1]
    auto add_literal = [&](const char* from, int n, int extra) -> bool {
        if (j >= COMPILED_SIZE - 1)
            return true;   // cannot happen for 127 characters; keeps the end element
        // Room for the run, the escaped character if there is one, and the terminating zero.
        auto* text = new (std::nothrow) char[n + (extra >= 0 ? 2 : 1)];
        if (!text) {
            message_write(msg(Msg::OutOfMemory));
            return false;
        }
        std::memcpy(text, from, static_cast<size_t>(n));
        if (extra >= 0)
            text[n++] = static_cast<char>(extra);
        text[n] = 0;
        s.compiled_replacement[j].kind = RE_LITERAL;
        s.compiled_replacement[j].text = text;
        ++j;
        return true;
    };
    int i = 0;
    for (; r[i] != 0 && j < COMPILED_SIZE - 1; ++i) {
        if (r[i] == '&') {
            if (run > 0 && !add_literal(r + i - run, run, -1))
                return FALSE;
            run = 0;
            s.compiled_replacement[j].kind = RE_MATCH;
            s.compiled_replacement[j].text = nullptr;
            ++j;
            s.replacement_magic = true;
        } else if (r[i] == '\\') {
            // The start of the run is worked out before i moves on to the escaped character. That
            // character is joined to the run, so the pair makes one piece.
            const char* from = r + i - run;
            int next = '\\';
            if (r[i + 1] != 0)
                next = static_cast<unsigned char>(r[++i]);
            if (!add_literal(from, run, next))
                return FALSE;
            run = 0;
            s.replacement_magic = true;
        } else {
            ++run;
        }
    }
    // A replacement without & or backslash stores no elements at all; users of the array see it
    // empty and take s.replacement as it is.
    if (s.replacement_magic && run > 0 && !add_literal(r + i - run, run, -1))
        return FALSE;
    s.compiled_replacement[j] = ReplacementElement{};
    return TRUE;
}

bool use_compiled_pattern()
{
    SearchState& s = state();
    if (!magic_mode())
        return false;
    // The pattern was compiled for text of the other encoding: again.
    if (s.compiled[0].kind != PE_END && s.compiled_utf8 != !search_codec().single_byte())
        (void)compile_pattern();
    // The result of recompiling can be ignored because a failure clears pattern_magic, so the
    // answer here becomes false.
    return s.pattern_magic;
}

const PatternElement* compiled_pattern() { return state().compiled.data(); }
const PatternElement* reversed_compiled_pattern() { return state().reversed_compiled.data(); }

bool compiled_pattern_stays_in_line()
{
    for (const PatternElement* e = compiled_pattern(); e->kind != PE_END; ++e) {
        // A repeated element is judged like a single one. For a repeated class that holds a line
        // break this answers false although its run would stop at the line's end, which costs a
        // caller only the quicker way.
        switch (e->kind & 0xFF) {
        case PE_LINE_START:
            return false;   // depends on what lies before the match
        case PE_LITERAL:
            if (e->value == 13)
                return false;
            break;
        case PE_CLASS:
            if (class_has(e->set, 13))
                return false;
            break;
        case PE_NOT_CLASS:
            if (!class_has(e->set, 13))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool element_matches(int32_t c, const PatternElement& element)
{
    // Without this test a negated class would accept the negative value that stands for the edge
    // of the buffer.
    if (c < 0)
        return false;
    switch (element.kind & 0xFF) {
    case PE_LITERAL:
        return search_codec().unicode() ? codes_match(c, element.value) : chars_match(c, element.value);
    case PE_ANY:
        return c != 13;
    case PE_CLASS:
        return class_has(element.set, c);
    case PE_NOT_CLASS:
        // A negated class that does not list the line break matches one, unlike '.'.
        return !class_has(element.set, c);
    default:
        message_write("%s %d", msg(Msg::UnknownElement), element.kind & 0xFF);
        return false;
    }
}

namespace {

// The bit of (element, place) in the failure memo, or -1 when the memo does
// not cover it (no scan, another pattern, a place on another line).
int64_t failure_bit(const PatternElement* e, const Position& at)
{
    MatchFailures& f = state().failures;
    // The end element has a row of its own, because match_here also asks about the element after a
    // final repeat; hence the bound is inclusive here and the table has elements + 1 rows.
    if (!f.base || e < f.base || e > f.base + f.elements)
        return -1;
    if (at.line != f.line) {
        // A new line: what failed on the last one says nothing here.
        f.line = at.line;
        // One column more than the line has bytes, since a match can also be tried at the line's
        // end.
        f.columns = at.line->length + 1;
        f.bits.assign((static_cast<std::size_t>(f.elements + 1) * f.columns + 63) / 64, 0);
    }
    if (at.offset < 0 || at.offset >= f.columns)
        return -1;
    // One row for each element: on a line of 9 bytes there are 10 columns, so element 2 at offset
    // 3 has bit 23.
    return static_cast<int64_t>(e - f.base) * f.columns + at.offset;
}

bool known_failure(const PatternElement* e, const Position& at)
{
    int64_t bit = failure_bit(e, at);
    return bit >= 0 && (state().failures.bits[bit / 64] >> (bit % 64) & 1);
}

// A failure may be kept because, within one scan, the text, the direction and the elements stay
// the same, so the same try would fail again.
void remember_failure(const PatternElement* e, const Position& at)
{
    int64_t bit = failure_bit(e, at);
    if (bit >= 0)
        state().failures.bits[bit / 64] |= uint64_t{1} << (bit % 64);
}

// The memo lives for one scan of one pattern over an unchanged buffer.
class FailureScope {
public:
    explicit FailureScope(const PatternElement* elements)
    {
        MatchFailures& f = state().failures;
        f.base = elements;
        f.elements = 0;
        while (elements[f.elements].kind != PE_END)
            ++f.elements;
        // No line equals null, so the first lookup sizes and clears the bits.
        f.line = nullptr;
    }
    // Runs on each way out of the scan, so a later call of match_here outside a scan does not
    // consult old bits.
    ~FailureScope() { state().failures.base = nullptr; }
    FailureScope(const FailureScope&) = delete;
    FailureScope& operator=(const FailureScope&) = delete;
};

} // namespace

// Tries the elements from e on at position. On success position is where the match stopped; on
// failure it may have moved, so callers pass a copy. s.match_length is added to, not set, and has
// to be zeroed before the outermost call.
bool match_here(const PatternElement* e, int direction, Position& position)
{
    SearchState& s = state();
    const int back = direction == FORWARD ? BACKWARD : FORWARD;
    const bool single_byte = search_codec().single_byte();
    if (e->kind == PE_LINE_START) {
        if (position.offset != 0)
            return false;
        ++e;
    }
    // Reached first in a reversed pattern, after a line start as in ^$, or when the rest following
    // a repeat begins with the line end. It is tested without a step, so it takes no character.
    if (e->kind == PE_LINE_END) {
        if (position.offset != position.line->length)
            return false;
        ++e;
    }
    for (; e->kind != PE_END; ++e) {
        int32_t c = step(position, direction, single_byte);
        if (e->kind & PE_REPEAT) {
            int32_t count = 0;
            // The run takes as much as it can but stops at a line break, even for a negated class
            // that would accept one.
            while (c >= 0 && c != 13 && element_matches(c, *e)) {
                c = step(position, direction, single_byte);
                ++count;
            }
            // Step back over the character that ended the run (none when
            // the run stopped at the edge of the buffer without moving).
            if (c >= 0)
                step(position, back, single_byte);
            // Gives back one character at a time until the rest matches. For a*ab on "aaab" the
            // run takes 3; "ab" fails after 3 and matches after 2, so the length is 2 + 2 = 4.
            for (;;) {
                Position trial = position;
                int32_t saved = s.match_length;
                // Patterns such as a*a*a*b would otherwise try the same element at the same place
                // again and again on a long run of a's.
                if (!known_failure(e + 1, position)) {
                    if (match_here(e + 1, direction, trial)) {
                        position = trial;
                        s.match_length += count;
                        return true;
                    }
                    remember_failure(e + 1, position);
                }
                // A failed try may have counted some literals before it gave up.
                s.match_length = saved;
                if (count == 0)
                    return false;
                --count;
                step(position, back, single_byte);
            }
        }
        switch (e->kind) {
        case PE_LINE_START:
            // Only last in a reversed pattern: the step crossed a line
            // start, or could not move because the buffer starts here.
            if (c == 13)
                step(position, back, single_byte);
            return c == 13 || c < 0;
        case PE_LINE_END:
            if (c != 13)
                return false;
            // The line break was only looked at and is not part of the match, so the step over it
            // is taken back.
            step(position, back, single_byte);
            return true;
        default:
            if (!element_matches(c, *e))
                return false;
            ++s.match_length;
        }
    }
    return true;
}

namespace {

// Moves position to the next place, in direction, where a character that
// begins (or ends) with a candidate byte starts (or ends) a match; false
// when the buffer ends first. Candidate bytes inside a character (a stray
// continuation byte searched for) are passed over.
bool to_candidate(const CandidateBytes& candidates, Position& position, int direction,
                  const Line* header)
{
    Line* line = position.line;
    int32_t offset = position.offset;
    if (direction == FORWARD) {
        while (line != header) {
            const int32_t at = find_candidate(line->text, offset, line->length, candidates);
            if (at < line->length) {
                const unsigned char b = line->text[at];
                // A byte that is not of the continuation form 10xxxxxx begins a character by
                // itself, so the costlier boundary check is needed only for the others.
                if ((b & 0xC0) != 0x80 || search_codec().boundary(line, at)) {
                    position = {line, at};
                    return true;
                }
                offset = at + 1;
                continue;
            }
            line = line->next;
            offset = 0;
        }
        return false;
    }
    for (;;) {
        const int32_t at = find_candidate_backward(line->text, offset, candidates);
        if (at >= 0) {
            // Backward, the candidate is the last byte of a character, and the place returned lies
            // just after it.
            if (search_codec().boundary(line, at + 1)) {
                position = {line, at + 1};
                return true;
            }
            offset = at;
            continue;
        }
        if (line->previous == header)
            return false;
        line = line->previous;
        offset = line->length;
    }
}

} // namespace

// Searches from point in the given direction. If nothing is found, FALSE is returned and point
// stays where it was.
Status scan_compiled(const PatternElement* elements, int direction, int where)
{
    SearchState& s = state();
    Window* w = current_window();
    if (!w || !w->buffer)
        return FALSE;
    // Kept now because each try below resets match_length.
    s.previous_match_length = s.match_length;
    FailureScope failures(elements);
    const Line* header = w->buffer->header_line;
    // A pattern that starts with a plain literal can only match where that
    // character is: skip other positions without trying the whole list.
    const bool single_byte = search_codec().single_byte();
    // A repeated literal has PE_REPEAT in its kind and so fails this test: a*b can match where
    // there is no a, and nothing may be skipped.
    const bool literal_first = elements[0].kind == PE_LITERAL;
    const unsigned char* fold = search_fold_table(exact_mode());
    const unsigned char wanted = fold[elements[0].value & 0xFF];
    // In UTF-8 text the skip goes by the bytes that a character matching
    // the literal can begin (or, backward, end) with, so nothing else is
    // decoded. A line break literal is no byte of a line: it is stepped to.
    const bool skip_by_bytes = !single_byte && literal_first && elements[0].value != 13;
    CandidateBytes candidates;
    if (skip_by_bytes) {
        candidate_bytes(elements[0].value, exact_mode(), direction, candidates);
        // Forward, the literals after the first narrow the sequence looked for.
        for (int k = 1; direction == FORWARD && candidates.sequence_length > 0 &&
                        elements[k].kind == PE_LITERAL &&
                        extend_candidate_sequence(candidates, elements[k].value, exact_mode());
             ++k) {
        }
    }

    Position position{w->point_line, w->point_offset};
    while (!at_search_boundary(position.line, position.offset, direction)) {
        if (skip_by_bytes) {
            if (!to_candidate(candidates, position, direction, header))
                break;
        } else if (literal_first && single_byte) {
            const Line* line = position.line;
            int c;
            // Line ends hold no byte in the text, so 13 stands in for them and a pattern that
            // starts with a line break is found there.
            if (direction == FORWARD)
                c = position.offset >= line->length ? 13 : line->text[position.offset];
            else
                c = position.offset == 0 ? 13 : line->text[position.offset - 1];
            if (fold[c] != wanted) {
                // Inside a line the offset is moved directly; crossing to another line is left to
                // step, which also tells when the buffer ends.
                if (direction == FORWARD && position.offset < line->length && line != header) {
                    ++position.offset;
                    continue;
                }
                if (direction == BACKWARD && position.offset > 0) {
                    --position.offset;
                    continue;
                }
                if (step(position, direction, single_byte) < 0)
                    break;
                continue;
            }
        }
        s.match_line = position.line;
        s.match_offset = position.offset;
        s.match_length = 0;
        Position end = position;
        if (match_here(elements, direction, end)) {
            // The length in bytes, whatever the steps were.
            s.match_length = direction == FORWARD ? match_distance(position, end)
                                                  : match_distance(end, position);
            // position is where the try began and end where it stopped; in a backward scan, end is
            // the earlier of the two in the text. replace.cpp passes FORWARD with AT_START and
            // splices from point, so it needs the start of the match.
            Position target = ((where ^ direction) == 1) ? end : position;
            w->point_line = target.line;
            w->point_offset = target.offset;
            w->flags |= WFMOVE;
            if (direction == BACKWARD) {
                // $match holds the matched text, taken from the match's start.
                s.match_line = end.line;
                s.match_offset = end.offset;
                save_match();
                // After the text is saved, the match's place is again where the try began, which
                // in a backward scan is the later end.
                s.match_line = position.line;
                s.match_offset = position.offset;
            } else {
                save_match();
            }
            return TRUE;
        }
        // The step is needed after a failed try: to_candidate accepts the place it is given, so
        // the scan would otherwise stay on the same candidate.
        if (step(position, direction, single_byte) < 0)
            break;
    }
    return FALSE;
}
