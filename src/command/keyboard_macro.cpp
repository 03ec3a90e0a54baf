/*
 * Records raw keys into one array and later hands them back as if they were typed. The commands
 * only switch the mode in g_command; storing and replaying both happen in next_raw_key, one key
 * per call. macro_position is the write index while recording and the read index during playback,
 * and macro_end marks where the recorded keys stop. Starting a recording empties the macro, while
 * playback leaves it in place to be run again.
 */
#include "command/keyboard_macro.h"

#include <vector>

#include "command/command_loop.h"
#include "command/commands.h"
#include "command/prompt.h"
#include "command/command_state.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "search/search.h"

namespace {

CommandState& state() { return g_command; }

// The last slot stays unused: 255 keys at most.
constexpr int MACRO_LIMIT = MACRO_BUFFER_SIZE - 1;

} // namespace

bool keyboard_macro_playing() { return state().macro_mode == MACRO_PLAY; }
bool keyboard_macro_recording() { return state().macro_mode == MACRO_RECORD; }
void keyboard_macro_stop() { state().macro_mode = MACRO_STOP; }

int next_raw_key()
{
    // Pushed-back keys come first in every mode; they neither advance a playback nor enter a
    // recording.
    CommandState& s = state();
    int pushed = take_pushed_key();
    if (pushed >= 0) {
        s.last_key = pushed;
        return pushed;
    }
    if (s.macro_mode == MACRO_PLAY) {
        if (s.macro_position < s.macro_end)
            return s.macro_buffer[s.macro_position++];
        // The repeat count drops only at the end of a pass: from 3 it goes to 2 and 1, each
        // starting another pass, then to 0, which stops after three passes. The macro_end test
        // keeps an empty macro from reading a stale slot.
        if (--s.macro_repeat >= 1 && s.macro_end > 0) {
            s.macro_position = 0;
            return s.macro_buffer[s.macro_position++];
        }
        s.macro_mode = MACRO_STOP;
        (void)update_display(false);
    }
    // A finished playback falls through to here, so the caller still gets a key. Without a reader
    // the abort key's low five bits serve as the key.
    int c = terminal().get_char ? terminal().get_char() : abort_key() & 0x1F;
    s.last_key = c;
    if (s.macro_mode == MACRO_RECORD) {
        s.macro_buffer[s.macro_position++] = c;
        s.macro_end = s.macro_position;
        // The key that fills the buffer is still stored and returned; only later ones go
        // unrecorded.
        if (s.macro_position >= MACRO_LIMIT) {
            s.macro_mode = MACRO_STOP;
            ring_bell();
        }
    }
    return c;
}

int keyboard_macro_position() { return state().macro_position; }

void keyboard_macro_record_text(int mark, std::u32string_view text, bool keep_keys)
{
    CommandState& s = state();
    if (s.macro_mode != MACRO_RECORD || mark < 0 || mark > s.macro_position)
        return;
    // Copied before the rewind to mark, because the loop below overwrites these slots.
    std::vector<int> keys(s.macro_buffer.begin() + mark, s.macro_buffer.begin() + s.macro_position);
    std::vector<int> recorded;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            recorded.push_back(static_cast<int>(cp));
            continue;
        }
        // A character key, as a paste of it is not: its three bytes.
        recorded.insert(recorded.end(), {0, RAW_CHARACTER, static_cast<int>((cp >> 16) & 0xFF),
                                         static_cast<int>((cp >> 8) & 0xFF), static_cast<int>(cp & 0xFF)});
    }
    if (keep_keys)
        recorded.insert(recorded.end(), keys.begin(), keys.end());
    s.macro_position = mark;
    for (int key : recorded) {
        if (s.macro_position >= MACRO_LIMIT) {
            s.macro_mode = MACRO_STOP;
            ring_bell();
            break;
        }
        s.macro_buffer[static_cast<size_t>(s.macro_position++)] = key;
    }
    s.macro_end = s.macro_position;
}

Status begin_macro(int, int)
{
    CommandState& s = state();
    if (s.macro_mode != MACRO_STOP) {
        message_write(msg(Msg::MacroActive));
        return FALSE;
    }
    message_write(msg(Msg::MacroRecordStart));
    s.macro_position = 0;
    s.macro_end = 0;
    s.macro_mode = MACRO_RECORD;
    return TRUE;
}

Status end_macro(int, int)
{
    CommandState& s = state();
    if (s.macro_mode == MACRO_STOP) {
        message_write(msg(Msg::MacroNotActive));
        return FALSE;
    }
    // The keys that invoked this command were recorded before it ran, so playback reaches it
    // again; in play mode it changes nothing and returns TRUE.
    if (s.macro_mode == MACRO_RECORD) {
        message_write(msg(Msg::MacroRecordEnd));
        s.macro_mode = MACRO_STOP;
    }
    return TRUE;
}

Status execute_macro(int, int count)
{
    CommandState& s = state();
    if (s.macro_mode != MACRO_STOP) {
        message_write(msg(Msg::MacroActive));
        return FALSE;
    }
    if (count <= 0)
        return TRUE;
    // No key runs here: the following calls of next_raw_key deliver the macro.
    s.macro_repeat = count;
    s.macro_mode = MACRO_PLAY;
    s.macro_position = 0;
    return TRUE;
}
