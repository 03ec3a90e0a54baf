#include "command/commands.h"

#include "screen/display.h"

Status update_screen(int, int)
{
    return update_display(true);
}
