#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/code_page.h"
#include "text/buffer.h"

// Text moving between the code page and UTF-8. The code page's characters
// are the ones the code page (base/code_page.h, filled from the font map chosen) draws for
// its bytes, so a conversion keeps what the user sees: under the Ethiopic
// map byte 0x6D (ም) becomes U+121D, under the Latin map it stays "m".

// The code point byte b stands for, and its UTF-8.
int32_t code_page_code_point(unsigned char b);
std::string code_page_character_utf8(unsigned char b);
// The byte that stands for code, or -1 when the code page has none.
int code_page_byte_for(int32_t code);

// Where a conversion to the code page stopped: the character (or the
// invalid byte) that has no byte, and its place, counted from 1.
struct ConversionFault {
    int32_t code = 0;
    bool invalid_byte = false;   // code is a byte that was not UTF-8
    int64_t line = 0;
    int64_t column = 0;          // in characters
};

// Code page to UTF-8: always succeeds.
std::string code_page_to_utf8(std::string_view text);
// UTF-8 to the code page; false with the first character that has no byte
// (out then holds what came before it). line_break is the byte that ends a
// line in text (line and column of the fault count from it).
bool utf8_to_code_page_exact(std::string_view text, std::string& out, ConversionFault& fault,
                             char line_break = '\n');
// Converts text from one encoding to another (a copy when they are the same).
bool convert_text(std::string_view text, Encoding from, Encoding to, std::string& out,
                  ConversionFault& fault, char line_break = '\n');
// "U+1368" (or "0xFF" for an invalid byte), the name of a fault's character.
std::string fault_character_name(const ConversionFault& fault);

// Whether bytes of text that are 0x80 or above are UTF-8 throughout: how
// many valid multi-byte characters and invalid bytes it holds.
struct Utf8Evidence {
    int64_t characters = 0;   // valid sequences of two bytes or more
    int64_t invalid = 0;      // bytes that begin no valid sequence
};
void add_utf8_evidence(const unsigned char* text, int64_t length, Utf8Evidence& evidence);
// The same, a piece at a time, stopping once the evidence is settled (see
// evidence_settled): a long line of code-page text is not looked at to its
// end. Until then the counts are those of add_utf8_evidence.
void add_utf8_evidence_until_settled(const unsigned char* text, int64_t length, Utf8Evidence& evidence);
// Gathers the evidence of many short texts (the lines of a file being read)
// and checks them together, a line end between each: a check for each line
// costs more in setting up than in looking at its bytes. The counts are
// those of checking each text alone. Flushes when it ends.
class Utf8EvidenceBatch {
public:
    explicit Utf8EvidenceBatch(Utf8Evidence& evidence) : evidence_(evidence) {}
    ~Utf8EvidenceBatch() { flush(); }
    Utf8EvidenceBatch(const Utf8EvidenceBatch&) = delete;
    Utf8EvidenceBatch& operator=(const Utf8EvidenceBatch&) = delete;
    void add(const unsigned char* text, int64_t length);
    // Adds what is gathered to the evidence.
    void flush();

private:
    Utf8Evidence& evidence_;
    unsigned char gathered_[32 * 1024];
    int64_t used_ = 0;
};
// True once so many bytes are not UTF-8 that the text is taken as the code
// page: a reader of a big code-page file stops looking there.
bool evidence_settled(const Utf8Evidence& evidence);
// The encoding the evidence points to: UTF-8 when there are multi-byte
// characters and invalid bytes are a few strays among them, the code page
// when there are high bytes that are not UTF-8, else fallback (pure ASCII).
Encoding encoding_from_evidence(const Utf8Evidence& evidence, Encoding fallback);
