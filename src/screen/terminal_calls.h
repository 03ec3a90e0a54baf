#pragma once
#include "screen/terminal.h"

// The screen update's calls into the terminal table. An empty slot does
// nothing, so a partly filled table never crashes the update.
namespace term {

inline void open() { if (terminal().open) terminal().open(); }
inline void close() { if (terminal().close) terminal().close(); }
inline void key_open() { if (terminal().key_open) terminal().key_open(); }
inline void key_close() { if (terminal().key_close) terminal().key_close(); }
inline int get_char() { return terminal().get_char ? terminal().get_char() : 0; }
inline void put_char(int c) { if (terminal().put_char) terminal().put_char(c); }
inline void flush() { if (terminal().flush) terminal().flush(); }
inline void move(int row, int column) { if (terminal().move) terminal().move(row, column); }
inline void erase_to_eol() { if (terminal().erase_to_eol) terminal().erase_to_eol(); }
inline void erase_page() { if (terminal().erase_page) terminal().erase_page(); }
inline void set_reverse(bool on) { if (terminal().set_reverse) terminal().set_reverse(on); }
inline void set_foreground(int c) { if (terminal().set_foreground) terminal().set_foreground(c); }
inline void set_background(int c) { if (terminal().set_background) terminal().set_background(c); }

} // namespace term
