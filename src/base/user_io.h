#pragma once
#include "base/key_code.h"
#include "base/messages.h"
#include "base/status.h"

struct Buffer;

// The six hooks the macro language binds ($bufhook .. $writehook).
enum class Hook : int { Buffer, Command, ExitBuffer, Read, Wrap, Write };

// A key typed into an answer built key by key: the answer loses its last
// remove bytes and gains bytes[0..count).
struct AnswerEdit {
    int remove = 0;
    char bytes[32] = {};   // an input method may add a few characters at once
    int count = 0;
};

// The one port through which the layers below the command loop reach the
// user, and the layers above them, without knowing who answers: questions,
// keys, messages and the bell, typeahead, buffer events, hooks, and the
// host's request to end. The editor's start-up installs its port once
// (command/editor_port.h); until then, and for code run alone, the null
// port answers: a question as aborted, a key as ^G, nothing said.
class UserPort {
public:
    virtual ~UserPort() = default;

    // Questions: the keyboard's answers, or the next token of an executing
    // command line.
    virtual Status yes_no(const char* prompt) = 0;
    virtual Status string(const char* prompt, char* buffer, int size, KeyCode terminator) = 0;
    virtual Buffer* buffer(const char* prompt, const char* default_name, bool create) = 0;
    virtual const char* file_name(const char* prompt) = 0;
    virtual bool scripted() = 0;   // the answers come from an executing command line (macro)

    // Keys.
    virtual int raw_key() = 0;
    virtual KeyCode key() = 0;
    virtual bool replaying() = 0;   // the keys come from a keyboard macro being played
    // The rest of a key whose first raw byte was first (an extended key, a
    // mouse event or a character that arrived as itself).
    virtual KeyCode complete_key(int first) = 0;
    // Keys typed as text rather than commands (quote-character, incremental
    // search), with the command layer's Ethiopic input.
    // Alt-A and Alt-L switch Ethiopic input; false for any other key.
    virtual bool switch_key(KeyCode key) = 0;
    // What the keys type now, for the mode line: a short word, or none.
    virtual const char* input_label() = 0;
    // The answer being typed starts afresh: nothing to combine with.
    virtual void reset_answer() = 0;
    // A key typed into answer text[0..n): false when it is no Ethiopic
    // input (it goes in as typed), else what it does to the answer.
    virtual bool type_answer_key(KeyCode key, const char* text, int n, bool utf8,
                                 AnswerEdit& edit) = 0;
    // The bytes a character that arrived as itself adds to an answer; 0
    // after the bell and a message when the buffer cannot hold it.
    virtual int answer_character(char32_t cp, bool utf8, char bytes[4]) = 0;

    // Messages and the bell.
    virtual void say(Msg role) = 0;   // a role's text on the message line
    // The same with one or two texts for its %s (second may be none).
    virtual void say_texts(Msg role, const char* first, const char* second) = 0;
    virtual const char* text(Msg role) = 0;   // a role's text, for a question
    virtual void bell() = 0;

    // Long work (reading a file, block by block) lets the keyboard in
    // between its steps: keys typed meanwhile are taken while when they
    // came is still known, so a lone Esc typed then stays apart from the
    // key after it.
    virtual void take_typeahead() = 0;

    // Buffer events, as buffers come and go.
    virtual Status buffer_first_shown(Buffer* buffer) = 0;   // reads its file, now current
    virtual bool buffer_running(const Buffer* buffer) = 0;   // a macro runs from its text
    virtual void buffer_deleted(const Buffer* buffer) = 0;   // bindings to it are forgotten

    // Runs a hook with flag FALSE and count 1.
    virtual Status run_hook(Hook which) = 0;

    // The host asked the editor to end (a signal): the user's text is saved
    // before anything else runs, and the command loop stops.
    virtual void terminate(int signal) = 0;
};

// Answers as no one would: see UserPort.
class NullUserPort final : public UserPort {
public:
    Status yes_no(const char*) override { return FALSE; }
    Status string(const char*, char*, int, KeyCode) override { return ABORT; }
    Buffer* buffer(const char*, const char*, bool) override { return nullptr; }
    const char* file_name(const char*) override { return nullptr; }
    bool scripted() override { return false; }
    int raw_key() override { return 0x07; }
    KeyCode key() override { return CONTROL_FLAG | 'G'; }
    bool replaying() override { return false; }
    KeyCode complete_key(int first) override { return first; }
    bool switch_key(KeyCode) override { return false; }
    const char* input_label() override { return nullptr; }
    void reset_answer() override {}
    bool type_answer_key(KeyCode, const char*, int, bool, AnswerEdit&) override { return false; }
    int answer_character(char32_t, bool, char[4]) override { return 0; }
    void say(Msg) override {}
    void say_texts(Msg, const char*, const char*) override {}
    const char* text(Msg) override { return ""; }
    void bell() override {}
    void take_typeahead() override {}
    Status buffer_first_shown(Buffer*) override { return TRUE; }
    bool buffer_running(const Buffer*) override { return false; }
    void buffer_deleted(const Buffer*) override {}
    Status run_hook(Hook) override { return TRUE; }
    void terminate(int) override {}
};

// The port in use: the one installed, else the null port.
UserPort& user_port();
// Installs port (none: the null port again); the caller keeps it alive.
void install_user_port(UserPort* port);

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

// Between the steps of long work: see UserPort::take_typeahead.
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
