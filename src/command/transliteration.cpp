/*
 * Turns keys typed with Ethiopic input on into letters, for the buffer at point and for the answer
 * of a prompt. Both paths hand the key to ethiopic_key, which advances a TypingState and returns a
 * step: how many letters to take back and which one to insert. That letter then becomes UTF-8 or a
 * code-page byte, and one the code page lacks is refused. The buffer path edits the line itself
 * and returns the key still to run, while the prompt path leaves the text alone and describes the
 * change in an AnswerEdit.
 */
#include "command/transliteration.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8.h"
#include "command/command_loop.h"
#include "command/ethiopic_typing.h"
#include "command/input_method_typing.h"
#include "command/prompt.h"
#include "command/command_state.h"
#include "platform/font_map.h"
#include "screen/message_line.h"
#include "base/messages.h"
#include "screen/message_catalogue.h"
#include "screen/terminal_driver.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/window.h"

int vowel_column(int key)
{
    switch (key) {
    case 'u': case '2': return 0;
    case 'i': case '3': return 1;
    case 'a': case '4': return 2;
    case 'y': case '5': return 3;
    case 'e': case '8': return 4;
    case 'o': case '9': return 5;
    default: return -1;
    }
}

int syllable_code(int previous, int key)
{
    int k = vowel_column(key);
    if (k < 0)
        return -1;
    if (previous == 'z')
        return 0x80 + k;
    // Six codes to a letter, one for each vowel column: b then i gives 0x86 + 6 * 1 + 1 = 0x8D,
    // and the last pair, t then o, gives 0xFD.
    if (previous >= 'a' && previous <= 't')
        return 0x86 + 6 * (previous - 'a') + k;
    // These rows run downwards, so both terms are subtracted: v then i gives 0x5A - 6 - 1 = 0x53.
    if (previous >= 'u' && previous <= 'x')
        return 0x5A - 6 * (previous - 'u') - k;
    return -1;
}

namespace {

CommandState& command_state() { return g_command; }

// Removes n characters before point on its line; false when it holds fewer.
bool remove_before_point(int n)
{
    const Codec& codec = current_codec();
    Window* w = current_window();
    if (!w || !w->point_line || w->point_line == w->buffer->header_line)
        return false;
    int32_t at = w->point_offset;
    for (int i = 0; i < n; ++i) {
        if (at <= 0)
            return false;
        at = codec.previous(w->point_line, at);
    }
    // The walk above counts characters but line_delete takes bytes. Point moves back first because
    // the deletion runs forward from it; a line that is too short has already returned with point
    // untouched.
    const int32_t bytes = w->point_offset - at;
    w->point_offset = at;
    return text_reported(line_delete(bytes, false)) == TRUE;
}

} // namespace

void refuse_character(char32_t cp)
{
    char name[16];
    code_point_name(cp, name, sizeof name);
    ring_bell();
    message_write(msg(Msg::NotInCodePage), name);
}

KeyCode type_ethiopic_key(KeyCode key)
{
    CommandState& s = command_state();
    const bool utf8 = current_codec().unicode();   // every letter, or the code page's table
    // ethiopic_key changes s.typing, so the earlier state is kept to decide below whether a failed
    // removal calls for a second try.
    const TypingState before = s.typing;
    TypingStep step = ethiopic_key(s.typing, key, utf8);
    if (step.insert == 0)
        return -1;
    KeyCode out;
    if (utf8) {
        out = step.insert < 0x80 ? static_cast<KeyCode>(step.insert) : character_key(step.insert);
    } else {
        const int byte = code_page_byte(ethiopic_font_map(), step.insert);
        if (byte < 0) {
            // Nothing of the sequence stays: the prefix or letter it would
            // have changed goes too.
            typing_refused(s.typing);
            refuse_character(step.insert);
            if (step.remove > 0)
                (void)remove_before_point(step.remove);
            return -1;
        }
        out = byte;
    }
    if (step.bell)
        ring_bell();
    if (step.remove > 0 && !remove_before_point(step.remove)) {
        // What it would combine with is gone: the key goes in on its own.
        if (before.kind == TypingKind::None)
            return out;
        // With the state emptied, the key is read again as if no letter came before it, and the
        // out of the first try is dropped.
        s.typing = {};
        return type_ethiopic_key(key);
    }
    return out;
}

bool type_answer_key(TypingState& state, KeyCode key, const char* text, int n, bool utf8,
                     AnswerEdit& edit)
{
    edit = {};
    // A key outside 0x20..0x7E also ends the sequence under way, so the next letter does not
    // combine across it.
    if (!ethiopic_input() || key < 0x20 || key >= 0x7F) {
        state = {};
        return false;
    }
    const TypingState before = state;
    const TypingStep step = ethiopic_key(state, key, utf8);
    if (step.insert == 0)
        return true;
    if (utf8) {
        edit.count = utf8_encode(static_cast<int32_t>(step.insert),
                                 reinterpret_cast<unsigned char*>(edit.bytes));
    } else {
        const int byte = code_page_byte(ethiopic_font_map(), step.insert);
        if (byte < 0) {
            typing_refused(state);
            refuse_character(step.insert);
            edit.remove = std::min(step.remove, n);  // code-page answers: a byte a letter
            return true;
        }
        edit.bytes[0] = static_cast<char>(byte);
        edit.count = 1;
    }
    if (step.bell)
        ring_bell();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int at = n;
    for (int i = 0; i < step.remove; ++i) {
        if (at <= 0) {
            // The answer no longer holds what the key would combine with.
            state = {};
            if (before.kind == TypingKind::None)
                break;
            // The second call clears edit on entry, so the bytes and count filled in above do not
            // survive.
            return type_answer_key(state, key, text, n, utf8, edit);
        }
        at = utf8 ? utf8_previous(bytes, at) : at - 1;
    }
    // The step counts letters, the edit counts bytes: taking back one three-byte letter from a
    // 7-byte UTF-8 answer leaves at = 4 and remove = 3.
    edit.remove = n - at;
    return true;
}

int answer_character(char32_t cp, bool utf8, char bytes[4])
{
    if (utf8)
        return utf8_encode(static_cast<int32_t>(cp), reinterpret_cast<unsigned char*>(bytes));
    const int byte = display_byte(cp);
    if (byte < 0) {
        refuse_character(cp);
        return 0;
    }
    bytes[0] = static_cast<char>(byte);
    return 1;
}

bool ethiopic_switch_key(KeyCode key)
{
    CommandState& s = command_state();
    if (key != s.ethiopic_on_key && key != s.ethiopic_off_key)
        return false;
    // Each key sets its own state instead of toggling, so pressing the on key twice leaves the
    // input on.
    s.ethiopic_input = key == s.ethiopic_on_key ? 1 : 0;
    mark_mode_lines();  // the mode line may name the input
    return true;
}

