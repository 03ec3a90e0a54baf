#pragma once
#include <cstdint>

#include "base/status.h"

struct Line;

// Bits of this_command_flags / last_command_flags that the editing commands use.
constexpr int COMMAND_LINE_MOTION = 0x01;   // a line motion: keep the goal column
constexpr int COMMAND_KILLED = 0x02;        // killed text: the next kill appends

// $target: the display column of line motion.
int goal_column();
void set_goal_column(int column);
// $fillcol: where word wrap and fill-paragraph break lines; 0 disables wrap.
int fill_column();
void set_fill_column_value(int column);
// $softtab: the soft tab size; 0 means real tab characters.
int soft_tab_size();
void set_soft_tab_size(int size);

// The display column of point; with stop_at_text, the walk ends at the
// first byte that is neither space nor tab (the indentation column).
int point_column(bool stop_at_text);
// Moves point to the first offset whose column is not below column, or to
// the line's end; TRUE when that column is reached.
Status move_to_column(int column);
// Line number of point, 1 for the first line; lines + 1 at the end of the buffer.
int point_line_number();
// next-line and previous-line by buffer lines, whether or not the window
// wraps (the commands move by screen rows when it does).
Status next_text_line(int flag, int count);
Status previous_text_line(int flag, int count);
// The offset of line's first character that would pass the goal column.
int32_t offset_for_goal(const Line* line);

// Whether the byte under point is a word character (a case-table letter or a digit).
bool in_word();

// Empties the kill buffer unless the previous command killed; marks this one as a kill.
void prepare_kill();
// The start of a command that kills count things ahead: refused in a
// read-only buffer and FALSE for a negative count; else TRUE, the kill
// prepared.
Status start_kill_ahead(int count);

// The body of the four mode commands.
Status set_mode(bool add, bool global);

// The text between point and mark 0.
struct Region {
    Line* line;        // where the region starts
    int32_t offset;    // offset of the start in that line
    int32_t size;      // characters, each line end counting one
};
// Fills region; without mark 0 the no-mark message and FALSE.
Status find_region(Region& region);
// Lines the region touches; point moves to its start. 0 without a region.
int region_line_count();
// The first 127 characters of the region, or "ERROR".
const char* region_text();

// Whether the current buffer is in VIEW mode (changes are refused).
bool view_mode_on();
