/*
 * Hides a recovery journal's text and checks whether a key opens it. Each operation builds a
 * short-lived JournalStream, which restarts the one shared cipher for a single use and runs a text
 * through it in place. To read a journal, its header value must be parsed first, because the
 * variant and salt found there shape the stream for both the key check and the frames.
 */
#include "files/recovery_cipher.h"

#include <chrono>
#include <cstring>
#include <unistd.h>

#include "base/random_bytes.h"
#include "files/crypt.h"
#include "text/buffer.h"

static_assert(sizeof(JournalKey{}.key) == CRYPT_KEY_SIZE);

namespace {

// What the key check enciphers: a wrong key gives another text.
constexpr const char* CHECK_TEXT = "ovrelwrite recovery key check";
constexpr const char* HEX = "0123456789abcdef";

// The cipher as the journal's variant has it, started from the key and run
// over the salt and what tells this use of it from others, its output
// thrown away. The editor's own variant is given back after.
class JournalStream {
public:
    JournalStream(const JournalKey& k, const std::string& context) : was_old_(old_cipher())
    {
        // The variant is global, as is the running key behind cipher_run, so two streams must not
        // be alive at once.
        set_old_cipher(k.old_variant);
        cipher_start(k.key);
        std::string mix = k.salt + " " + context;
        cipher_run(reinterpret_cast<unsigned char*>(mix.data()), static_cast<int32_t>(mix.size()));
    }
    ~JournalStream() { set_old_cipher(was_old_); }
    JournalStream(const JournalStream&) = delete;
    JournalStream& operator=(const JournalStream&) = delete;
    void run(std::string& text)
    {
        cipher_run(reinterpret_cast<unsigned char*>(text.data()), static_cast<int32_t>(text.size()));
    }

private:
    bool was_old_;
};

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string journal_salt()
{
    unsigned char raw[8] = {};
    if (!random_bytes(raw, sizeof raw)) {
        // Still different for each journal of this process and the next.
        static uint64_t count = 0;
        // Two salts drawn within one clock tick still differ, through the counter.
        uint64_t v = static_cast<uint64_t>(
                         std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     (static_cast<uint64_t>(::getpid()) << 40) ^ ++count;
        std::memcpy(raw, &v, sizeof raw);
    }
    std::string salt;
    for (unsigned char c : raw) {
        salt += HEX[c >> 4];
        salt += HEX[c & 15];
    }
    return salt;
}

std::string journal_cipher_line(const JournalKey& k)
{
    std::string check = CHECK_TEXT;
    // The unnamed stream ends at the semicolon, so the editor's variant is back before the next
    // statement.
    JournalStream(k, "check").run(check);
    return std::string(k.old_variant ? "old " : "new ") + k.salt + " " + check;
}

bool journal_cipher_parse(const std::string& line, JournalKey& k, std::string& check)
{
    const size_t salt_at = 4;
    const size_t salt_size = 16;
    // The shortest line accepted has 21 characters: variant, space, 16 of salt, space. Indexes 3
    // and 20 therefore exist, and the check may be empty.
    if (line.size() < salt_at + salt_size + 1 || line[3] != ' ' || line[salt_at + salt_size] != ' ')
        return false;
    const std::string variant = line.substr(0, 3);
    if (variant != "old" && variant != "new")
        return false;
    // From here on k is changed even if its salt is then refused.
    k.old_variant = variant == "old";
    k.salt = line.substr(salt_at, salt_size);
    for (char c : k.salt)
        if (hex_value(c) < 0)
            return false;
    check = line.substr(salt_at + salt_size + 1);
    return true;
}

bool journal_key_matches(const JournalKey& k, const std::string& check)
{
    std::string mine = CHECK_TEXT;
    JournalStream(k, "check").run(mine);
    return mine == check;
}

std::string journal_encipher(const JournalKey& k, int64_t at, const std::string& plain)
{
    std::string out;
    out.reserve(plain.size() * 2);
    // Byte 0xE1 becomes the digits e1, so the stored text is twice as long as the plain one.
    for (unsigned char c : plain) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    JournalStream(k, std::to_string(at)).run(out);
    return out;
}

bool journal_decipher(const JournalKey& k, int64_t at, const std::string& stored, std::string& plain)
{
    if (stored.size() % 2 != 0)
        return false;
    std::string text = stored;
    // The same run undoes the enciphering, provided key, variant, salt and place all match.
    JournalStream(k, std::to_string(at)).run(text);
    plain.clear();
    plain.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hex_value(text[i]);
        int lo = hex_value(text[i + 1]);
        // A wrong key shows up here as a character that is no hex digit; plain then holds only the
        // bytes decoded so far.
        if (hi < 0 || lo < 0)
            return false;
        plain += static_cast<char>(hi << 4 | lo);
    }
    return true;
}
