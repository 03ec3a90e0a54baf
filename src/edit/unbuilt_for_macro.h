#pragma once
// Editing state the macro language reads and sets, declared here until the
// editing subsystem's own headers carry them.
#include "status.h"

int point_column(bool stop_at_text);   // $curcol
Status move_to_column(int column);
int point_line_number();               // $curline
int goal_column();                     // $target
void set_goal_column(int column);
int soft_tab_size();                   // $softtab
void set_soft_tab_size(int size);
// The region from its start, at most 127 characters, 13 for a line break;
// none when there is no region ($region).
const char* region_text();
