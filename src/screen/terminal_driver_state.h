#pragma once
#include <array>
#include <cstdint>

#include "platform/screen_cell.h"

class Host;

// The largest screen the driver stages: the terminal's own size may exceed
// the PC's 50 rows of 80 columns.
constexpr int DRIVER_MAX_ROWS = 256;
constexpr int DRIVER_MAX_COLUMNS = 512;

// What the driver remembers between calls; shared by its output and input
// halves only.
struct DriverState {
    int video_adapter = -1;
    bool adapter_detected = false;  // chosen by detection, not assigned
    bool ega_present = false;
    bool vga_present = false;
    int current_foreground = -1;
    int current_background = -1;
    uint16_t video_segment = 0xB800;  // base of every screen row
    std::array<ScreenCell, DRIVER_MAX_COLUMNS> row_cells{};
    char sres[8] = "";
    bool flicker = true;
    bool can_erase_eol = true;
    bool has_reverse_video = false;
    std::array<uint8_t, 64> input_queue{};
    uint16_t queue_read = 0;
    uint16_t queue_write = 0;
    bool mouse_present = false;
    int mouse_button_count = 0;
    int last_buttons = 0;
    bool msflag = true;
    bool last_pasted = false;   // get_char's last byte came from a paste
    int terminate_signal = 0;   // the host was asked to end
    int aborts_given = 0;       // abort keys handed out since
};

DriverState& driver();
// The host, which must be installed before the terminal opens.
Host& host();
// Queues one byte for get_char; a full queue drops it.
void queue_byte(uint8_t b);
