/*
 * Runs printable ASCII through a reciprocal stream cipher. The running key and salt live in
 * g_files, so consecutive cipher_run calls continue one stream until a reset. A stored key is the
 * typed one enciphered from a zero reset; cipher_start undoes that on a copy, under the same fold
 * variant, and leaves the state ready for text.
 */
#include "files/crypt.h"

#include <cstring>

#include "base/user_io.h"
#include "files/files_state.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/screen_settings.h"
#include "text/buffer.h"

// A shift by the full 32 bits would be undefined, and the salt has to fit the int16_t it is kept
// in.
static_assert(CIPHER_FOLD_BITS < 32);
static_assert(CIPHER_FEEDBACK_BITS <= 32 - CIPHER_FOLD_BITS);
static_assert(CIPHER_FEEDBACK_TEST_BIT < CIPHER_FOLD_BITS);
static_assert(CIPHER_FEEDBACK_CONSTANT < (1u << CIPHER_FOLD_BITS));
static_assert(CIPHER_SALT_PERIOD > 0 && CIPHER_SALT_PERIOD <= 32767);

namespace {

constexpr uint32_t FOLD_MASK = (1u << CIPHER_FOLD_BITS) - 1;
constexpr uint32_t FEEDBACK_MASK = (1u << CIPHER_FEEDBACK_BITS) - 1;

FilesState& fs() { return g_files; }

} // namespace

void cipher_reset(int n)
{
    fs().cipher_key = static_cast<int32_t>(static_cast<uint16_t>(n));
    fs().cipher_salt = static_cast<int16_t>(n);
}

void cipher_run(unsigned char* text, int32_t length)
{
    FilesState& f = fs();
    uint32_t key = static_cast<uint32_t>(f.cipher_key);
    int salt = f.cipher_salt;
    for (int32_t i = 0; i < length; ++i) {
        int c = static_cast<signed char>(text[i]);
        // Bytes 128..255 are negative here and fail the first test; a skipped byte advances
        // neither key nor salt.
        if (c < 32 || c > 126)
            continue;
        if (!f.old_cipher) {
            key = (key & FOLD_MASK) ^ ((key >> CIPHER_FOLD_BITS) & FEEDBACK_MASK);
        } else {
            key &= FOLD_MASK;
            if (key & (1u << CIPHER_FEEDBACK_TEST_BIT))
                key ^= CIPHER_FEEDBACK_CONSTANT;
        }
        int r = static_cast<int>(key % 95);
        // Subtracting from r is its own inverse: with r 10, 65 gives -23, then 72, then 104, and
        // 104 gives back 65.
        int cc = ((r - (c - 32)) % 95 + 95) % 95 + 32;
        if (++salt >= CIPHER_SALT_PERIOD)
            salt = 0;
        // Sum and exclusive or are the same with c and cc swapped, so both directions step the key
        // alike.
        uint32_t m = f.old_cipher ? static_cast<uint32_t>(c + cc) : static_cast<uint32_t>(c ^ cc);
        key = 2u * key + m + static_cast<uint32_t>(salt);
        text[i] = static_cast<unsigned char>(cc);
    }
    f.cipher_key = static_cast<int32_t>(key);
    f.cipher_salt = static_cast<int16_t>(salt);
}

void cipher_start(const char* key)
{
    char copy[CRYPT_KEY_SIZE];
    std::strncpy(copy, key, CRYPT_KEY_SIZE - 1);
    copy[CRYPT_KEY_SIZE - 1] = 0;
    auto* p = reinterpret_cast<unsigned char*>(copy);
    int32_t n = static_cast<int32_t>(std::strlen(copy));
    cipher_reset(0);
    cipher_run(p, n);   // back to the typed key
    cipher_reset(0);
    cipher_run(p, n);   // the state that enciphering the typed key leaves
}

void cipher_store_key(char* stored, const char* typed, int size)
{
    std::strncpy(stored, typed, size - 1);
    stored[size - 1] = 0;
    cipher_reset(0);
    // The output stays within 32..126, so no zero byte appears and the length holds.
    cipher_run(reinterpret_cast<unsigned char*>(stored), static_cast<int32_t>(std::strlen(stored)));
}

bool old_cipher()
{
    return fs().old_cipher;
}

void set_old_cipher(bool on)
{
    fs().old_cipher = on;
}

int32_t cipher_key_value()
{
    return fs().cipher_key;
}

int cipher_salt_value()
{
    return fs().cipher_salt;
}

Status set_encryption_key(int, int)
{
    char typed[CRYPT_KEY_SIZE - 1] = {};   // 126 characters and the terminator
    bool shown = display_input();
    set_display_input(false);   // the key is never echoed
    Status s = ask_string(msg(Msg::CryptKeyPrompt), typed, static_cast<int>(sizeof typed));
    // Put back before the status is looked at, so a cancelled prompt does not leave the setting
    // off.
    set_display_input(shown);
    if (s != TRUE) {
        std::memset(typed, 0, sizeof typed);
        return s;
    }
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    cipher_store_key(b->key, typed, CRYPT_KEY_SIZE);
    std::memset(typed, 0, sizeof typed);
    message_write(" ");
    return TRUE;
}
