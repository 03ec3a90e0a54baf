/*
 * Copies each new kill to the system clipboard through the terminal. clipboard_offer_kill compares
 * the kill generation with the last one seen in g_screen, turns the text into UTF-8 with plain
 * line feeds, and hands the host the string clipboard_control wraps.
 */
#include "screen/clipboard.h"

#include "base/base64.h"
#include "screen/screen_state.h"
#include "platform/host.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "text/characters.h"
#include "text/encoding_convert.h"
#include "text/kill_buffer.h"

bool clipboard_enabled() { return g_screen.clipboard; }
void set_clipboard_enabled(bool on) { g_screen.clipboard = on; }

std::string clipboard_control(std::string_view utf8)
{
    // "c" names the clipboard; BEL ends the string, as tmux and every
    // terminal above accept.
    return "\x1b]52;c;" + base64_encode(utf8) + "\a";
}

void clipboard_offer_kill()
{
    ScreenState& s = g_screen;
    const uint64_t now = kill_generation();
    if (now == s.clipboard_kill_seen)
        return;
    // Noted before the checks below, so a kill that is refused is not tried, or complained about,
    // again after the next command.
    s.clipboard_kill_seen = now;
    const int64_t size = kill_size();
    if (!s.clipboard || size <= 0)
        return;
    Host* host = current_host();
    if (!host)
        return;
    if (static_cast<uint64_t>(size) > CLIPBOARD_LIMIT) {
        message_write(msg(Msg::ClipboardTooLarge), static_cast<long>(size),
                      static_cast<long>(CLIPBOARD_LIMIT));
        return;
    }
    std::string text = kill_text();
    if (!codec_for(kill_encoding()).unicode())
        text = code_page_to_utf8(text);
    for (char& c : text)
        if (c == '\r')
            c = '\n';  // the kill buffer's line break
    // Checked again because conversion can grow the text: a code page byte may become two or three
    // bytes of UTF-8.
    if (text.size() > CLIPBOARD_LIMIT) {
        message_write(msg(Msg::ClipboardTooLarge), static_cast<long>(text.size()),
                      static_cast<long>(CLIPBOARD_LIMIT));
        return;
    }
    (void)host->send_control(clipboard_control(text));
}
