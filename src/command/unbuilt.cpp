/*
 * Shared failure path for commands without an implementation: message, then FALSE.
 */
#include "command/unbuilt.h"

#include "screen/message_line.h"

Status unbuilt_command(const char* name)
{
    message_write("%s: not available yet", name);
    return FALSE;
}
