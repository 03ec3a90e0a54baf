#include "command/transliteration.h"

#include "command/command_loop.h"
#include "screen/message_line.h"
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
    if (previous >= 'a' && previous <= 't')
        return 0x86 + 6 * (previous - 'a') + k;
    if (previous >= 'u' && previous <= 'x')
        return 0x5A - 6 * (previous - 'u') - k;
    return -1;
}

KeyCode transliterate(KeyCode key, KeyCode previous)
{
    int code = syllable_code(previous, key);
    if (code < 0) {
        // "y" has no row: keep the y and let the key go in as typed.
        ring_bell();
        return key;
    }
    Window* w = current_window();
    if (w->point_offset > 0) {
        --w->point_offset;
    } else if (w->point_line->previous != w->buffer->header_line) {
        w->point_line = w->point_line->previous;
        w->point_offset = w->point_line->length;
        w->flags |= WFMOVE;
    } else {
        // Nothing before point to combine with (the letter went elsewhere).
        return key;
    }
    (void)line_delete(1, false);
    return code;
}
