/*
 * Answers the video calls from the shared cell grid and the mouse calls from the input queue.
 * Decoded input enters through queue_decoded and waits in arrival order; a mouse report changes
 * the stored state when it is taken from the queue.
 */
#include "platform/grid_host.h"

void GridHost::video_write(uint16_t segment, int row, int column, const ScreenCell* cells,
                           int count)
{
    if (!grid_.write(segment, row, column, cells, count))
        stray_write();
}

void GridHost::mouse_state(int& buttons, int& x, int& y)
{
    input_.take_mouse(mouse_, shift_);
    buttons = mouse_.buttons;
    x = mouse_.x;
    y = mouse_.y;
    mouse_.buttons &= MOUSE_BUTTON_BITS;  // wheel steps are told once, as a wheel driver does
}

void GridHost::mouse_move(int x, int y)
{
    mouse_.x = x;
    mouse_.y = y;
}

void GridHost::set_cursor(int row, int column)
{
    grid_.set_cursor(row, column);
}

void GridHost::get_cursor(int& row, int& column)
{
    row = grid_.cursor_row();
    column = grid_.cursor_column();
}

void GridHost::scroll_up(int lines, int top, int left, int bottom, int right, uint8_t attribute)
{
    grid_.scroll_up(lines, top, left, bottom, right, attribute);
}

void GridHost::teletype(char32_t c, uint8_t attribute)
{
    // The bell is sounded by the host and never reaches the grid, so the cursor stays where it is.
    if (c == 7) {
        bell();
        return;
    }
    grid_.teletype(c, attribute);
}

void GridHost::screen_size(int& rows, int& columns)
{
    rows = grid_.rows();
    columns = grid_.columns();
}

void GridHost::queue_decoded(KeyDecoder& decoder)
{
    while (decoder.ready()) {
        DecodedInput d = decoder.take();
        // Mouse positions are in pixels of 8 by 8 cells: column 10, row 2 is queued as x 80, y 16.
        if (d.is_mouse)
            input_.push_mouse(d.buttons, d.column * 8, d.row * 8, d.shift);
        else
            input_.push_byte(d.byte, d.pasted);
    }
}
