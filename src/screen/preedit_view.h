#pragma once

// What an input method is composing, drawn at point, underlined: it is not
// in the buffer yet.

// Whether the point line must be drawn afresh this update: a preedit is
// shown, or was shown by the update before.
bool preedit_needs_drawing();
// Draws the preedit into the image at row, column (the point's cell),
// moving the rest of the row right; the columns the cursor moves right by
// (to the preedit's cursor), 0 when there is none.
int draw_preedit(int row, int column);
