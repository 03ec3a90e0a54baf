#include "platform/host_terminal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "platform/tty.h"

namespace {

int64_t clock_ms()
{
    using namespace std::chrono;
    // Only differences between stamps matter, and a steady clock keeps them right when the wall
    // clock is set.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// decoder_ keeps a reference to the member map_, and timing_ one to decoder_, so the members must
// stay declared in that order.
HostTerminal::HostTerminal(const FontMap& map)
    : GridHost(25, 80), map_(map), decoder_(map_), timing_(decoder_), encoder_(25, 80)
{
}

HostTerminal::~HostTerminal()
{
    close();
}

bool HostTerminal::open(std::string& error)
{
    if (!tty::open(error))
        return false;
    open_ = true;
    resize_to_window();
    // Fitting the grid to the first window is not a change to report.
    resized_ = false;
    return true;
}

void HostTerminal::close()
{
    if (!open_)
        return;
    // Must come before restore() and the clearing of open_, since present() draws nothing on a
    // closed terminal.
    present();
    tty::restore();
    open_ = false;
}

void HostTerminal::resize_to_window()
{
    int rows = 0;
    int columns = 0;
    tty::window_size(rows, columns);
    // With no usable size the screen falls back to 25 by 80.
    if (rows <= 0 || columns <= 0) {
        rows = 25;
        columns = 80;
    }
    if (rows == grid_.rows() && columns == grid_.columns() && !grid_.cells().empty())
        return;
    // The encoder is given the grid's cells, so both must change size together.
    grid_.resize(rows, columns);
    encoder_.resize(rows, columns);
    clear_first_ = true;
    resized_ = true;
}

void HostTerminal::set_video_mode(int)
{
    grid_.clear();
}

int HostTerminal::display_combination(int& active_code)
{
    active_code = 8;
    return 0x1A;
}

bool HostTerminal::vertical_retrace()
{
    // Flips on each call, so a loop polling for either state ends within two calls.
    retrace_ = !retrace_;
    return retrace_;
}

bool HostTerminal::take_resize()
{
    handle_signals();
    bool was = resized_;
    resized_ = false;
    return was;
}

int HostTerminal::take_terminate()
{
    handle_signals();
    int was = terminate_;
    terminate_ = 0;
    return was;
}

void HostTerminal::present()
{
    if (!open_ || !tty::active())
        return;
    std::string out;
    if (clear_first_) {
        // The erase below makes earlier frames worthless as a base for the next.
        encoder_.invalidate();
        out = "\x1b[0m\x1b[2J";
        clear_first_ = false;
    }
    out += encoder_.frame(grid_.cells(), grid_.cursor_row(), grid_.cursor_column());
    if (!out.empty())
        tty::write_all(out);
}

bool HostTerminal::send_control(const std::string& text)
{
    if (!open_ || !tty::active())
        return false;
    // The Linux console ends an OSC it does not know at its first byte and
    // would show the rest as text.
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "linux") == 0)
        return false;
    tty::write_all(text);
    return true;
}

void HostTerminal::handle_signals()
{
    tty::Events e = tty::take_events();
    if (e.continued && open_) {
        tty::reenter();
        clear_first_ = true;
        resized_ = true;  // the window may have changed while stopped
    }
    // Runs after reenter(); an unchanged size returns early there, which is why clear_first_ is
    // set above.
    if (e.resized || e.continued)
        resize_to_window();
    // Stored only when nonzero, so a later call without a signal keeps a request not yet taken.
    if (e.terminate)
        terminate_ = e.terminate;
}

void HostTerminal::take_input(int timeout_ms)
{
    // The second descriptor lets a signal end a wait that has no time limit.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty::wake_fd(), POLLIN, 0}};
    int n = ::poll(fds, 2, timeout_ms);
    if (n < 0) {
        if (errno != EINTR)
            terminate_ = terminate_ ? terminate_ : 1;
        handle_signals();
        return;
    }
    // Each read is stamped when it is made: a lone Esc read before a busy
    // stretch is still told from an Alt key by when the next byte came.
    const int64_t now = clock_ms();
    bool got_bytes = false;
    if (n > 0) {
        if (fds[1].revents & POLLIN)
            handle_signals();
        // All that waits is read at once, so that a key cut at the end of
        // one block of bytes is not taken for keys apart.
        while (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[4096];
            ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got > 0) {
                timing_.read(std::string_view(bytes, static_cast<std::size_t>(got)), now);
                got_bytes = true;
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                // The terminal is gone: end as after a hangup.
                terminate_ = terminate_ ? terminate_ : 1;
            }
            // A short read means the input is drained: 5000 bytes come as 4096, then 904, and the
            // loop ends.
            if (got < static_cast<ssize_t>(sizeof bytes) || ::poll(fds, 1, 0) <= 0)
                break;
        }
    }
    // Lets an Esc whose time has run out become a key.
    if (!got_bytes)
        timing_.quiet(now);
    for (int32_t code; decoder_.take_refused(code);)
        refused_.push_back(code);
    queue_decoded(decoder_);
}

void HostTerminal::take_typeahead()
{
    // Never while a child program has the terminal: its keys are its own.
    if (open_ && tty::active())
        take_input(0);
}

int32_t HostTerminal::take_refused_character()
{
    if (refused_.empty())
        return -1;
    int32_t code = refused_.front();
    refused_.pop_front();
    return code;
}

bool HostTerminal::key_waiting()
{
    if (!input_.byte_first() && open_)
        take_input(0);
    // False while a mouse state is at the front, even with bytes behind it.
    return input_.byte_first();
}

void HostTerminal::wait_for_input()
{
    if (!input_.empty() || resized_ || terminate_ || !refused_.empty())
        return;
    present();
    take_input(timing_.wait_limit(clock_ms()));
}

void HostTerminal::wait_for_input_ms(int timeout_ms)
{
    if (!input_.empty() || resized_ || terminate_ || !refused_.empty() || !open_)
        return;
    present();
    int limit = timing_.wait_limit(clock_ms());
    // The shorter wait wins: with an Esc read 10 ms ago, a 500 ms request lasts 30 ms.
    take_input(limit >= 0 && limit < timeout_ms ? limit : timeout_ms);
}

int HostTerminal::read_byte()
{
    for (;;) {
        // Mouse states ahead of the byte are folded into mouse_, so the newest one stands.
        while (input_.mouse_first())
            input_.take_mouse(mouse_, shift_);
        if (input_.byte_first()) {
            InputItem item = input_.pop();
            last_pasted_ = item.pasted;
            return item.byte;
        }
        if (!open_)
            return 0x07;  // no terminal: the abort key, so no prompt waits for ever
        // Checked after the queue, so bytes already decoded are delivered before the -1.
        if (resized_ || terminate_ || !refused_.empty())
            return -1;
        present();
        take_input(timing_.wait_limit(clock_ms()));
    }
}

void HostTerminal::console_output(uint8_t c)
{
    if (c == 7 && open_)
        tty::write_all("\a");
}

int HostTerminal::mouse_reset(int& buttons)
{
    buttons = 3;
    return 0xFFFF;
}

void HostTerminal::suspend_for_child()
{
    // Draws the last frame while the terminal is still the host's.
    present();
    tty::restore();
    tty::ignore_keyboard_signals(true);
}

void HostTerminal::resume_after_child()
{
    tty::ignore_keyboard_signals(false);
    tty::reenter();
    // Set here because resize_to_window() asks for no redraw when the size is unchanged.
    clear_first_ = true;
    resize_to_window();
}
