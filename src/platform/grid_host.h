#pragma once
#include "platform/cell_grid.h"
#include "platform/host.h"

// The video services both hosts give from their one cell grid: what the fake
// host shows the tests is what the terminal host draws.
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

protected:
    // Teletype of the bell character.
    virtual void bell() = 0;
    // A write to the segment the adapter does not show.
    virtual void stray_write() {}

    CellGrid grid_;
};
