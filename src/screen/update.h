#pragma once
#include <cstdint>

struct Line;
struct Window;

// The steps of update_display, for the update itself and its tests.

// Text rows of a window: one more when there are no mode lines.
int text_rows(const Window* window);
// Lines from top to target (0 when they are the same line), walking at
// most limit lines; -1 when target is not met first.
int lines_between(const Line* top, const Line* target, const Line* header, int limit);
// Picks a new top line when point has left the window or a reframe is asked.
void reframe(Window* window);
// The window row a reframe puts point on when it is not smooth scrolling:
// the force row asked for, else the middle.
int reframe_row(const Window* window, int rows);
void update_point_line(Window* window);
void update_window(Window* window);
void draw_mode_line(Window* window);
void update_position();
void update_extended();
void update_unextend();
void update_garbage();
void update_physical(bool force);
