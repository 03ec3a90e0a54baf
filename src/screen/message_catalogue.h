#pragma once
#include "base/messages.h"

// The text of a message role in UTF-8 (a message_write format).
const char* msg(Msg role);
// The catalogue text of a role as written in the source (UTF-8).
const char* msg_source(Msg role);
