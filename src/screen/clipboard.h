#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The system clipboard, written (never read) through the terminal: OSC 52
// with the text as base64 of its UTF-8, which xterm, kitty, foot, WezTerm
// and tmux (with set-clipboard on) take. Paste stays the terminal's
// bracketed paste.

// Text longer than this (bytes of UTF-8) is not sent: 64 KB, whose base64
// (87,384 bytes) stays under the 100,000 bytes the strictest of those
// terminals take in one string.
constexpr std::size_t CLIPBOARD_LIMIT = 64 * 1024;

bool clipboard_enabled();          // $clipboard: TRUE at start
void set_clipboard_enabled(bool on);

// The control string that puts utf8 on the clipboard.
std::string clipboard_control(std::string_view utf8);

// Called after each command: when the kill buffer changed and still holds
// text, sends that text to the clipboard (or says why it did not).
void clipboard_offer_kill();
