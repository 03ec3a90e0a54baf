#pragma once
#include <cstdint>
#include <string>

#include "platform/screen_cell.h"

// Video memory segments of the PC text modes.
constexpr uint16_t COLOUR_SEGMENT = 0xB800;
constexpr uint16_t MONO_SEGMENT = 0xB000;

// The PC services the terminal driver runs on: the BIOS video and keyboard
// calls, the DOS console calls and the mouse driver. One interface, two
// hosts: a Linux terminal and a scripted fake for tests.
class Host {
public:
    virtual ~Host() = default;

    // Video. Cells hold characters (Unicode) and PC attribute bytes.
    virtual void video_write(uint16_t segment, int row, int column, const ScreenCell* cells,
                             int count) = 0;
    virtual void set_cursor(int row, int column) = 0;            // function 02h
    virtual void get_cursor(int& row, int& column) = 0;          // function 03h
    // Function 06h: scroll the window up; lines 0 clears it.
    virtual void scroll_up(int lines, int top, int left, int bottom, int right,
                           uint8_t attribute) = 0;
    // Function 0Eh, for a character: a combining mark joins the one before.
    virtual void teletype(char32_t c, uint8_t attribute) = 0;
    virtual void set_video_mode(int mode) = 0;                   // function 00h
    // Functions 11h/12h, 12h/20h, 01h and the CRT controller: the ROM 8x8 set.
    virtual void load_8x8_font() = 0;
    virtual uint16_t equipment_list() = 0;                       // interrupt 11h
    // Function 12h/10h: the answer word, preset by the caller.
    virtual uint16_t ega_information(uint16_t preset) = 0;
    // Function 1Ah/00h: returns 1Ah when supported, active display code out.
    virtual int display_combination(int& active_code) = 0;
    virtual bool vertical_retrace() = 0;                         // port 3DAh bit 3
    // The display's own full size, in cells.
    virtual void screen_size(int& rows, int& columns) = 0;
    // True once after the display changed size.
    virtual bool take_resize() { return false; }
    // The cells drawn so far go out (a real display sends the changes).
    virtual void present() {}

    // Keyboard and console.
    virtual bool key_waiting() = 0;                              // DOS 44h/06h
    // While the editor is busy (reading a big file): takes in what the
    // terminal has sent so far, so that when each key came is still known
    // when it is read; the keys wait in order.
    virtual void take_typeahead() {}
    // DOS 07h: the next byte, 0 then a scan code for an extended key.
    // Returns -1 when woken for a host event (resize, terminate) instead.
    virtual int read_byte() = 0;
    // The byte read_byte gave last came from pasted text.
    virtual bool last_byte_pasted() { return false; }
    // The code-page byte the display shows as cp, or -1 (the Ethiopic map
    // unless the host draws through another).
    virtual int display_byte(char32_t cp);
    virtual uint8_t shift_flags() = 0;                           // interrupt 16h/02h
    virtual void console_output(uint8_t c) = 0;                  // DOS 06h
    virtual void set_break_checking(bool on) = 0;                // DOS 33h/01h
    // Blocks until keyboard or mouse input may be there (mouse polling loop).
    virtual void wait_for_input() = 0;
    // The same, for at most timeout_ms (idle work waits on it). A host
    // without a clock returns at once.
    virtual void wait_for_input_ms(int timeout_ms) { (void)timeout_ms; }
    // Once after the host was asked to end (SIGTERM, SIGHUP): the signal.
    virtual int take_terminate() { return 0; }
    // A character that arrived from the terminal with no code-page byte
    // (read_byte returns -1 while one waits); -1 when none.
    virtual int32_t take_refused_character() { return -1; }

    // Mouse driver (interrupt 33h).
    virtual bool mouse_vector_present() = 0;                     // DOS 35h
    virtual int mouse_reset(int& buttons) = 0;                   // function 0
    virtual void mouse_show() = 0;                               // function 1
    virtual void mouse_hide() = 0;                               // function 2
    virtual void mouse_state(int& buttons, int& x, int& y) = 0;  // function 3
    virtual void mouse_move(int x, int y) = 0;                   // function 4
    virtual void mouse_vertical_range(int low, int high) = 0;    // function 8
    virtual void mouse_text_cursor(uint16_t screen_mask, uint16_t cursor_mask) = 0;  // 0Ah

    // A child program gets the terminal as it was found, then gives it back.
    virtual void suspend_for_child() {}
    virtual void resume_after_child() {}
    // While the terminal is handed over: shows text after the child's output
    // and waits for one key; false when this host cannot.
    virtual bool pause_for_child(const char*) { return false; }

    // Hands a terminal control string (the clipboard's OSC 52) to the
    // terminal as it is, after what is drawn; false when there is none.
    virtual bool send_control(const std::string&) { return false; }
};

// The host in use; none until one is installed.
void set_host(Host* host);
Host* current_host();

// Hands the terminal to a child program and takes it back afterwards; the
// whole screen is drawn again on return.
void host_suspend_for_child();
void host_resume_after_child();
// Shows text and waits for a key while the child's output is still on the
// terminal; false when the host cannot (the caller pauses on the message line).
bool host_pause_for_child(const char* text);
