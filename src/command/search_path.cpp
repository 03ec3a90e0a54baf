// Running the start-up file found along the search path.
#include "command/key_table.h"

#include <string>

#include "command/command_loop.h"
#include "macro/command_line.h"
#include "platform/search_path.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

// Apart from the missing file, the result is that of the command file itself.
Status run_startup_file(const char* name)
{
    const char* file = (name && *name) ? name : "divivovo.rc";
    const char* path = find_file_on_path(file, true);
    if (!path)
        return TRUE;   // a missing start-up file is no error
    std::string copy = path;   // the runner may search the path again
    return execute_command_file(copy.c_str());
}
