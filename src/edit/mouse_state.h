#pragma once

// What the mouse commands remember between events.
struct MouseState {
    int last_row = 0;        // position of the previous mouse command's event
    int last_column = 0;
    int last_command = 0;    // 0, MOUSE_MOVE or MOUSE_REGION
    int click_count = 0;     // consecutive events of one kind at one cell
    bool diagflag = false;   // $diagflag: a diagonal drag may scroll sideways
    int column = 0;          // $xpos: where the last mouse event was
    int row = 0;             // $ypos
};
