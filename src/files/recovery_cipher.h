#pragma once
#include <cstdint>
#include <string>

// The text a recovery journal holds for a buffer under a key, enciphered
// with the file cipher. The cipher changes only printable ASCII, so each
// frame is first written as hex digits: every byte of it, Ethiopic text and
// record lengths included, is then hidden. Each frame starts the cipher
// afresh from the key, the journal's salt and the frame's place, so no two
// frames share a running key.

struct JournalKey {
    char key[128] = {};     // the buffer's key, in its stored form
    bool old_variant = false;  // $oldcrypt when the journal began
    std::string salt;       // 16 hex digits, new for each journal
};

// A fresh salt.
std::string journal_salt();
// The header line's value: variant, salt and the key check, printable.
std::string journal_cipher_line(const JournalKey& k);
// Reads a header line's value into k (the key left as it is): false when
// malformed. check gets the stored key check.
bool journal_cipher_parse(const std::string& line, JournalKey& k, std::string& check);
// Whether k's key gives the stored check.
bool journal_key_matches(const JournalKey& k, const std::string& check);
// A frame's payload as stored, and back; at is the frame's place in the
// journal. journal_decipher is false when the text is not what the cipher
// writes (a wrong key).
std::string journal_encipher(const JournalKey& k, int64_t at, const std::string& plain);
bool journal_decipher(const JournalKey& k, int64_t at, const std::string& stored, std::string& plain);
