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

// The tables in use; a layer installs its slots once at start-up.
UserQuestions& user_questions();
UserMessages& user_messages();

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

// The messages.
void user_message(Msg role);
void user_message(Msg role, const char* first, const char* second = nullptr);
const char* user_message_text(Msg role);
void user_bell();
// Bell and the read-only message; FALSE.
Status user_read_only();
