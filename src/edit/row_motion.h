#pragma once
#include "base/status.h"

// Line motion in a window that wraps: by screen rows, as Emacs's
// visual-line-mode moves, the goal column counted in the row's cells.

// Point down count rows (up when negative); FALSE when it cannot move.
Status move_by_rows(int count);
// The window's first row down count rows (up when negative), point there.
Status page_by_rows(int count);
