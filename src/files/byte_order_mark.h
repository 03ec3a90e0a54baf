#pragma once
#include <cstdint>

struct Buffer;
struct Line;

// A UTF-8 file's byte order mark (U+FEFF first in the file) is not text:
// the buffer keeps it as a property, so typing at the top goes after it and
// no deletion reaches it, and a save writes it back first.
constexpr unsigned char BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};
constexpr int32_t BYTE_ORDER_MARK_LENGTH = 3;

// Takes the mark off the start of line, a line of b just read as UTF-8,
// as a change of b (a read over text is undone whole); false, changing
// nothing, when line does not start with one.
bool take_byte_order_mark(Buffer* b, Line* line);
// Whether a save of b writes the mark first: a UTF-8 buffer read with one.
bool writes_byte_order_mark(const Buffer* b);
