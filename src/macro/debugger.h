#pragma once
#include "base/status.h"

struct Buffer;

// Shows a macro line before it runs and lets the user step, evaluate and
// track expressions. TRUE runs the line, FALSE aborts the macro.
Status macro_debugger(Buffer* buffer, const char* text);
// Doubles every "%" of text in place so the message writer shows it
// literally; what no longer fits in size bytes is dropped.
void double_percent_signs(char* text, int size);
// Writes a composed text (cut to the screen width, percent signs doubled)
// with message_force.
void show_composed(const char* text);
