#pragma once
#include "screen/message_catalogue.h"
#include "base/status.h"

// Splits the window and shows an emptied listing buffer in it (the
// describe commands); FALSE with a message when that cannot be done.
Status open_listing(Msg buffer_name);
// Adds one line "<sigil><name>" to the listing, padded with blanks to 14
// columns before the value when pad is set.
Status listing_line(char sigil, const char* name, const char* value, bool pad = true);
// Adds a line break, or finishes the listing: VIEW, unchanged, point at the top.
Status listing_break();
void close_listing();
