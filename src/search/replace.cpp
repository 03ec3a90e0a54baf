// replace-string and query-replace-string.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/user_io.h"
#include "screen/text_report.h"
#include "search/search_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "search/pattern.h"
#include "search/search.h"
#include "text/window.h"

namespace {

// Replaces matches of the search pattern from point onward, either all at once or after asking
// about each one. The two commands at the end share one loop, which reads both texts, scans
// forward to a match, replaces or skips it, and finally shows the count. When not asking,
// non-empty matches within one line may be gathered into a batch and spliced in together. Pattern,
// replacement and latest match live in the shared search state, so a scan must come before any
// step that reads the match length or text.
constexpr const char* kQueryHelp =
    "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help: ";

SearchState& state() { return g_search; }

// Moves point n characters; stops at the edge of the buffer.
void move_point(Window* w, int32_t n, int direction)
{
    Position p{w->point_line, w->point_offset};
    // next_char passes a line end as one character and returns a negative value at the buffer's
    // edge without moving p, so a count that is too large ends there.
    while (n-- > 0)
        if (next_char(p, direction) < 0)
            break;
    w->point_line = p.line;
    w->point_offset = p.offset;
    w->flags |= WFMOVE;
}

// Counts bytes. A line break in these texts is the single byte 13, so the result equals the number
// of steps move_point needs to cross the text.
int32_t text_length(const char* t)
{
    return static_cast<int32_t>(std::strlen(t));
}

// The number of characters a replacement will insert.
int32_t inserted_length(const char* replacement)
{
    SearchState& s = state();
    if (!(s.replacement_magic && magic_mode() && s.compiled_replacement[0].kind != RE_END))
        return text_length(replacement);
    // Matched text counts at its current length: pieces "<", the match "abc" and ">" give 1 + 3 +
    // 1 = 5. Call this before the edit, while match_text() still holds the text being replaced.
    int32_t n = 0;
    for (const auto& e : s.compiled_replacement) {
        if (e.kind == RE_END)
            break;
        n += text_length(e.kind == RE_MATCH ? match_text() : e.text);
    }
    return n;
}

// What one replacement removed, so that undo can put it back exactly.
struct Undo {
    bool known = false;
    Position after{};          // just after the inserted text
    int32_t inserted = 0;      // characters inserted
    // Owned here until an undo hands it to the search state. It is null when the copy could not be
    // allocated, and undo is then refused.
    char* removed = nullptr;   // the text the replacement deleted
    int32_t removed_length = 0;

    void forget()
    {
        known = false;
        delete[] removed;
        removed = nullptr;
    }
    ~Undo() { delete[] removed; }
};

// The caller owns the copy and frees it with delete[]; null means there was no memory.
char* duplicate_text(const char* t)
{
    size_t n = std::strlen(t);
    auto* c = new (std::nothrow) char[n + 1];
    if (c)
        std::memcpy(c, t, n + 1);
    return c;
}

// Whether the replacement can hold a line break.
bool replacement_may_break_line()
{
    SearchState& s = state();
    if (std::strchr(s.replacement, '\r'))
        return true;
    if (!(s.replacement_magic && magic_mode()))
        return false;
    for (const auto& e : s.compiled_replacement) {
        if (e.kind == RE_END)
            break;
        // A piece that repeats the match needs no test: only matches ending within their line are
        // batched, so their text holds no line break.
        if (e.kind != RE_MATCH && std::strchr(e.text, '\r'))
            return true;
    }
    return false;
}

// Replaces the match at point and every further one on the same line
// together, building the line once. A pattern that cannot match a line
// break nor looks at a line's start sees the same text ahead of point
// whether or not the replacements before it are made yet. found_ahead: the
// scan stopped at a match the caller must handle (on a later line, or empty).
Status replace_on_line(int flag, int count, int& matches, int& substitutions, bool& found_ahead,
                       bool& finished)
{
    SearchState& s = state();
    Window* w = current_window();
    Line* L = w->point_line;
    std::vector<LineSplice> splices;
    std::string texts;
    found_ahead = finished = false;
    for (;;) {
        std::string replacement = replacement_for_match(s.replacement, true);
        if (replacement.size() > static_cast<size_t>(INT32_MAX))
            return FALSE;
        splices.push_back({w->point_offset, s.match_length, static_cast<int64_t>(texts.size()),
                           static_cast<int32_t>(replacement.size())});
        texts += replacement;
        ++substitutions;
        if (flag && matches >= count)
            break;
        w->point_offset += s.match_length;
        Status found = use_compiled_pattern() ? scan_compiled(compiled_pattern(), FORWARD, AT_START)
                                              : scan_plain(s.pattern, FORWARD, AT_START);
        if (found != TRUE) {
            finished = true;
            break;
        }
        if (w->point_line != L || s.match_length == 0 ||
            w->point_offset + s.match_length > L->length) {
            found_ahead = true;
            break;
        }
        ++matches;
    }
    Position ahead{w->point_line, w->point_offset};
    bool match_on_line = s.match_line == L;
    w->point_line = L;
    Status done = text_reported(line_splice(splices.data(), splices.size(),
                              reinterpret_cast<const unsigned char*>(texts.data())));
    if (done != TRUE) {
        substitutions -= static_cast<int>(splices.size());
        return done;
    }
    if (match_on_line)
        s.match_line = w->point_line;
    if (found_ahead) {
        w->point_line = ahead.line;
        w->point_offset = ahead.offset;
    }
    w->flags |= WFMOVE;
    return TRUE;
}

// The lines a whole-buffer replace leaves alone between the ones it
// rebuilds are moved into the slab being filled (line_repack) when the
// rebuilt lines are dense, so that the file's slabs empty and are given
// back; where they are sparse the slabs stay nearly full and nothing moves.
// A gap of at most this many lines is short; they are dense while short
// gaps outnumber long ones this many times over.
constexpr int REPACK_SHORT_GAP = 16;
constexpr long REPACK_DENSE = 4;

struct Repack {
    Line* from = nullptr;     // the line after the last one rebuilt
    long short_gaps = 0;
    long long_gaps = 0;
};

// Moves the lines from r.from up to to, origin following.
void repack_unchanged(Repack& r, Line* to, Position& origin)
{
    if (!r.from)
        return;
    Line* header = current_buffer()->header_line;
    Line* l = r.from;
    for (int n = 0; l != to; ++n, l = l->next) {
        if (l == header)
            return;
        if (n == REPACK_SHORT_GAP) {
            ++r.long_gaps;
            break;
        }
    }
    if (l == to)
        ++r.short_gaps;
    if (r.short_gaps < REPACK_DENSE * r.long_gaps)
        return;
    for (l = r.from; l != to && l != header;) {
        Line* next = l->next;
        Line* moved = line_repack(l);
        if (origin.line == l)
            origin.line = moved;
        l = next;
    }
}

Status replace_loop(bool asking, int flag, int count)
{
    SearchState& s = state();
    Window* w = current_window();
    if (!w || !w->buffer)
        return FALSE;
    if (w->buffer->modes & MODE_VIEW)
        return report_read_only();
    if (flag && count < 0)
        return FALSE;
    Status status = read_pattern(msg(asking ? Msg::QueryReplacePrompt : Msg::ReplacePrompt), s.pattern, true);
    if (status != TRUE)
        return status;
    if (read_pattern(msg(Msg::WithPrompt), s.replacement, false) == ABORT)
        return ABORT;
    // MAGIC switched on after the texts were read: compile them now.
    if (magic_mode()) {
        if (s.compiled[0].kind == PE_END && compile_pattern() != TRUE)
            return FALSE;
        if (s.replacement[0] != 0 && s.compiled_replacement[0].kind == RE_END && compile_replacement() != TRUE)
            return FALSE;
    }

    int32_t pattern_length = text_length(s.pattern);
    bool newline_pattern = pattern_length > 0 && s.pattern[pattern_length - 1] == 13;
    bool last_line = false;

    char question[256] = {};
    if (asking) {
        char shown_pattern[43];
        char shown_replacement[43];
        expand_for_display(s.pattern, shown_pattern, 42);
        expand_for_display(s.replacement, shown_replacement, 42);
        // Amharic puts the verb last: 'ሰላም'ን በ'ደና' ልተካው?
        std::snprintf(question, sizeof question, "'%s'%s %s'%s' %s? ",
                      message_text(shown_pattern).c_str(), msg(Msg::QueryObject), msg(Msg::QueryJoin),
                      message_text(shown_replacement).c_str(), msg(Msg::QueryLeadIn));
    }
    Undo undo;
    Position origin{w->point_line, w->point_offset};
    int substitutions = 0;
    int matches = 0;

    // Many matches on one line are replaced together when nothing can
    // depend on the text before point or put a line break in the line.
    const bool by_line = !asking &&
                         (use_compiled_pattern() ? compiled_pattern_stays_in_line()
                                                 : !std::strchr(s.pattern, '\r')) &&
                         !replacement_may_break_line();
    bool found_ahead = false;
    Repack repack{w->point_line};
    while ((!flag || matches < count) && !(newline_pattern && last_line)) {
        if (!found_ahead) {
            Status found = use_compiled_pattern()
                               ? scan_compiled(compiled_pattern(), FORWARD, AT_START)
                               : scan_plain(s.pattern, FORWARD, AT_START);
            if (found != TRUE)
                break;
        }
        found_ahead = false;
        ++matches;
        last_line = w->point_line->next == w->buffer->header_line;
        if (by_line && s.match_length > 0 &&
            w->point_offset + s.match_length <= w->point_line->length) {
            bool finished = false;
            repack_unchanged(repack, w->point_line, origin);
            Line* before = w->point_line->previous;
            Status done = replace_on_line(flag, count, matches, substitutions, found_ahead, finished);
            if (done != TRUE)
                return done;
            repack.from = before->next->next;
            if (finished)
                break;
            continue;
        }

        repack.from = nullptr;
        bool replace = !asking;
        bool skip = false;
        if (asking) {
            message_write(question);
            for (;;) {
                (void)update_display(true);
                int key = get_raw_key();
                if (key == 0)
                    key = user_port().complete_key(key);  // never a byte of a longer key as an answer
                message_erase();
                if (key == 'y' || key == 'Y' || key == ' ') {
                    replace = true;
                    break;
                }
                if (key == 'n' || key == 'N') {
                    skip = true;
                    break;
                }
                if (key == '!') {
                    asking = false;
                    replace = true;
                    break;
                }
                if (key == 'u' || key == 'U') {
                    if (!undo.known || !undo.removed) {
                        ring_bell();
                        message_write(question);
                        continue;
                    }
                    w->point_line = undo.after.line;
                    w->point_offset = undo.after.offset;
                    move_point(w, undo.inserted, BACKWARD);
                    Status undone = delete_and_insert(undo.inserted, undo.removed, false);
                    if (undone != TRUE)
                        return undone;
                    --substitutions;
                    move_point(w, undo.removed_length, BACKWARD);
                    // The match asked about is now the restored one.
                    s.match_line = w->point_line;
                    s.match_offset = w->point_offset;
                    s.match_length = undo.removed_length;
                    delete[] s.match_text;
                    s.match_text = undo.removed;
                    undo.removed = nullptr;
                    undo.forget();
                    last_line = w->point_line->next == w->buffer->header_line;
                    message_write(question);
                    continue;
                }
                if (key == '.') {
                    w->point_line = origin.line;
                    w->point_offset = origin.offset;
                    w->flags |= WFMOVE;
                }
                if (key == '.' || key == 7) {
                    message_write(msg(Msg::SearchAborted));
                    return FALSE;
                }
                if (key != '?')
                    ring_bell();
                message_write(kQueryHelp);
            }
        }
        if (skip) {
            move_point(w, 1, FORWARD);
            continue;
        }
        if (!replace)
            continue;

        Line* before_origin = nullptr;
        bool origin_unknown = false;
        if (origin.line == w->point_line) {
            before_origin = origin.line->previous;
            origin_unknown = true;
        }
        int32_t length = s.match_length;
        char* removed = asking ? duplicate_text(match_text()) : nullptr;
        int32_t inserted = inserted_length(s.replacement);
        Status done = delete_and_insert(length, s.replacement, true);
        if (origin_unknown)
            origin = {before_origin->next, 0};
        if (done != TRUE) {
            delete[] removed;
            return done;
        }
        if (asking) {
            undo.forget();
            undo.known = true;
            undo.after = {w->point_line, w->point_offset};
            undo.inserted = inserted;
            undo.removed = removed;
            undo.removed_length = length;
        } else if (length == 0) {
            message_write(msg(Msg::EmptyMatch));
            return FALSE;
        }
        ++substitutions;
    }
    // The number stays outside the catalogue text, whose letters are glyphs.
    message_write("%D %s", substitutions,
                  msg(substitutions > 1 ? Msg::SubstitutionCountPlural : Msg::SubstitutionCount));
    return TRUE;
}

} // namespace

Status replace_string(int flag, int count) { return replace_loop(false, flag, count); }
Status query_replace_string(int flag, int count) { return replace_loop(true, flag, count); }
