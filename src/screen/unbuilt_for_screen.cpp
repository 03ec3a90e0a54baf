// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "screen/terminal.h"

[[gnu::weak]] TerminalCapabilities& terminal_capabilities()
{
    static TerminalCapabilities s;
    return s;
}
