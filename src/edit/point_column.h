#pragma once

// The display column of point; with stop_at_text, the indentation column
// when point is beyond it.
int point_column(bool stop_at_text);
