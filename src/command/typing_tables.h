#pragma once
#include <string>

// The Ethiopic input tables as the documentation shows them, made by
// typing every sequence through the input machine, so that what the
// README, the help file and the manual page say is what the keys do.
enum class TableForm { Markdown, Manual, Plain };

// The keys that UTF-8 buffers add: rows on capital keys, the backtick,
// W, the colon, and the examples.
std::string added_typing_tables(TableForm form);
