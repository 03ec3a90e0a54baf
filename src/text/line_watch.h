#pragma once
#include <cstdint>

#include "text/line.h"

// One line whose text a reader keeps results about (the display columns
// along a very long line): every change to a line's text in place is noted
// here, so the reader knows which of its results still hold.

// Watches line from now on: nothing of it has changed yet.
void line_watch(const Line* line);
// The least offset of line changed since line_watch(line), INT32_MAX when
// none; -1 when line is not the one watched or was freed since.
int32_t line_watch_clean(const Line* line);
// Says that the text of line changed from offset on (0 for all of it).
void line_note_change(const Line* line, int32_t offset);
