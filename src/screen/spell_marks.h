#pragma once
#include <cstdint>

struct Line;
struct Window;

// Misspelled words on screen, underlined by the row drawer when $spell is
// on. Nothing is done (and the screen is as without it) when it is off.

// Row r of window w shows line from first_column: underline its
// misspelled words; the word at point in the current window waits until
// point leaves it.
void mark_misspellings(const Window* w, int row, const Line* line, int32_t first_column);
// The same for a row of a wrapped window, showing bytes [from, to) of line.
void mark_misspellings_part(const Window* w, int row, const Line* line, int32_t from, int32_t to);
// After the windows are drawn: the word that waited is marked once point
// has left it.
void mark_left_word();
