#pragma once
#include <cstdint>

#include "base/status.h"

// The file cipher: maps the printable ASCII characters 32..126 onto
// themselves and leaves every other byte (the code page 128..255
// included) as it is. The same run both enciphers and deciphers.

// The fixed parameters. Files written with them must read back in every
// later version, so they never change.
constexpr int CIPHER_FOLD_BITS = 29;                 // K: low key bits kept by the fold
constexpr int CIPHER_FEEDBACK_BITS = 3;              // F: bits above them fed back
constexpr int CIPHER_FEEDBACK_TEST_BIT = 13;         // T: tested by the old fold
constexpr uint32_t CIPHER_FEEDBACK_CONSTANT = 0x15A3C96Bu;  // P, below 2^K
constexpr int CIPHER_SALT_PERIOD = 997;              // S

// Resets the running key and the salt from a 16-bit value.
void cipher_reset(int n);
// Enciphers (or equally deciphers) length bytes in place.
void cipher_run(unsigned char* text, int32_t length);
// Starts the cipher from a buffer's stored key, leaving the key as it was.
void cipher_start(const char* key);
// Stores a typed key in its self-enciphered form (the form of Buffer::key):
// at most size - 1 characters and a terminator.
void cipher_store_key(char* stored, const char* typed, int size);

// $oldcrypt: the older variant of the fold and of the key update.
bool old_cipher();
void set_old_cipher(bool on);

// The state of the cipher, for tests.
int32_t cipher_key_value();
int cipher_salt_value();
