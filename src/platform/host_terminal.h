#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/font_map.h"
#include "platform/grid_host.h"
#include "platform/input_queue.h"
#include "platform/input_timing.h"
#include "platform/key_decoder.h"
#include "platform/output_encoder.h"

// The PC services over a Linux terminal: the cells are drawn as UTF-8, the
// keys and mouse reports decoded into what the PC gave (the font map turns
// typed characters into code-page bytes).
class HostTerminal : public GridHost {
public:
    explicit HostTerminal(const FontMap& map);
    ~HostTerminal() override;

    // Takes the terminal (raw mode, alternate screen); false with a message.
    bool open(std::string& error);
    // Gives it back as it was found.
    void close();

    void set_video_mode(int mode) override;
    void load_8x8_font() override {}
    uint16_t equipment_list() override { return 0x0020; }
    uint16_t ega_information(uint16_t) override { return 0x0003; }
    int display_combination(int& active_code) override;
    bool vertical_retrace() override;
    bool take_resize() override;
    void present() override;
    bool key_waiting() override;
    void take_typeahead() override;
    int read_byte() override;
    bool last_byte_pasted() override { return last_pasted_; }
    int display_byte(char32_t cp) override { return code_page_byte(map_, cp); }
    void console_output(uint8_t c) override;
    void set_break_checking(bool) override {}
    void wait_for_input() override;
    void wait_for_input_ms(int timeout_ms) override;
    int take_terminate() override;
    int32_t take_refused_character() override;
    bool mouse_vector_present() override { return true; }
    int mouse_reset(int& buttons) override;
    void mouse_show() override {}
    void mouse_hide() override {}
    void mouse_vertical_range(int, int) override {}
    void mouse_text_cursor(uint16_t, uint16_t) override {}
    void suspend_for_child() override;
    bool pause_for_child(const char* text) override;
    bool send_control(const std::string& text) override;
    void resume_after_child() override;

protected:
    void bell() override { console_output(7); }

private:
    // Reads what the terminal sent, waiting up to timeout ms (-1 for ever).
    void take_input(int timeout_ms);
    void handle_signals();
    void resize_to_window();

    FontMap map_;
    KeyDecoder decoder_;
    InputTiming timing_;
    OutputEncoder encoder_;
    bool clear_first_ = true;
    bool resized_ = false;
    int terminate_ = 0;
    std::deque<int32_t> refused_;   // characters without a code-page byte
    bool last_pasted_ = false;
    bool retrace_ = false;
    bool open_ = false;
};
