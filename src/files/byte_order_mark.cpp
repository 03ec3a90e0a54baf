/*
 * Strips the mark from a line just read and tells a save whether to write it.
 */
#include "files/byte_order_mark.h"

#include <cstring>

#include "text/buffer.h"
#include "text/line.h"
#include "text/line_watch.h"
#include "text/undo.h"

bool take_byte_order_mark(Buffer* b, Line* line)
{
    if (line == b->header_line || line->length < BYTE_ORDER_MARK_LENGTH ||
        std::memcmp(line->text, BYTE_ORDER_MARK, BYTE_ORDER_MARK_LENGTH) != 0)
        return false;
    // Recorded while the mark's bytes are still in the line.
    undo_record_delete(b, line, 0, BYTE_ORDER_MARK_LENGTH);
    line_note_change(line, 0);
    line->length -= BYTE_ORDER_MARK_LENGTH;
    // The length is already the shortened one, so this moves just what followed the mark.
    std::memmove(line->text, line->text + BYTE_ORDER_MARK_LENGTH, static_cast<size_t>(line->length));
    return true;
}

bool writes_byte_order_mark(const Buffer* b)
{
    return b->byte_order_mark && b->encoding == Encoding::Utf8;
}
