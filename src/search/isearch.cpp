// incremental-search and reverse-incremental-search.
#include <cstdio>
#include <cstring>

#include "base/utf8.h"
#include "screen/terminal_driver.h"
#include "text/buffer.h"
#include "base/user_io.h"
#include "search/search_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "search/search.h"
#include "text/characters.h"
#include "text/window.h"

namespace {

// Runs an interactive search in which keys extend a pattern and point moves to a match as they
// arrive. The two commands at the end go through run_incremental, which saves point, runs the key
// loop and puts point back unless the loop returns TRUE. The loop takes keys from a record that
// also stores them, edits the shared pattern in g_search, echoes it on the message line and either
// extends the current match or scans again. Backspace has no undo of its own: the record is
// shortened, and pattern, point and direction are reset before the remaining keys are replayed.
constexpr int KEY_RECORD_SIZE = 256;
// A key is refused once 255 are held, so the last index written is 254.
constexpr int KEY_RECORD_LIMIT = 255;

SearchState& state() { return g_search; }

// The keys of one incremental search, replayed after a backspace.
struct KeyRecord {
    KeyCode keys[KEY_RECORD_SIZE] = {};
    int count = 0;
    // Index of the next key to replay, or -1 while keys come from the user.
    int replay = -1;
};

// Replayed keys are returned without being recorded again. Once they run out, the display is
// updated and a live key is read, so a replay causes no redraw between its keys.
KeyCode next_search_key(KeyRecord& record)
{
    if (record.replay >= 0 && record.replay < record.count)
        return record.keys[record.replay++];
    record.replay = -1;
    (void)update_display(false);
    // A full record ends the search as if the user had typed the terminator, which is not itself
    // recorded.
    if (record.count >= KEY_RECORD_LIMIT) {
        message_write(msg(Msg::CommandTooLong));
        return search_terminator();
    }
    KeyCode k = get_key();
    // The key is stored before anyone interprets it, so a backspace is already in the record when
    // the loop handles it.
    record.keys[record.count++] = k;
    return k;
}

// Turns a key into the code the loop compares with. A control key loses bit 0x40, so control with
// S (0x53) becomes 0x13, which is 19. A function key keeps its low byte, and other keys pass
// unchanged, possibly above 255.
int reduce_key(KeyCode k)
{
    if (k & CONTROL_FLAG)
        return k & 0xFF & ~0x40;
    if (k & FUNCTION_FLAG)
        return k & 0xFF;
    return k;
}

void ring_bell()
{
    Terminal& t = terminal();
    if (t.put_char)
        t.put_char(7);
    if (t.flush)
        t.flush();
}

// With scripted answers the prompt and the echoes are skipped, while searching goes on as usual.
bool showing() { return !answers_scripted(); }

// Where the next echoed character goes on the message line: the screen
// update between keys moves the cursor to point, so each echo moves back.
int echo_column = 0;

void show_prompt(const char* pattern)
{
    if (!showing())
        return;
    char shown[65];
    // The array has one byte more than the limit passed here.
    expand_for_display(pattern, shown, 64);
    char prompt[384];
    std::snprintf(prompt, sizeof prompt, "%s:  [%s]%s: ", msg(Msg::ISearchPrompt),
                  message_text(shown).c_str(), msg(Msg::EndWithMeta));
    message_write("%s", prompt);  // the pattern may hold a %
    echo_column = message_column();
}

// Shows c after the prompt; message_put_string advances the column.
void echo_char(int c)
{
    if (!showing())
        return;
    char shown[6] = {};
    if (c == 9) {
        std::strcpy(shown, "<TAB>");
    } else if (c == 13) {
        std::strcpy(shown, "<NL>");
    } else if (c < 32) {
        // A control code is shown as a caret and the character 64 above it, so 7 appears as ^G.
        shown[0] = '^';
        shown[1] = static_cast<char>(c + 64);
    } else if (c == 127) {
        shown[0] = '^';
        shown[1] = '?';
    } else {
        shown[0] = static_cast<char>(c);
    }
    move_cursor(terminal().last_row, echo_column);
    message_put_string(message_text(shown).c_str());
    echo_column = message_column();
}

// Shows the character of UTF-8 bytes after the prompt.
void echo_utf8_character(const char* bytes, int count)
{
    if (!showing())
        return;
    const Utf8Char u = utf8_decode(reinterpret_cast<const unsigned char*>(bytes), count);
    move_cursor(terminal().last_row, echo_column);
    message_put_char(u.code);
    // The column advances by the character's display width, counted from where it was written, so
    // the next echo lands after a wide character too.
    set_message_column(echo_column + utf8_width(u.code));
    echo_column = message_column();
}

// Shows the whole pattern again after the prompt.
void echo_pattern(const char* old_pattern, const char* pattern, int length, const Codec& codec)
{
    // Rewriting the prompt also resets echo_column, so the pattern is drawn again from its first
    // character.
    show_prompt(old_pattern);
    for (int i = 0; i < length;) {
        const auto* p = reinterpret_cast<const unsigned char*>(pattern);
        const int n = codec.length(p, length, i);
        if (n > 1)
            echo_utf8_character(pattern + i, n);
        else
            echo_char(p[i]);
        i += n;
    }
}

// The jump tables are rebuilt on each call because the pattern may have changed since the last
// one. A forward scan asks to stop at the end of the match and a backward one at its start;
// extend_match depends on this difference. A failure rings the bell here, so callers need not.
Status scan(int direction)
{
    SearchState& s = state();
    set_jump_tables(s.pattern);
    Status status = direction > 0 ? scan_plain(s.pattern, FORWARD, AT_END)
                                  : scan_plain(s.reversed, BACKWARD, AT_START);
    if (status != TRUE)
        ring_bell();
    return status;
}

void step_point_back(Window* w)
{
    Position p{w->point_line, w->point_offset};
    // The step is made on a copy, so at the edge of the buffer point stays where it is.
    if (next_char(p, BACKWARD) >= 0) {
        w->point_line = p.line;
        w->point_offset = p.offset;
        w->flags |= WFMOVE;
    }
}

// Tries to extend the current match by the character just added.
Status extend_match(Window* w, int c, int direction, int length)
{
    SearchState& s = state();
    // Going forward, point stands just past the match, so only the next character needs comparing.
    // With "ab" matched and c typed, a following c simply moves point over it; anything else leads
    // to a scan for "abc".
    if (direction > 0) {
        Position p{w->point_line, w->point_offset};
        int here = next_char(p, FORWARD);
        if (here >= 0 && chars_match(here, c)) {
            w->point_line = p.line;
            w->point_offset = p.offset;
            w->flags |= WFMOVE;
            return TRUE;
        }
    } else {
        Position p{w->point_line, w->point_offset};
        int i = 0;
        // Going backward, point stands at the start of the match, so the whole pattern, new
        // character included, is compared from there. When it still fits, point does not move.
        for (; i < length; ++i) {
            int here = next_char(p, FORWARD);
            if (here < 0 || !chars_match(here, static_cast<unsigned char>(s.pattern[i])))
                break;
        }
        if (i == length)
            return TRUE;
    }
    return scan(direction);
}

Status incremental_search_loop(int direction)
{
    SearchState& s = state();
    Window* w = current_window();
    if (!w || !w->buffer)
        return FALSE;
    KeyRecord record;
    char old_pattern[PATTERN_SIZE];
    // Typing overwrites s.pattern from index 0, so the earlier pattern is kept for the prompt and
    // for restoring after a backspace.
    std::memcpy(old_pattern, s.pattern, PATTERN_SIZE);
    const Position start{w->point_line, w->point_offset};
    const int start_direction = direction;
    const Codec& codec = buffer_codec(w->buffer);
    const bool utf8 = codec.unicode();   // what the answer's typing holds

    for (;;) {   // one pass per (re)start; a backspace replays from here
        UserPort& typing = user_port();
        typing.reset_answer();
        show_prompt(s.pattern);
        int length = 0;
        Status status = TRUE;
        KeyCode k = next_search_key(record);
        int c = reduce_key(k);
        // Control S, X or R as the first key reuses the previous pattern: length becomes its full
        // length, so later typing appends to it. Any other first key leaves length at 0 and starts
        // a new pattern.
        if (c == 19 || c == 24 || c == 18) {
            length = static_cast<int>(std::strlen(s.pattern));
            for (int i = 0; i < length; ++i)
                echo_char(static_cast<unsigned char>(s.pattern[i]));
            if (c == 18) {
                direction = -1;
                step_point_back(w);
            } else {
                direction = 1;
            }
            // An empty pattern counts as a failed search and is never scanned for.
            status = length > 0 ? scan(direction) : FALSE;
            if (length == 0)
                ring_bell();
            k = next_search_key(record);
            c = reduce_key(k);
        }
        bool restart = false;
        for (;; k = next_search_key(record), c = reduce_key(k)) {
            if (k == search_terminator())
                return TRUE;
            // Control G returns FALSE, which makes run_incremental put point back where the
            // command began.
            if (c == 7)
                return FALSE;
            if (c == 19 || c == 24 || c == 18) {
                direction = c == 18 ? -1 : 1;
                // Repeating the search is also a way out of a failed state, since status is taken
                // afresh from the scan.
                status = length > 0 ? scan(direction) : FALSE;
                continue;
            }
            if (typing.switch_key(k)) {
                typing.reset_answer();
                continue;
            }
            // Typed letters are Ethiopic input as in the text; a character
            // that arrived as itself is taken as it is.
            char added[sizeof AnswerEdit{}.bytes];
            // Stays -1 when neither branch below takes the key, which then falls through to the
            // plain key handling. A count of 0 means the key was taken but adds nothing yet.
            int count = -1;
            AnswerEdit edit;
            if (is_character_key(k)) {
                typing.reset_answer();
                count = typing.answer_character(key_character(k), utf8, added);
            } else if (typing.type_answer_key(k, s.pattern, length, utf8, edit)) {
                // Earlier matches were found with bytes now being replaced, so extending is not
                // enough: point returns to the start and the whole pattern is scanned for. With
                // length 5, remove 3 and count 2, two bytes stay, two are added and length becomes
                // 4.
                if (edit.remove > 0) {
                    // The letter before changes: search again from the start.
                    length -= edit.remove;
                    if (length + edit.count >= PATTERN_SIZE - 1) {
                        message_write(msg(Msg::SearchStringTooLong));
                        return TRUE;
                    }
                    std::memcpy(s.pattern + length, edit.bytes, static_cast<size_t>(edit.count));
                    length += edit.count;
                    s.pattern[length] = 0;
                    echo_pattern(old_pattern, s.pattern, length, codec);
                    w->point_line = start.line;
                    w->point_offset = start.offset;
                    w->flags |= WFMOVE;
                    status = scan(direction);
                    continue;
                }
                count = edit.count;
                std::memcpy(added, edit.bytes, static_cast<size_t>(count));
            }
            if (count >= 0) {
                if (length + count >= PATTERN_SIZE - 1) {
                    message_write(msg(Msg::SearchStringTooLong));
                    return TRUE;
                }
                // An input method may add more than one character at once.
                for (int i = 0; i < count;) {
                    const int n = utf8 ? utf8_decode(reinterpret_cast<const unsigned char*>(added + i),
                                                     count - i).length : 1;
                    if (n > 1)
                        echo_utf8_character(added + i, n);
                    else
                        echo_char(static_cast<unsigned char>(added[i]));
                    // Advancing by at least one byte keeps the loop moving even if the decoder
                    // reports no length.
                    i += n < 1 ? 1 : n;
                }
                // Taken before the bytes are added: a search that fails during this key has
                // already rung the bell in scan, so only one that had failed earlier rings below.
                const bool failed = status == FALSE;
                for (int i = 0; i < count; ++i) {
                    s.pattern[length++] = added[i];
                    s.pattern[length] = 0;
                    // After a failure the remaining bytes still join the pattern, so it holds the
                    // whole input, but no more searching is done for them.
                    if (status != FALSE)
                        status = extend_match(w, static_cast<unsigned char>(added[i]), direction,
                                              length);
                }
                if (failed && count > 0)
                    ring_bell();
                continue;
            }
            typing.reset_answer();
            if (c == 8 || c == 127) {
                // Only the backspace itself is recorded, so there is nothing to take back and the
                // search ends.
                if (record.count < 2)
                    return TRUE;
                // Drops the backspace and the key before it. After a, b and backspace the count
                // goes from 3 to 1, and only a is replayed.
                record.count -= 2;
                w->point_line = start.line;
                w->point_offset = start.offset;
                w->flags |= WFMOVE;
                // Direction keys still in the record will switch it again during the replay, so it
                // must begin as it was at the start.
                direction = start_direction;
                std::memcpy(s.pattern, old_pattern, PATTERN_SIZE);
                record.replay = 0;
                restart = true;
                break;
            }
            // Control Q or V takes the next key literally, which lets control characters into the
            // pattern instead of ending the search.
            if (c == 17 || c == 22) {
                k = next_search_key(record);
                c = reduce_key(k) & 0xFF;
            } else if (c < 32 && c != 9 && c != 10 && c != 13) {
                // Other control characters end the search successfully and are handed back as
                // input, so point stays at the match.
                push_back_key(c);
                return TRUE;
            }
            // Add the character to the pattern.
            if (length >= PATTERN_SIZE - 1) {
                message_write(msg(Msg::SearchStringTooLong));
                return TRUE;
            }
            s.pattern[length++] = static_cast<char>(c & 0xFF);
            s.pattern[length] = 0;
            echo_char(c & 0xFF);
            // A longer pattern is not looked for once a shorter one has failed; the character is
            // kept and the bell rings.
            if (status == FALSE) {
                ring_bell();
                continue;
            }
            status = extend_match(w, c & 0xFF, direction, length);
        }
        if (!restart)
            return TRUE;
    }
}

Status run_incremental(int direction, bool step_back)
{
    Window* w = current_window();
    if (!w || !w->buffer)
        return FALSE;
    // Saved before the step back, so a cancelled reverse search returns to the place where the
    // command was given.
    const Position start{w->point_line, w->point_offset};
    // The last pattern, reused by ^S at the start, as this buffer reads it.
    (void)align_search_texts();
    if (step_back)
        step_point_back(w);
    Status status = incremental_search_loop(direction);
    if (status == TRUE) {
        message_erase();
        return TRUE;
    }
    w->point_line = start.line;
    w->point_offset = start.offset;
    w->flags |= WFMOVE;
    (void)update_display(false);
    message_write(msg(Msg::SearchFailed));
    return status;
}

} // namespace

// A negative count reverses the direction.
Status incremental_search(int, int count) { return run_incremental(count < 0 ? -1 : 1, false); }

Status reverse_incremental_search(int, int count) { return run_incremental(count < 0 ? 1 : -1, true); }
