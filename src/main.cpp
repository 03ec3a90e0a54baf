#include <cstdio>
#include <string>

#include "command/command_loop.h"
#include "platform/font_choice.h"
#include "platform/host_terminal.h"

int main(int argc, char** argv)
{
    FontMap map{};
    std::string error;
    // A bad map must be told while the terminal still shows standard error.
    if (!choose_font_map(argc, argv, map, error)) {
        std::fprintf(stderr, "ovrelwrite: %s\n", error.c_str());
        return 1;
    }
    HostTerminal host(map);
    if (!host.open(error)) {
        std::fprintf(stderr, "ovrelwrite: %s\n", error.c_str());
        return 1;
    }
    set_host(&host);
    int status = editor_main(argc, argv);
    host.close();
    set_host(nullptr);
    return status;
}
