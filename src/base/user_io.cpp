/*
 * Passes questions, keys, messages and the bell on to the port in use, so that callers need not
 * know who answers. The port is looked up through g_port at every call; it starts at the null port
 * and is never null, so calls before start-up get an answer too. The scope objects at the end hold
 * two separate flags about how a typed answer is to be read.
 */
#include "base/user_io.h"

namespace {
NullUserPort g_null_port;
UserPort* g_port = &g_null_port;
} // namespace

UserPort& user_port() { return *g_port; }

// Only the address is kept, so a port must be replaced here before it is destroyed.
void install_user_port(UserPort* port) { g_port = port ? port : &g_null_port; }

Status ask_yes_no(const char* prompt) { return user_port().yes_no(prompt); }

Status ask_string(const char* prompt, char* buffer, int size)
{
    return ask_string_until(prompt, buffer, size, CONTROL_FLAG | 'M');  // Enter
}

Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode terminator)
{
    return user_port().string(prompt, buffer, size, terminator);
}

Buffer* ask_buffer(const char* prompt, const char* default_name, bool create)
{
    return user_port().buffer(prompt, default_name, create);
}

const char* ask_file_name(const char* prompt) { return user_port().file_name(prompt); }
int get_raw_key() { return user_port().raw_key(); }
KeyCode get_key() { return user_port().key(); }
bool input_replayed() { return user_port().replaying(); }
bool answers_scripted() { return user_port().scripted(); }
void take_typeahead() { user_port().take_typeahead(); }
void user_message(Msg role) { user_port().say(role); }

void user_message(Msg role, const char* first, const char* second)
{
    user_port().say_texts(role, first, second);
}

const char* user_message_text(Msg role) { return user_port().text(role); }
void user_bell() { user_port().bell(); }

Status user_read_only()
{
    user_bell();
    user_message(Msg::ReadOnly);
    // FALSE lets a command refuse with a single return of this call.
    return FALSE;
}

namespace {
bool g_answer_is_name = false;
bool g_transliterated = false;
}

// Restores the value it found instead of clearing the flag, so an inner object that ends leaves
// the flag set for the outer one.
TransliteratedAnswer::TransliteratedAnswer() : saved_(g_transliterated) { g_transliterated = true; }
TransliteratedAnswer::~TransliteratedAnswer() { g_transliterated = saved_; }
bool answer_transliterated() { return g_transliterated; }

NameAnswer::NameAnswer() : saved_(g_answer_is_name) { g_answer_is_name = true; }
NameAnswer::~NameAnswer() { g_answer_is_name = saved_; }
bool answer_is_name() { return g_answer_is_name; }
