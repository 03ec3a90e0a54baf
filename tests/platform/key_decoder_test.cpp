#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Renders decoded input compactly: bytes as numbers, "p" marks pasted ones,
// mouse states as M<buttons>@<row>,<column>s<shift>.
std::string render(KeyDecoder& d)
{
    // Taking input empties the decoder, so a second call on the same one shows only what was
    // decoded since the first.
    std::string out;
    while (d.ready()) {
        DecodedInput i = d.take();
        if (!out.empty())
            out += ' ';
        if (i.is_mouse)
            out += "M" + std::to_string(i.buttons) + "@" + std::to_string(i.row) + "," +
                   std::to_string(i.column) + "s" + std::to_string(i.shift);
        else
            out += std::to_string(i.byte) + (i.pasted ? "p" : "");
    }
    return out;
}

// The flush stands in for the timer: without it a lone Esc would stay held and the result would be
// empty instead of "27".
std::string decode_whole(std::string_view bytes)
{
    KeyDecoder d(ethiopic_font_map());
    d.feed(bytes);
    d.flush();
    return render(d);
}

std::string decode_bytewise(std::string_view bytes)
{
    // There is no flush between the bytes, since that would settle the Esc of a sequence as a key
    // of its own. The result must equal that of one feed, wherever a read happens to split a
    // sequence.
    KeyDecoder d(ethiopic_font_map());
    for (char c : bytes)
        d.feed(std::string_view(&c, 1));
    d.flush();
    return render(d);
}

struct DecodeCase {
    const char* name;
    // A std::string and not a C string, because the Ctrl-Space row is a single NUL byte built with
    // an explicit length.
    std::string bytes;
    // Mouse rows count from 0 while the terminal counts from 1 and sends the column first:
    // "<0;10;5M" is column 10, row 5, and becomes M1@4,9. In the button number 4 is added for
    // Shift and 16 for Ctrl, so 6 is the right button with Shift and 17 the middle one with Ctrl.
    std::string want;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, WholeAndSplit)
{
    EXPECT_EQ(decode_whole(GetParam().bytes), GetParam().want);
    EXPECT_EQ(decode_bytewise(GetParam().bytes), GetParam().want);
}

const DecodeCase kDecode[] = {
    {"plain", "ab", "97 98"},
    {"enter_is_cr", "\r", "13"},
    {"backspace_is_pc_8", "\x7f", "8"},
    {"ctrl_space_is_ctrl_at", std::string("\0", 1), "0 3"},
    {"up", "\x1b[A", "0 72"},
    {"down_ss3", "\x1bOB", "0 80"},
    {"right", "\x1b[C", "0 77"},
    {"left", "\x1b[D", "0 75"},
    {"ctrl_right", "\x1b[1;5C", "0 116"},
    {"ctrl_left", "\x1b[1;5D", "0 115"},
    {"shift_up_is_up", "\x1b[1;2A", "0 72"},
    {"alt_up", "\x1b[1;3A", "0 152"},
    {"ctrl_up", "\x1b[1;5A", "0 141"},
    {"home_xterm", "\x1b[H", "0 71"},
    {"home_tmux", "\x1b[1~", "0 71"},
    {"home_rxvt", "\x1b[7~", "0 71"},
    {"end_xterm", "\x1b[F", "0 79"},
    {"end_tmux", "\x1b[4~", "0 79"},
    {"ctrl_home", "\x1b[1;5H", "0 119"},
    {"ctrl_end", "\x1b[1;5F", "0 117"},
    {"insert", "\x1b[2~", "0 82"},
    {"delete", "\x1b[3~", "0 83"},
    {"page_up", "\x1b[5~", "0 73"},
    {"page_down", "\x1b[6~", "0 81"},
    {"ctrl_page_up", "\x1b[5;5~", "0 132"},
    {"ctrl_page_down", "\x1b[6;5~", "0 118"},
    {"f1_ss3", "\x1bOP", "0 59"},
    {"f4_ss3", "\x1bOS", "0 62"},
    {"f1_csi", "\x1b[11~", "0 59"},
    {"f5", "\x1b[15~", "0 63"},
    {"f6", "\x1b[17~", "0 64"},
    {"f10", "\x1b[21~", "0 68"},
    {"f11", "\x1b[23~", "0 133"},
    {"shift_f1", "\x1b[1;2P", "0 84"},
    {"shift_f5", "\x1b[15;2~", "0 88"},
    {"ctrl_f10", "\x1b[21;5~", "0 103"},
    {"alt_f2", "\x1b[1;3Q", "0 105"},
    {"shift_tab", "\x1b[Z", "0 15"},
    {"alt_x", "\x1bx", "0 45"},
    {"alt_shift_x", "\x1bX", "0 45"},
    {"alt_l", "\x1bl", "0 38"},
    {"alt_1", "\x1b" "1", "0 120"},
    {"alt_0", "\x1b" "0", "0 129"},
    {"esc_then_ctrl_x", "\x1b\x18", "27 24"},
    {"esc_then_punctuation", "\x1b.", "27 46"},
    {"esc_esc", "\x1b\x1b", "27 27"},
    {"lone_esc", "\x1b", "27"},
    {"alt_o_alone", "\x1bO", "0 24"},
    {"junk_csi_dropped", "\x1b[9;9;9X", ""},
    {"junk_private_csi_dropped", "\x1b[?1;2c", ""},
    {"junk_then_key", "\x1b[9Xa", "97"},
    {"csi_broken_by_control", "\x1b[1\x01", "1"},
    {"unfinished_csi_dropped", "\x1b[1;5", ""},
    // A character goes on as itself (0, the character scan code, its code
    // point): the buffer decides, and no transliteration touches it.
    {"ethiopic_utf8_as_itself", "\xe1\x88\xb0", "0 254 0 18 48"},    // U+1230 sä
    {"latin_utf8_as_itself", "\xc3\xa9x", "0 254 0 0 233 120"},       // é
    {"qwa_is_not_the_a_key", "\xe1\x89\x8b", "0 254 0 18 75"},       // ቋ, byte 'A' in the map
    {"malformed_utf8_dropped", "\xff\xc3(", "40"},
    {"unfinished_utf8_dropped", "\xe1\x88", ""},
    {"sgr_left_press", "\x1b[<0;10;5M", "M1@4,9s0"},
    {"sgr_left_press_release", "\x1b[<0;10;5M\x1b[<0;10;5m", "M1@4,9s0 M0@4,9s0"},
    {"sgr_right_shift", "\x1b[<6;1;1M", "M2@0,0s1"},
    {"sgr_middle_ctrl", "\x1b[<17;3;2M", "M4@1,2s4"},
    {"sgr_drag", "\x1b[<0;1;1M\x1b[<32;4;2M", "M1@0,0s0 M1@1,3s0"},
    // The wheel: a step in the state's wheel byte (up -1, down +1), the
    // buttons held kept; the sideways wheel has nothing to drive.
    {"sgr_wheel_up", "\x1b[<64;1;1M", "M65280@0,0s0"},
    {"sgr_wheel_down_left_held", "\x1b[<0;1;1M\x1b[<65;2;3M", "M1@0,0s0 M257@2,1s0"},
    {"sgr_sideways_wheel_dropped", "\x1b[<66;1;1M\x1b[<67;1;1M", ""},
    {"legacy_mouse", "\x1b[M !!\x1b[M#!!", "M1@0,0s0 M0@0,0s0"},
    {"paste_literal", "\x1b[200~a\x1bxb\x1b[201~", "97p 27p 120p 98p"},
    {"paste_lf_is_cr", "\x1b[200~a\nb\x1b[201~", "97p 13p 98p"},
    {"paste_ethiopic", "\x1b[200~\xe1\x88\xb0\x1b[201~", "0p 254p 0p 18p 48p"},
    {"paste_latin", "\x1b[200~a\xc3\xa9" "b\x1b[201~", "97p 0p 254p 0p 0p 233p 98p"},
    {"paste_start_inside_is_text", "\x1b[200~\x1b[200~\x1b[201~", "27p 91p 50p 48p 48p 126p"},
    {"after_paste_keys_again", "\x1b[200~a\x1b[201~\x1b[A", "97p 0 72"},
    {"unterminated_paste_ends", "\x1b[200~ab", "97p 98p"},
    // Pasted bytes that are not UTF-8 go on one by one, as bytes.
    {"paste_invalid_bytes_kept", "\x1b[200~a\xff" "b\xed\xa0\x80" "c\xc3(\x1b[201~",
     "97p 255p 98p 237p 160p 128p 99p 195p 40p"},
    {"paste_cut_character_kept", "\x1b[200~\xe1\x88\x1b[201~", "225p 136p"},
};
INSTANTIATE_TEST_SUITE_P(Terminal, Decode, testing::ValuesIn(kDecode),
                         [](const auto& info) { return std::string(info.param.name); });

// A character with no code-page byte, typed or pasted, is never a '?'
// (which could not be told from a real one): it goes on as itself, and the
// buffer it reaches takes it or refuses it aloud.
TEST(KeyDecoderRefusal, CharactersWithoutAByteGoOnAsThemselves)
{
    KeyDecoder d(ethiopic_font_map());
    // The first character is U+1369, so its last two bytes are 0x13 and 0x69, or 19 and 105. The
    // pasted '?' stays a plain 63, which keeps it apart from the character before it.
    d.feed("\xe1\x8d\xa9\x1b[200~\xe1\x8d\xa2?\x1b[201~");   // ፩, then ። and ? pasted
    EXPECT_EQ(render(d), "0 254 0 19 105 0p 254p 0p 19p 98p 63p");
    int32_t code = 0;
    // Nothing was recorded as refused, so code is not looked at.
    EXPECT_FALSE(d.take_refused(code));
}

TEST(KeyDecoderTimer, LoneEscWaitsForTheTimer)
{
    KeyDecoder d(ethiopic_font_map());
    d.feed("\x1b");
    // A held Esc shows in has_prefix but not in ready, so a caller that waits on ready alone would
    // not learn that a flush is due.
    EXPECT_TRUE(d.has_prefix());
    EXPECT_FALSE(d.ready());
    d.flush();
    EXPECT_EQ(render(d), "27");
    EXPECT_FALSE(d.has_prefix());
}

TEST(KeyDecoderTimer, EscThenKeyInALaterReadIsAlt)
{
    // Until the timer runs out an Esc still joins the next byte.
    KeyDecoder d(ethiopic_font_map());
    d.feed("\x1b");
    d.feed("x");
    EXPECT_EQ(render(d), "0 45");
}

TEST(KeyDecoderTimer, EscFlushedThenKeyIsTwoKeys)
{
    KeyDecoder d(ethiopic_font_map());
    d.feed("\x1b");
    // After the flush the Esc is finished and cannot join the x, which arrives as 120; without it
    // the pair would be Alt-X, 0 45.
    d.flush();
    d.feed("x");
    EXPECT_EQ(render(d), "27 120");
}

TEST(KeyDecoderTimer, SplitPasteEndMarkerWaits)
{
    KeyDecoder d(ethiopic_font_map());
    // The read ends inside the end marker, "\x1b[201~". The 'a' can be taken at once, but the four
    // bytes after it are held, since they may be pasted text or the marker.
    d.feed("\x1b[200~a\x1b[20");
    EXPECT_TRUE(d.in_paste());
    EXPECT_EQ(render(d), "97p");
    // "1~" completes the marker and ends the paste, so the 'b' after it is a typed key and has no
    // "p".
    d.feed("1~b");
    EXPECT_FALSE(d.in_paste());
    EXPECT_EQ(render(d), "98");
}

TEST(KeyDecoderGarbage, LongSequenceCannotStall)
{
    KeyDecoder d(ethiopic_font_map());
    // A hundred digits and no final byte, so the sequence could go on without end.
    d.feed("\x1b[" + std::string(100, '1'));
    EXPECT_FALSE(d.has_prefix() && d.in_paste());
    d.feed("q");
    d.flush();
    // A 'q' would serve as the final byte of a sequence still open and vanish with it, so finding
    // 113 shows that the decoder had given the sequence up. What becomes of the digits is left
    // open, hence a search and not an exact match.
    std::string got = render(d);
    EXPECT_NE(got.find("113"), std::string::npos) << got;  // the q after it gets through
}

TEST(KeyDecoderLatin, AsciiKeysStayKeysWithEveryMap)
{
    // With the Ethiopic map 'A' shows a syllable, but the A key is still 'A'.
    KeyDecoder d(ethiopic_font_map());
    d.feed("A");
    EXPECT_EQ(render(d), "65");
}

} // namespace
