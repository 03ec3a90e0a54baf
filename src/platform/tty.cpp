/*
 * Switches the terminal to raw mode with a screen of its own, and puts it back on exit, stop or
 * crash. open saves the mode found, makes the wake pipe, installs the handlers once and goes raw;
 * restore and reenter then switch back and forth, guided by g_raw_active. Handlers of ordinary
 * signals set flags and write a byte to the pipe, so that a wait on wake_fd ends and take_events
 * hands the flags over outside the handler. Once g_hung_up is set it stays set, and restore,
 * reenter and write_all leave the terminal alone.
 */
#include "platform/tty.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// In order: alternate screen, bracketed paste, mouse buttons, mouse drags, SGR mouse reports, then
// cursor home and clear. A mode added here needs its counterpart in kLeave.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?2004h\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[H\x1b[2J";
// Also resets the colours and shows the cursor, since a frame may have been cut off while the
// cursor was hidden.
constexpr char kLeave[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?2004l\x1b[0m\x1b[?25h\x1b[?1049l";

struct termios g_original;
volatile sig_atomic_t g_raw_active = 0;
volatile sig_atomic_t g_hung_up = 0;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_terminate = 0;
int g_wake[2] = {-1, -1};
// Set before each byte written to the wake pipe, so that the pipe is read
// only when it may hold one: looking for signals costs nothing per key.
volatile sig_atomic_t g_wake_pending = 0;
bool g_handlers_installed = false;
void (*volatile g_fatal_hook)(int) = nullptr;

void write_raw(const char* text, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, text, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

void wake()
{
    if (g_wake[1] >= 0) {
        g_wake_pending = 1;
        char b = 1;
        // The pipe does not block. When it is full the byte is dropped, which does no harm: the
        // bytes already there wake the reader.
        ssize_t ignored = ::write(g_wake[1], &b, 1);
        (void)ignored;
    }
}

void on_signal(int sig)
{
    // The interrupted code may be about to look at errno, and the write in wake can change it.
    const int saved = errno;
    switch (sig) {
    case SIGWINCH: g_resized = 1; break;
    case SIGCONT: g_continued = 1; break;
    case SIGHUP:
        g_hung_up = 1;
        g_terminate = sig;
        break;
    default: g_terminate = sig; break;
    }
    wake();
    errno = saved;
}

void on_fatal(int sig)
{
    tty::restore();
    if (auto hook = g_fatal_hook) {
        g_fatal_hook = nullptr;   // a fault inside it must not come back here
        hook(sig);
    }
    ::raise(sig);  // SA_RESETHAND: the default action, core and status
}

void on_stop(int)
{
    const int saved = errno;
    tty::restore();
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    // SIGTSTP is blocked while its own handler runs. Without this the raise would stay pending,
    // and the process would not stop at that point.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    // Continued: the handler again, the screen again.
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    // The host learns from this flag that it has to reenter and repaint; the handler itself does
    // not go back to raw mode.
    g_continued = 1;
    wake();
    errno = saved;
}

void install_handlers()
{
    // sa_flags stays zero, without SA_RESTART, so a signal can end a blocking call with EINTR; the
    // write loops here retry for that reason.
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = on_signal;
    for (int sig : {SIGWINCH, SIGCONT, SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        sigaction(sig, &sa, nullptr);
    sa.sa_handler = on_stop;
    sigaction(SIGTSTP, &sa, nullptr);
    // With SIGPIPE ignored a broken pipe shows up as EPIPE from write. With SIGTTOU ignored,
    // tcsetattr works from a background process group instead of stopping the process.
    sa.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &sa, nullptr);
    sigaction(SIGTTOU, &sa, nullptr);
    // Past a file-size limit a write fails with EFBIG, which the save
    // reports, instead of the signal ending the editor mid-save.
    sigaction(SIGXFSZ, &sa, nullptr);
    sa.sa_handler = on_fatal;
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
}

bool enter_raw()
{
    struct termios raw = g_original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A read waits for at least one byte, with no time limit.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0)
        return false;
    write_raw(kEnter, sizeof kEnter - 1);
    g_raw_active = 1;
    return true;
}

void at_exit() { tty::restore(); }

} // namespace

namespace tty {

bool open(std::string& error)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &g_original) != 0) {
        error = std::string("cannot read the terminal mode: ") + std::strerror(errno);
        return false;
    }
    // Kept across calls: a second open reuses the pipe, the handlers and the exit hook.
    if (g_wake[0] < 0 && pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (!g_handlers_installed) {
        install_handlers();
        std::atexit(at_exit);
        g_handlers_installed = true;
    }
    if (!enter_raw()) {
        error = std::string("cannot set the terminal mode: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void restore()
{
    if (!g_raw_active)
        return;
    // Cleared before the terminal is touched, so a signal handler that interrupts this function
    // and calls it again returns at once.
    g_raw_active = 0;
    // After a hangup there is no terminal to talk to.
    if (g_hung_up)
        return;
    write_raw(kLeave, sizeof kLeave - 1);
    // TCSAFLUSH throws away input not yet read, so late keys and mouse reports do not reach the
    // shell as typed text.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_original);
}

void reenter()
{
    if (!g_raw_active && !g_hung_up)
        enter_raw();
}

bool active() { return g_raw_active != 0; }

void ignore_keyboard_signals(bool ignore)
{
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = ignore ? SIG_IGN : on_signal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
}
void set_fatal_hook(void (*hook)(int)) { g_fatal_hook = hook; }

int wake_fd() { return g_wake[0]; }

Events take_events()
{
    // Cleared before draining: a signal after the drain leaves it set, so
    // its byte is read next time.
    if (g_wake_pending) {
        g_wake_pending = 0;
        char drain[64];
        while (g_wake[0] >= 0 && ::read(g_wake[0], drain, sizeof drain) > 0) {
        }
    }
    // Signals are flags, not counts: several resizes since the last call give one event, and of
    // several terminate signals the latest is kept.
    Events e{g_resized != 0, g_continued != 0, static_cast<int>(g_terminate)};
    g_resized = 0;
    g_continued = 0;
    g_terminate = 0;
    return e;
}

int pending_terminate() { return static_cast<int>(g_terminate); }

void window_size(int& rows, int& columns)
{
    struct winsize ws {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0) {
        rows = columns = 0;
        return;
    }
    rows = ws.ws_row;
    columns = ws.ws_col;
}

bool write_all(const std::string& text)
{
    if (g_hung_up)
        return false;
    const char* p = text.data();
    std::size_t n = text.size();
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace tty
