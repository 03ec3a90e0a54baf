#include "platform/host_terminal.h"

#include <cerrno>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/tty.h"

// The child's output is still on the terminal in its own mode: write the
// text after it and take one key without echo or line buffering.
bool HostTerminal::pause_for_child(const char* text)
{
    // The text is code-page bytes: drawn through the font map like the screen.
    std::string shown;
    for (const char* p = text; p && *p; ++p) {
        auto b = static_cast<unsigned char>(*p);
        if (b < 0x20)
            shown += static_cast<char>(b);
        else
            append_utf8(shown, map_.code_points[b]);
    }
    if (!tty::write_all(shown))
        return false;
    termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return false;
    termios one_key = saved;
    one_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    one_key.c_cc[VMIN] = 1;
    one_key.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &one_key) != 0)
        return false;
    char c;
    ssize_t n;
    do {
        n = read(STDIN_FILENO, &c, 1);
    } while (n < 0 && errno == EINTR);
    (void)tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return true;
}
