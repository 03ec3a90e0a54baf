#include "screen/terminal_driver.h"

#include <cstdio>
#include <cstdlib>

#include "base/user_io.h"
#include "base/key_code.h"
#include "platform/host.h"
#include "platform/input_queue.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/terminal_driver_state.h"

int get_char();

namespace {

constexpr uint8_t ABORT_KEY = 0x07;
// The scan code the terminal host gives before a character's code point.
constexpr int CHARACTER_SCAN = 0xFE;
// After the host was told to end, prompts get abort keys until the command
// loop stops; a loop that never does is ended here.
constexpr int ABORTS_BEFORE_EXIT = 1000;

bool queue_empty() { return driver().queue_read == driver().queue_write; }

int queue_pop()
{
    DriverState& d = driver();
    uint8_t b = d.input_queue[d.queue_read];
    d.queue_read = static_cast<uint16_t>((d.queue_read + 1) & 63);
    return b;
}

// A character came from the terminal that the code page has no byte for:
// nothing is inserted in its place, and the user hears and reads why.
void refuse_character(int32_t code)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    ring_bell();
    message_write(msg(Msg::CharacterRefused), name);
}

// Resize and terminate requests from the host; true while ending.
bool handle_host_events()
{
    DriverState& d = driver();
    if (host().take_resize())
        terminal_resized();
    for (int32_t code; (code = host().take_refused_character()) >= 0;)
        refuse_character(code);
    if (int signal = host().take_terminate(); signal != 0 && d.terminate_signal == 0) {
        d.terminate_signal = signal;
        // Before anything else runs: the user's text must not go with us
        // (the handler saves it and stops the command loop).
        user_port().terminate(signal);
    }
    return d.terminate_signal != 0;
}

} // namespace

void terminal_take_typeahead()
{
    if (Host* h = current_host())
        h->take_typeahead();
}

int ending_signal()
{
    (void)handle_host_events();
    return driver().terminate_signal;
}

namespace {

int abort_key()
{
    driver().last_pasted = false;
    if (++driver().aborts_given > ABORTS_BEFORE_EXIT)
        std::exit(128 + driver().terminate_signal);
    return ABORT_KEY;
}

// The next keyboard byte; -1 when the host is ending.
int keyboard_byte()
{
    for (;;) {
        if (handle_host_events())
            return -1;
        int c = host().read_byte();
        if (c >= 0)
            return c & 0xFF;
    }
}

struct ScanRange {
    int first;
    int last;
    KeyCode key;       // of the first code
    const char* keys;  // characters in order, or none: key + offset
};

// Extended scan codes of the PC keyboard and the keys they stand for.
constexpr ScanRange kScanTable[] = {
    {3, 3, 0, nullptr},
    {15, 15, SHIFT_FLAG | CONTROL_FLAG | 'I', nullptr},
    {16, 25, ALT_FLAG, "QWERTYUIOP"},
    {30, 38, ALT_FLAG, "ASDFGHJKL"},
    {44, 50, ALT_FLAG, "ZXCVBNM"},
    {59, 67, FUNCTION_FLAG | '1', nullptr},
    {68, 68, FUNCTION_FLAG | '0', nullptr},
    {71, 71, FUNCTION_FLAG | '<', nullptr},
    {72, 72, FUNCTION_FLAG | 'P', nullptr},
    {73, 73, FUNCTION_FLAG | 'Z', nullptr},
    {75, 75, FUNCTION_FLAG | 'B', nullptr},
    {77, 77, FUNCTION_FLAG | 'F', nullptr},
    {79, 79, FUNCTION_FLAG | '>', nullptr},
    {80, 80, FUNCTION_FLAG | 'N', nullptr},
    {81, 81, FUNCTION_FLAG | 'V', nullptr},
    {82, 82, FUNCTION_FLAG | 'C', nullptr},
    {83, 83, FUNCTION_FLAG | 'D', nullptr},
    {84, 92, SHIFT_FLAG | FUNCTION_FLAG | '1', nullptr},
    {93, 93, SHIFT_FLAG | FUNCTION_FLAG | '0', nullptr},
    {94, 102, CONTROL_FLAG | FUNCTION_FLAG | '1', nullptr},
    {103, 103, CONTROL_FLAG | FUNCTION_FLAG | '0', nullptr},
    {104, 112, ALT_FLAG | FUNCTION_FLAG | '1', nullptr},
    {113, 113, ALT_FLAG | FUNCTION_FLAG | '0', nullptr},
    {115, 115, CONTROL_FLAG | FUNCTION_FLAG | 'B', nullptr},
    {116, 116, CONTROL_FLAG | FUNCTION_FLAG | 'F', nullptr},
    {117, 117, CONTROL_FLAG | FUNCTION_FLAG | '>', nullptr},
    {118, 118, CONTROL_FLAG | FUNCTION_FLAG | 'V', nullptr},
    {119, 119, CONTROL_FLAG | FUNCTION_FLAG | '<', nullptr},
    {120, 128, ALT_FLAG | '1', nullptr},
    {129, 129, ALT_FLAG | '0', nullptr},
    {132, 132, CONTROL_FLAG | FUNCTION_FLAG | 'Z', nullptr},
};

} // namespace

void queue_byte(uint8_t b)
{
    DriverState& d = driver();
    uint16_t next = static_cast<uint16_t>((d.queue_write + 1) & 63);
    if (next == d.queue_read)
        return;
    d.input_queue[d.queue_write] = b;
    d.queue_write = next;
}

KeyCode scan_code_to_key(int scan_code)
{
    for (const ScanRange& r : kScanTable)
        if (scan_code >= r.first && scan_code <= r.last) {
            int k = scan_code - r.first;
            return r.keys ? (r.key | r.keys[k]) : r.key + k;
        }
    return ALT_FLAG | (scan_code & 0xFF);
}

bool key_ready()
{
    // A running macro polls here: a hang-up must reach it too.
    if (handle_host_events())
        return true;
    return !queue_empty() || host().key_waiting();
}

int read_key()
{
    driver().last_pasted = false;
    int c = keyboard_byte();
    if (c < 0)
        return abort_key();
    if (c != 0) {
        driver().last_pasted = host().last_byte_pasted();
        return c;
    }
    int scan = keyboard_byte();
    if (scan < 0)
        return abort_key();
    if (scan == CHARACTER_SCAN) {
        // A character that arrived as itself: its three bytes follow.
        const bool pasted = host().last_byte_pasted();
        int bytes[3];
        for (int& b : bytes)
            if ((b = keyboard_byte()) < 0)
                return abort_key();
        queue_byte(static_cast<uint8_t>(pasted ? RAW_PASTED_CHARACTER : RAW_CHARACTER));
        for (int b : bytes)
            queue_byte(static_cast<uint8_t>(b));
        return 0;
    }
    KeyCode key = scan_code_to_key(scan);
    queue_byte(static_cast<uint8_t>((key >> 8) & 0xFF));
    queue_byte(static_cast<uint8_t>(key & 0xFF));
    return 0;
}

bool poll_mouse()
{
    DriverState& d = driver();
    int buttons = 0;
    int x = 0;
    int y = 0;
    host().mouse_state(buttons, x, y);
    const int column = x >> 3;
    const int row = y >> 3;
    const uint8_t shift = host().shift_flags();
    const auto wheel = static_cast<int8_t>((buttons >> MOUSE_WHEEL_SHIFT) & 0xFF);
    buttons &= MOUSE_BUTTON_BITS;
    if (wheel != 0) {
        queue_byte(0);
        queue_byte(static_cast<uint8_t>(MOUSE_FLAG >> 8));
        queue_byte(static_cast<uint8_t>(column));
        queue_byte(static_cast<uint8_t>(row));
        queue_byte(static_cast<uint8_t>(wheel < 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN));
        return true;
    }
    for (int b = 1; b != (1 << d.mouse_button_count); b <<= 1) {
        if ((buttons & b) == (d.last_buttons & b))
            continue;
        queue_byte(0);
        queue_byte(static_cast<uint8_t>(MOUSE_FLAG >> 8));
        queue_byte(static_cast<uint8_t>(column));
        queue_byte(static_cast<uint8_t>(row));
        int event = (buttons & b) ? 0 : 1;
        if (b == 2)
            event += 4;
        if (b == 4)
            event += 2;
        if (shift & 0x03)
            queue_byte(static_cast<uint8_t>('A' + event));
        else if (shift & 0x04)
            queue_byte(static_cast<uint8_t>(1 + event));
        else
            queue_byte(static_cast<uint8_t>('a' + event));
        d.last_buttons = buttons;
        return true;
    }
    return false;
}

namespace {

IdleWork g_idle_due = nullptr;
void (*g_idle_run)() = nullptr;
void (*g_idle_run_typing)() = nullptr;

} // namespace

// Waits for a key while idle work falls due, doing it when it does; true
// when it did some (the caller looks for input again).
bool run_idle_work()
{
    if (!g_idle_due || !g_idle_run)
        return false;
    int due = g_idle_due();
    if (due < 0)
        return false;
    if (due > 0) {
        host().present();
        host().wait_for_input_ms(due);
        // A key ends the pause; else it ran its time (or the host keeps
        // none) and the work is done now.
        if (host().key_waiting())
            return true;
    }
    g_idle_run();
    return true;
}

void set_idle_work(IdleWork due, void (*run)(), void (*run_typing)())
{
    g_idle_due = due;
    g_idle_run = run;
    g_idle_run_typing = run_typing;
}

int get_char()
{
    for (;;) {
        if (!queue_empty()) {
            driver().last_pasted = false;
            return queue_pop();
        }
        if (handle_host_events())
            return abort_key();
        if (!host().key_waiting() && run_idle_work())
            continue;
        // Keys that never pause must not hold back work due by count.
        if (g_idle_run_typing && g_idle_due && g_idle_due() == 0)
            g_idle_run_typing();
        if (host().key_waiting() || !driver().mouse_present || !driver().msflag)
            return read_key();
        host().mouse_show();
        for (;;) {
            if (host().key_waiting() || poll_mouse())
                break;
            if (handle_host_events())
                break;
            host().present();
            host().wait_for_input();
        }
        host().mouse_hide();
    }
}

bool input_pasted()
{
    return driver().last_pasted;
}

int display_byte(char32_t cp)
{
    return host().display_byte(cp);
}
