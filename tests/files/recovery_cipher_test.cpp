// Journals of buffers under a key: the text they hold is enciphered, and
// only the buffer's own key gives it back.

#include <gtest/gtest.h>

#include <string>

#include "files/crypt.h"
#include "files/recovery_fixture.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"

namespace {

constexpr const char* KEY = "open sesame";

// The file as save-file writes it under the key.
std::string enciphered(const char* key, std::string text)
{
    char stored[CRYPT_KEY_SIZE];
    cipher_store_key(stored, key, CRYPT_KEY_SIZE);
    cipher_start(stored);
    cipher_run(reinterpret_cast<unsigned char*>(text.data()), static_cast<int32_t>(text.size()));
    return text;
}

void give_key(Buffer* b, const char* key)
{
    if (key) {
        b->modes |= MODE_CRYPT;
        cipher_store_key(b->key, key, CRYPT_KEY_SIZE);
    } else {
        b->modes &= ~MODE_CRYPT;
        b->key[0] = 0;
    }
}

class RecoveryCipher : public Recovery {
protected:
    std::string file;
    std::string journal;
    std::string typed;     // the buffer's text when the journal was written

    // Reads the enciphered file with the key, types over it and kills part
    // of it, so the journal holds inserted and deleted text.
    void edit_under_key()
    {
        file = dir.file("secret.txt");
        write_bytes(file, enciphered(KEY, "base line kept\nsecond line\n"));
        give_key(current_buffer(), KEY);
        ASSERT_EQ(read_into_buffer(file.c_str()), TRUE);
        ASSERT_EQ(buffer_text(), "base line kept\nsecond line");
        type("hidden words ^N^K");
        recovery_update();
        typed = buffer_text();
        journal = recovery_find(file);
        ASSERT_FALSE(journal.empty());
    }

    // What a later editor finds when it opens the file with key (none: no
    // key given) and recovery on reading.
    Status reopen_with(const char* key)
    {
        recovery_start();
        current_buffer()->flags &= ~BUFFER_CHANGED;
        give_key(current_buffer(), key);
        set_recover_on_read(true);
        EXPECT_EQ(read_into_buffer(file.c_str()), TRUE);
        set_recover_on_read(false);
        return (current_buffer()->flags & BUFFER_CHANGED) ? TRUE : FALSE;
    }
};

TEST_F(RecoveryCipher, TheJournalHoldsNoTypedOrDeletedTextInTheClear)
{
    edit_under_key();
    const std::string bytes = read_bytes(journal);
    for (const char* clear : {"hidden", "words", "second", "line"})
        EXPECT_EQ(bytes.find(clear), std::string::npos) << clear;
    // The file's name stays readable: it is what finds the journal.
    EXPECT_NE(bytes.find("secret.txt"), std::string::npos);
}

TEST_F(RecoveryCipher, TheKeyGivesTheTextBack)
{
    edit_under_key();
    EXPECT_EQ(reopen_with(KEY), TRUE);
    EXPECT_EQ(buffer_text(), typed);
    EXPECT_EQ(recovery_find(file), journal);  // this run's own now, written again
}

TEST_F(RecoveryCipher, TheJournalGrowsInFramesEachUnderTheKey)
{
    edit_under_key();
    type("^Ymore^M");
    recovery_update();
    typed = buffer_text();
    EXPECT_EQ(reopen_with(KEY), TRUE);
    EXPECT_EQ(buffer_text(), typed);
}

struct RefusedCase {
    const char* label;
    const char* key;     // the key the file is opened with, or none
    Msg message;
};

const RefusedCase kRefused[] = {
    {"AnotherKey", "open sesame!", Msg::RecoveryWrongKey},
    {"NoKey", nullptr, Msg::RecoveryNeedsKey},
};

class RecoveryCipherRefused : public RecoveryCipher, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RecoveryCipherRefused, NothingIsReplayedAndTheJournalStays)
{
    const RefusedCase& c = GetParam();
    edit_under_key();
    const std::string before = read_bytes(journal);
    EXPECT_EQ(reopen_with(c.key), FALSE);
    EXPECT_TRUE(last_said(msg(c.message)));
    EXPECT_NE(buffer_text(), typed);
    EXPECT_EQ(read_bytes(journal), before);
    // The right key still recovers it.
    EXPECT_EQ(reopen_with(KEY), TRUE);
    EXPECT_EQ(buffer_text(), typed);
}

INSTANTIATE_TEST_SUITE_P(Keys, RecoveryCipherRefused, testing::ValuesIn(kRefused),
                         [](const auto& i) { return std::string(i.param.label); });

TEST_F(RecoveryCipher, AKeyGivenAfterAPlainJournalBeganEndsIt)
{
    file = dir.file("late.txt");
    write_bytes(file, "plain\n");
    ASSERT_EQ(read_into_buffer(file.c_str()), TRUE);
    type("before ");
    recovery_update();
    ASSERT_FALSE(recovery_find(file).empty());
    give_key(current_buffer(), KEY);
    type("after the key");
    recovery_update();
    EXPECT_TRUE(recovery_find(file).empty());
    EXPECT_TRUE(last_said(msg(Msg::RecoveryKeyAfter)));
    // Saved, the text is the file's again and a journal may start anew.
    type("^X^S");
    type("x");
    recovery_update();
    journal = recovery_find(file);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(read_bytes(journal).find("after"), std::string::npos);
}

} // namespace
