#pragma once
#include <cstdint>

#include "text/characters.h"
#include "text/line.h"

// Display columns along a very long line, remembered at checkpoints on the
// line asked about last, so that typing into it and moving along it walk
// only the text near point. The text layer's line watch says which
// checkpoints an edit left standing.

// The column after the characters of line that start before offset.
int32_t memo_line_columns(const Line* line, int32_t offset, const Codec& codec, int tab);
// The first character of line starting before to that ends past column
// limit (to when none does), counted from the line's start; *start_col
// gets its column.
int32_t memo_line_reach(const Line* line, int32_t to, int32_t limit, const Codec& codec, int tab,
                        int32_t* start_col);
