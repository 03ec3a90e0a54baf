#include <cstdio>
#include <string>

#include "command/command_loop.h"
#include "command/editor_port.h"
#include "command/encoding_choice.h"
#include "command/options.h"
#include "files/convert_filter.h"
#include "files/emergency_save.h"
#include "platform/font_choice.h"
#include "platform/host_terminal.h"
#include "platform/tty.h"
#include "system/spawn.h"

int main(int argc, char** argv_given)
{
    // First of all: a key given with -k must not stay in the process
    // listing for as long as the editor starts, or a script runs.
    ArgumentCopy arguments;
    copy_arguments_hiding_keys(argc, argv_given, arguments);
    char** argv = arguments.pointers.data();
    // The layers below reach the user through the editor's port.
    install_user_port(&editor_port());
    // --help and --version answer without taking the terminal, so that
    // they work with the output going to a file or a pager.
    if (int early = early_command_line(argc, argv); early >= 0)
        return early;
    FontMap map{};
    std::string error;
    // A bad map must be told while the terminal still shows standard error.
    if (!choose_font_map(argc, argv, map, error)) {
        std::fprintf(stderr, "ovrelwrite: %s\n", error.c_str());
        return 1;
    }
    // The filter needs no terminal: it reads and writes the standard streams.
    if (int filtered = run_convert_filter(argc, argv, map); filtered >= 0)
        return filtered;
    if (!choose_encoding(argc, argv, error)) {
        std::fprintf(stderr, "ovrelwrite: %s\n", error.c_str());
        return 2;
    }
    set_display_font_map(map);
    HostTerminal host(map);
    if (!host.open(error)) {
        std::fprintf(stderr, "ovrelwrite: %s\n", error.c_str());
        return 1;
    }
    set_host(&host);
    tty::set_fatal_hook([](int signal_number) {
        emergency_save_on_fatal_signal(signal_number);
        remove_private_temp_dir_on_signal();
    });
    int status = editor_main(argc, argv);
    tty::set_fatal_hook(nullptr);
    host.close();
    set_host(nullptr);
    // What an emergency save wrote, now that the terminal is back.
    std::fputs(emergency_save_report(), stderr);
    return status;
}
