#pragma once
#include <string>

// The controlling terminal: raw mode, the alternate screen, signals. Every
// way out of the program puts the terminal back as it was found.
namespace tty {

// Signals the host's wait sees (flags set by handlers, read once).
struct Events {
    bool resized;
    bool continued;
    int terminate;  // SIGTERM, SIGHUP or SIGINT; 0 none
};

// Raw mode, alternate screen, bracketed paste and the mouse; installs the
// signal handlers and the exit hook. False with a message when stdin or
// stdout is not a terminal.
bool open(std::string& error);
// Back to the mode found at open; idempotent and async-signal-safe.
void restore();
// Raw mode and the screen modes again (after a child program or a stop).
void reenter();
bool active();
// While a child has the terminal, the ^C and ^\ it is typed go to it, not
// to the editor (they reach the whole process group).
void ignore_keyboard_signals(bool ignore);
// The read end of the pipe the signal handlers wake the wait with.
int wake_fd();
Events take_events();
// The hang-up or terminate signal waiting to be taken, without taking it
// (a wait for a child program looks at it); 0 none.
int pending_terminate();
// Called (best effort) on a fatal signal after the terminal is restored
// and before the signal's default action: the emergency save.
void set_fatal_hook(void (*hook)(int signal_number));
// Rows and columns of the window; 0 when unknown.
void window_size(int& rows, int& columns);
// Writes all of text to the terminal, through partial writes and EINTR.
bool write_all(const std::string& text);

} // namespace tty
