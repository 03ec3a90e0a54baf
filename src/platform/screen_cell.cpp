#include "platform/screen_cell.h"

#include "base/utf8.h"

int cell_width(char32_t ch)
{
    // Control codes are never drawn as themselves; they hold a cell.
    if (ch < 0xA0 || ch > 0x10FFFF)
        return 1;
    return utf8_width(static_cast<int32_t>(ch));
}
