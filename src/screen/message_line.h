#pragma once
#include "status.h"

// Writes a message with the message-line format language
// (%d %o %x %D %s %f, "%%" for a percent sign).
void message_write(const char* format, ...);
void message_erase();
bool message_present();
void message_put_char(int c);
// The text of the last message ($lastmesg).
const char* last_message();

// Column of the message-line cursor; prompts advance it as they echo.
int message_column();
void set_message_column(int column);
// $discmd: messages and prompts are shown.
bool discmd();
