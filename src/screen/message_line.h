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
// Writes a text on the message line without a format.
void message_put_string(const char* text);
