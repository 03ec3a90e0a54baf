#pragma once
#include "base/key_code.h"
#include "base/messages.h"
#include "base/status.h"

struct Buffer;

// How the layers below the command loop talk to the user without knowing
// who answers. The command layer fills the questions (from the keyboard, or
// from the next token of an executing command line), the way incremental
// search swaps the terminal's input; the screen layer fills the messages and
// the bell. An empty slot answers as an aborted question or says nothing.
struct UserQuestions {
    Status (*yes_no)(const char* prompt);
    Status (*string)(const char* prompt, char* buffer, int size, KeyCode terminator);
    Buffer* (*buffer)(const char* prompt, const char* default_name, bool create);
    const char* (*file_name)(const char* prompt);
    int (*raw_key)();
    KeyCode (*key)();
    bool (*replaying)();   // the keys come from a keyboard macro being played
    bool (*scripted)();    // the answers come from an executing command line (macro)
};

struct UserMessages {
    void (*say)(Msg role);           // a role's text on the message line
    // The same with one or two texts for its %s (second may be none).
    void (*say_texts)(Msg role, const char* first, const char* second);
    const char* (*text)(Msg role);   // a role's text, for a question
    void (*bell)();
};

// A key typed into an answer built key by key: the answer loses its last
// remove bytes and gains bytes[0..count).
struct AnswerEdit {
    int remove = 0;
    char bytes[32] = {};   // an input method may add a few characters at once
    int count = 0;
};

// Keys typed as text rather than commands, for layers below the command
// loop (quote-character, incremental search); the command layer fills it
// with its Ethiopic input. An empty slot types nothing.
struct UserTyping {
    // The rest of a key whose first raw byte was first (an extended key, a
    // mouse event or a character that arrived as itself).
    KeyCode (*complete_key)(int first);
    // Alt-A and Alt-L switch Ethiopic input; false for any other key.
    bool (*switch_key)(KeyCode key);
    // The answer being typed starts afresh: nothing to combine with.
    void (*reset_answer)();
    // A key typed into answer text[0..n): false when it is no Ethiopic
    // input (it goes in as typed), else what it does to the answer.
    bool (*type_answer_key)(KeyCode key, const char* text, int n, bool utf8, AnswerEdit& edit);
    // The bytes a character that arrived as itself adds to an answer; 0
    // after the bell and a message when the buffer cannot hold it.
    int (*answer_character)(char32_t cp, bool utf8, char bytes[4]);
};

// Long work (reading a file, block by block) lets the keyboard in between
// its steps: keys typed meanwhile are taken while when they came is still
// known, so a lone Esc typed then stays apart from the key after it. The
// terminal driver fills it; an empty slot does nothing.
struct UserKeyboard {
    void (*take_typeahead)();
};

// The tables in use; a layer installs its slots once at start-up.
UserQuestions& user_questions();
UserTyping& user_typing();
UserMessages& user_messages();
UserKeyboard& user_keyboard();

// The questions. TRUE only for "y" or "Y"; never ABORT.
Status ask_yes_no(const char* prompt);
// A text ended by Enter (or the next argument of an executing line).
Status ask_string(const char* prompt, char* buffer, int size);
Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode terminator);
Buffer* ask_buffer(const char* prompt, const char* default_name, bool create);
const char* ask_file_name(const char* prompt);
// The next raw key: from a playing keyboard macro, else the terminal.
int get_raw_key();
// The next key as a KeyCode (prefixed keys and control characters folded in).
KeyCode get_key();
// Whether the keys come from a keyboard macro being played back.
bool input_replayed();
// Whether the answers come from an executing command line, not the user.
bool answers_scripted();

// Between the steps of long work: see UserKeyboard.
void take_typeahead();

// The messages.
void user_message(Msg role);
void user_message(Msg role, const char* first, const char* second = nullptr);
const char* user_message_text(Msg role);
void user_bell();
// Bell and the read-only message; FALSE.
Status user_read_only();

// While one lives, the typed answers of string questions are names, paths or
// commands, drawn as UTF-8 whatever the current buffer holds; otherwise an
// answer is drawn as the current buffer reads its text.
class NameAnswer {
public:
    NameAnswer();
    ~NameAnswer();
    NameAnswer(const NameAnswer&) = delete;
    NameAnswer& operator=(const NameAnswer&) = delete;

private:
    bool saved_;
};
bool answer_is_name();

// While one lives, keys typed into a string question's answer are Ethiopic
// input (when it is on), in the current buffer's encoding: the texts that
// are searched for or go into the buffer. Names never are.
class TransliteratedAnswer {
public:
    TransliteratedAnswer();
    ~TransliteratedAnswer();
    TransliteratedAnswer(const TransliteratedAnswer&) = delete;
    TransliteratedAnswer& operator=(const TransliteratedAnswer&) = delete;

private:
    bool saved_;
};
bool answer_transliterated();
