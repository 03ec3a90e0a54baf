#pragma once

struct Line;

// Drops what is held for a line's links elsewhere, before its memory is
// freed or reused; the line is then linked to itself.
void line_forget_links(Line* line);
