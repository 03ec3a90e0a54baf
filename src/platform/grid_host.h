#pragma once
#include "platform/cell_grid.h"
#include "platform/host.h"
#include "platform/input_queue.h"
#include "platform/key_decoder.h"

// What both hosts give alike: the video services from their one cell grid
// (what the fake host shows the tests is what the terminal host draws), and
// the mouse and shift keys as read from their input queue.
class GridHost : public Host {
public:
    GridHost(int rows, int columns) : grid_(rows, columns) {}

    void video_write(uint16_t segment, int row, int column, const ScreenCell* cells,
                     int count) override;
    void set_cursor(int row, int column) override;
    void get_cursor(int& row, int& column) override;
    void scroll_up(int lines, int top, int left, int bottom, int right,
                   uint8_t attribute) override;
    void teletype(char32_t c, uint8_t attribute) override;
    void screen_size(int& rows, int& columns) override;

    uint8_t shift_flags() override { return shift_; }
    void mouse_state(int& buttons, int& x, int& y) override;
    void mouse_move(int x, int y) override;

protected:
    // Teletype of the bell character.
    virtual void bell() = 0;
    // A write to the segment the adapter does not show.
    virtual void stray_write() {}
    // What the decoder has made of the terminal's bytes, into the queue.
    void queue_decoded(KeyDecoder& decoder);

    CellGrid grid_;
    // Keys and mouse reports in arrival order; a report becomes the mouse's
    // state (and its shift keys the shift flags) when the editor asks for it.
    InputQueue input_;
    MouseReport mouse_;
    uint8_t shift_ = 0;
};
