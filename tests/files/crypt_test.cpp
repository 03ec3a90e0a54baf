#include "files/crypt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor_state.h"
#include "support/hand_built.h"
#include "text/buffer.h"

namespace {

// What "Ovrelwrite 3.10" becomes from the reset state, in each variant.
constexpr const char* CIPHER_PINNED_CURRENT = "PIO_\\PKSHZJwx!R";
constexpr const char* CIPHER_PINNED_OLD = "Pjt5hNwUqF<M`]B";

class Cipher : public EditorStateTest {
protected:
    // Runs the cipher over text from the state cipher_start leaves for key.
    static std::string run_from(const char* key, std::string text)
    {
        cipher_start(key);
        cipher_run(reinterpret_cast<unsigned char*>(text.data()), static_cast<int32_t>(text.size()));
        return text;
    }
};

TEST_F(Cipher, RunTwiceFromTheSameStateGivesTheTextBack)
{
    const std::string clear = "The quick brown fox, 0123456789 ~{}|";
    for (bool old : {false, true}) {
        set_old_cipher(old);
        std::string enciphered = run_from("key", clear);
        EXPECT_NE(enciphered, clear);
        EXPECT_EQ(enciphered.size(), clear.size());
        int32_t key_after = cipher_key_value();
        int salt_after = cipher_salt_value();
        EXPECT_EQ(run_from("key", enciphered), clear) << old;
        // Both directions leave the same state, so a file reads on in step.
        EXPECT_EQ(cipher_key_value(), key_after);
        EXPECT_EQ(cipher_salt_value(), salt_after);
    }
}

TEST_F(Cipher, OnlyPrintableAsciiChanges)
{
    std::string clear = "  \t  \x80\x8e\xff\t \x7f\x1f ";
    std::string out = run_from("k", clear);
    ASSERT_EQ(out.size(), clear.size());
    bool a_blank_changed = false;
    for (size_t i = 0; i < clear.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(clear[i]);
        if (c == ' ')
            a_blank_changed = a_blank_changed || out[i] != ' ';
        else
            EXPECT_EQ(out[i], clear[i]) << i;
    }
    EXPECT_TRUE(a_blank_changed);
}

TEST_F(Cipher, VariantsAndKeysGiveDifferentText)
{
    const std::string clear(40, 'a');
    set_old_cipher(false);
    std::string current = run_from("abc", clear);
    set_old_cipher(true);
    std::string old = run_from("abc", clear);
    EXPECT_NE(current, old);
    set_old_cipher(false);
    EXPECT_NE(run_from("abd", clear), current);
    // Reading with the other variant silently gives other text of the same length.
    set_old_cipher(true);
    std::string wrong = run_from("abc", current);
    EXPECT_EQ(wrong.size(), clear.size());
    EXPECT_NE(wrong, clear);
}

TEST_F(Cipher, StoredKeyIsSelfEncipheredAndStartKeepsIt)
{
    char stored[CRYPT_KEY_SIZE];
    cipher_store_key(stored, "secret key", CRYPT_KEY_SIZE);
    EXPECT_NE(std::string(stored), "secret key");
    EXPECT_EQ(std::strlen(stored), std::strlen("secret key"));
    // The typed key run from the reset state gives the stored form.
    std::string typed = "secret key";
    cipher_reset(0);
    cipher_run(reinterpret_cast<unsigned char*>(typed.data()), static_cast<int32_t>(typed.size()));
    EXPECT_EQ(typed, stored);
    int32_t key_after = cipher_key_value();
    std::string before = stored;
    cipher_start(stored);
    EXPECT_EQ(cipher_key_value(), key_after);
    cipher_start(stored);
    EXPECT_EQ(before, stored);
}

TEST_F(Cipher, LongKeysAreCutToTheField)
{
    std::string typed(200, 'q');
    char stored[CRYPT_KEY_SIZE];
    cipher_store_key(stored, typed.c_str(), CRYPT_KEY_SIZE);
    EXPECT_EQ(std::strlen(stored), static_cast<size_t>(CRYPT_KEY_SIZE - 1));
}

// Files written now must read back in every later version: the
// parameters and the cipher are pinned by known output.
TEST_F(Cipher, OutputIsFixedForever)
{
    set_old_cipher(false);
    std::string current = run_from("", "Ovrelwrite 3.10");
    set_old_cipher(true);
    std::string old = run_from("", "Ovrelwrite 3.10");
    EXPECT_EQ(current, CIPHER_PINNED_CURRENT);
    EXPECT_EQ(old, CIPHER_PINNED_OLD);
}

} // namespace
