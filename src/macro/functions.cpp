/*
 * Evaluates the & functions of the macro language. call_function folds the name, finds its row in
 * function_table, reads as many arguments as the row asks for, and hands them to compute, which
 * picks the operation by the name's three letters. Reading an argument can evaluate another
 * function, so calls nest, and a depth counter in g_macro limits that. Many text results are built
 * in function_result, shared by all calls, so a value must be used or copied before the next call.
 * Numeric results are reduced to 16 bits.
 */
#include "macro/functions.h"

#include <cstdlib>
#include <cstring>

#include "base/utf8.h"

#include "command/commands.h"
#include "command/key_names.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "edit/case_tables.h"
#include "edit/edit.h"
#include "macro/macro_state.h"
#include "files/file_io.h"
#include "macro/command_line.h"
#include "macro/listing.h"
#include "macro/value.h"
#include "search/search.h"
#include "spell/spell.h"

namespace {

MacroState& state() { return g_macro; }

// Keeps the low 16 bits as a signed number: 40000 becomes -25536. The results of this file's
// number go through it, so 32767 plus 1 gives -32768.
int16_t wrap(int n) { return static_cast<int16_t>(static_cast<uint16_t>(n)); }

const char* number(int n) { return number_to_text(wrap(n)); }

// Byte order with the bytes taken as unsigned; a prefix sorts first.
int compare_texts(const char* s, const char* t)
{
    return std::strcmp(s, t);   // strcmp compares as unsigned char
}

const char* text_result(const char* text, size_t length)
{
    char* out = state().function_result;
    if (length > FUNCTION_RESULT_SIZE - 1) {
        length = FUNCTION_RESULT_SIZE - 1;
    }
    // memmove, because text may already lie in function_result, where memcpy would not allow the
    // overlap.
    std::memmove(out, text, length);
    out[length] = '\0';
    return out;
}

// &mid: a start below 1 counts as 1; on an empty text the result is empty.
const char* middle(const char* s, int start, int count)
{
    int length = static_cast<int>(std::strlen(s));
    if (length == 0 || count <= 0) {
        return text_result("", 0);
    }
    if (start < 1) {
        start = 1;
    }
    if (start > length) {
        start = length;
    }
    // For "hello", start 4 and count 5, available is 5 - 3 = 2 and the result is "lo". A start of
    // 9 has been pulled back to 5, which gives "o".
    int available = length - (start - 1);
    return text_result(s + start - 1, static_cast<size_t>(count < available ? count : available));
}

// &sin: the first position of t in s, compared as searches compare.
int position_of(const char* s, const char* t)
{
    size_t n = std::strlen(s);
    size_t m = std::strlen(t);
    if (m == 0) {
        return n > 0 ? 1 : 0;
    }
    // Written as i + m <= n because n - m would wrap to a huge unsigned number when t is the
    // longer text. Finding "lo" in "hello" stops at i = 3 and returns 4; 0 means not found.
    for (size_t i = 0; i + m <= n; ++i) {
        size_t j = 0;
        while (j < m && chars_match(static_cast<unsigned char>(s[i + j]), static_cast<unsigned char>(t[j]))) {
            ++j;
        }
        if (j == m) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// &xla: a character of t with no counterpart in u is left out.
const char* translate(const char* s, const char* t, const char* u)
{
    char* out = state().translate_result;
    size_t used = 0;
    size_t replacements = std::strlen(u);
    for (const char* p = s; *p != '\0' && used < TRANSLATE_RESULT_SIZE - 1; ++p) {
        // With s "banana", t "an" and u "o", each a becomes o and each n is dropped, giving
        // "booo". A character listed twice in t follows its first place.
        const char* found = std::strchr(t, *p);
        if (found == nullptr) {
            out[used++] = *p;
        } else if (static_cast<size_t>(found - t) < replacements) {
            out[used++] = u[found - t];
        }
    }
    out[used] = '\0';
    return out;
}

const char* convert_case(const char* text, bool upper)
{
    char* s = const_cast<char*>(text_result(text, std::strlen(text)));
    for (char* p = s; *p != '\0'; ++p) {
        int c = static_cast<unsigned char>(*p);
        int converted = upper ? to_upper(c) : to_lower(c);
        // A converted value of 0 would end the text early and one above 255 does not fit a byte,
        // so in both cases the byte stays as it is.
        if (converted > 0 && converted < 256) {
            *p = static_cast<char>(converted);
        }
    }
    return s;
}

const char* trim(const char* text)
{
    char* s = const_cast<char*>(text_result(text, std::strlen(text)));
    size_t length = std::strlen(s);
    while (length > 0 && (s[length - 1] == ' ' || s[length - 1] == '\t')) {
        --length;
    }
    s[length] = '\0';
    return s;
}

// Division by zero gives 0 for both &div and &mod (and &rnd 0 gives 1).
int divide(int a, int b) { return b == 0 ? 0 : (b == -1 ? -a : a / b); }
// The remainder takes the sign of a: -7 and 3 give -1. A divisor of -1 is answered directly, since
// INT_MIN % -1 overflows.
int remainder_of(int a, int b) { return b == 0 || b == -1 ? 0 : a % b; }

const char* key_text(KeyCode key)
{
    char name[32] = {};
    key_name(key, name);
    return text_result(name, std::strlen(name));
}

// The arguments of one call, each read into its own area. Results never
// point into them: text results are built in the shared result areas.
struct Arguments {
    char text[3][ARGUMENT_SIZE];
};

const char* compute(int row, Arguments& args)
{
    char* s = args.text[0];
    char* t = args.text[1];
    char* u = args.text[2];
    // All three texts are converted before the name is looked at. Arguments the function does not
    // take are still empty, because call_function zeroes the whole struct.
    int a = text_to_number(s);
    int b = text_to_number(t);
    int c = text_to_number(u);
    bool p = text_to_truth(s);
    bool q = text_to_truth(t);
    const char* name = function_table[row].name;
    // The three letters are packed into one integer so that a switch can select on them. "or" has
    // only two, and its terminating NUL serves as the third.
    switch (name[0] << 16 | name[1] << 8 | name[2]) {
#define NAME(x, y, z) ((x) << 16 | (y) << 8 | (z))
    case NAME('a', 'b', 's'): return number(a < 0 ? -a : a);
    case NAME('a', 'd', 'd'): return number(a + b);
    case NAME('a', 'n', 'd'): return truth_to_text(p && q);
    // Bytes from 0x80 up come out negative: 0xE9 gives -23. &chr masks with 0xFF and so turns -23
    // back into 0xE9.
    case NAME('a', 's', 'c'): return number(static_cast<int8_t>(s[0]));
    case NAME('b', 'a', 'n'): return number(a & b);
    case NAME('b', 'i', 'n'): {
        const char* bound = binding_name(find_binding(parse_key_name(s)));
        return bound != nullptr ? bound : "ERROR";
    }
    case NAME('b', 'n', 'o'): return number(~a);
    case NAME('b', 'o', 'r'): return number(a | b);
    case NAME('b', 'x', 'o'): return number(a ^ b);
    case NAME('c', 'a', 't'): {
        size_t n = std::strlen(s);
        std::memcpy(state().function_result, s, n);
        size_t m = std::strlen(t);
        // Only the second text is cut. The first is copied whole, so FUNCTION_RESULT_SIZE must
        // stay at least as large as ARGUMENT_SIZE.
        if (n + m > FUNCTION_RESULT_SIZE - 1) {
            m = FUNCTION_RESULT_SIZE - 1 - n;
        }
        std::memcpy(state().function_result + n, t, m);
        state().function_result[n + m] = '\0';
        return state().function_result;
    }
    case NAME('c', 'h', 'r'): {
        char ch = static_cast<char>(a & 0xFF);
        return text_result(&ch, ch != '\0' ? 1 : 0);
    }
    case NAME('d', 'i', 'v'): return number(divide(a, b));
    case NAME('e', 'n', 'v'): {
        const char* value = std::getenv(s);
        return text_result(empty_if_none(value), std::strlen(empty_if_none(value)));
    }
    case NAME('e', 'q', 'u'): return truth_to_text(a == b);
    case NAME('e', 'x', 'i'): return truth_to_text(file_exists(s));
    case NAME('f', 'i', 'n'): {
        const char* path = empty_if_none(find_file_on_path(s, true));
        return text_result(path, std::strlen(path));
    }
    case NAME('g', 'r', 'e'): return truth_to_text(a > b);
    case NAME('g', 't', 'c'): return key_text(get_command_key());
    case NAME('g', 't', 'k'): {
        const int raw = get_raw_key();
        if (raw == 0) {
            // A character is its UTF-8; any other extended key gives "" and
            // leaves its next byte to be read, as it always did.
            const int prefix = get_raw_key();
            if (prefix != RAW_CHARACTER && prefix != RAW_PASTED_CHARACTER) {
                push_back_key(prefix);
                return text_result("", 0);
            }
            // Three more keys carry the code point, high byte first: 00, 20, AC build 0x20AC,
            // which is returned as the bytes E2 82 AC.
            char32_t cp = 0;
            for (int i = 0; i < 3; ++i)
                cp = (cp << 8) | static_cast<char32_t>(get_raw_key() & 0xFF);
            unsigned char bytes[4];
            const int n = utf8_encode(static_cast<int32_t>(cp), bytes);
            return text_result(reinterpret_cast<const char*>(bytes), n);
        }
        char ch = static_cast<char>(raw & 0xFF);
        return text_result(&ch, ch != '\0' ? 1 : 0);
    }
    case NAME('i', 'n', 'd'): {
        // The argument has been evaluated once already; its text is now evaluated again as a
        // token, which gives the indirection.
        const char* value = empty_if_none(evaluate_token(s));
        return text_result(value, std::strlen(value));
    }
    case NAME('l', 'e', 'f'): {
        size_t n = std::strlen(s);
        return text_result(s, b <= 0 ? 0 : (static_cast<size_t>(b) < n ? static_cast<size_t>(b) : n));
    }
    case NAME('l', 'e', 'n'): return number(static_cast<int>(std::strlen(s)));
    case NAME('l', 'e', 's'): return truth_to_text(a < b);
    case NAME('l', 'o', 'w'): return convert_case(s, false);
    case NAME('m', 'i', 'd'): return middle(s, b, c);
    case NAME('m', 'o', 'd'): return number(remainder_of(a, b));
    case NAME('n', 'e', 'g'): return number(-a);
    case NAME('n', 'o', 't'): return truth_to_text(!p);
    case NAME('o', 'r', '\0'): return truth_to_text(p || q);
    case NAME('r', 'i', 'g'): {
        size_t n = std::strlen(s);
        size_t take = b <= 0 ? 0 : (static_cast<size_t>(b) < n ? static_cast<size_t>(b) : n);
        return text_result(s + n - take, take);
    }
    case NAME('r', 'n', 'd'): {
        int range = a < 0 ? -a : a;
        int drawn = next_random();
        // For 6 the result lies in 1..6: a draw of 20 leaves 2 and gives 3. The draw is made for a
        // range of 0 as well, so the seed moves on each time.
        return number(range == 0 ? 1 : remainder_of(drawn, range) + 1);
    }
    case NAME('s', 'e', 'q'): return truth_to_text(compare_texts(s, t) == 0);
    case NAME('s', 'g', 'r'): return truth_to_text(compare_texts(s, t) > 0);
    case NAME('s', 'i', 'n'): return number(position_of(s, t));
    case NAME('s', 'l', 'e'): return truth_to_text(compare_texts(s, t) < 0);
    // Called for its effect on the case tables, not for a value; &sup below is its counterpart for
    // lower case.
    case NAME('s', 'l', 'o'):
        (void)set_upper_of(static_cast<unsigned char>(s[0]), static_cast<unsigned char>(t[0]));
        return "";
    case NAME('s', 'p', 'l'): return truth_to_text(spell_check_text(s) == 1);
    case NAME('s', 'u', 'b'): return number(a - b);
    case NAME('s', 'u', 'p'):
        (void)set_lower_of(static_cast<unsigned char>(s[0]), static_cast<unsigned char>(t[0]));
        return "";
    // Multiplying the unsigned 16-bit halves avoids signed overflow, and the low 16 bits are the
    // same either way: -2 times 3 is 65534 * 3 = 196602, which wraps to -6, and 300 times 300
    // wraps to 24464.
    case NAME('t', 'i', 'm'): return number(static_cast<int>(static_cast<uint16_t>(a) * static_cast<uint32_t>(static_cast<uint16_t>(b))));
    case NAME('t', 'r', 'i'): return trim(s);
    case NAME('t', 'r', 'u'): return truth_to_text(a == 42);
    case NAME('u', 'p', 'p'): return convert_case(s, true);
    case NAME('x', 'l', 'a'): return translate(s, t, u);
#undef NAME
    }
    return "ERROR";
}


} // namespace

int find_function(const char* name)
{
    int low = 0;
    int high = FUNCTION_COUNT - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        int order = std::strcmp(name, function_table[mid].name);
        if (order == 0) {
            return mid;
        }
        if (order < 0) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return -1;
}

int next_random()
{
    // Each draw is computed from the one before, so setting $seed to the same number repeats the
    // sequence. From 0 it gives 10007, then 3914, after a wrapped -3914 is negated.
    int16_t seed = wrap(state().random_seed * 1721 + 10007);
    if (seed < 0) {
        seed = wrap(-seed);
    }
    state().random_seed = seed;
    return seed;
}

const char* call_function(const char* token)
{
    // Function names are ASCII, so they are folded without the case tables:
    // a remapped letter there must not make every &ADD unknown.
    char name[4] = {};
    // Only the first three letters count, so &LENGTH finds "len".
    for (int i = 0; i < 3 && token[i] != '\0'; ++i) {
        char c = token[i];
        name[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    int row = find_function(name);
    if (row < 0) {
        return "ERROR";
    }
    // Tested before the counter goes up, so this return needs no matching decrement. The flag
    // makes the calls around this one fail as well.
    if (state().evaluation_depth >= MAX_EVALUATION_DEPTH) {
        state().evaluation_overflow = true;
        return "ERROR";
    }
    ++state().evaluation_depth;
    // Local to this call, because next_argument may come back into call_function; a shared area
    // would let an inner call overwrite the arguments already read here.
    Arguments args{};
    const char* value = "ERROR";
    bool complete = true;
    for (int i = 0; i < function_table[row].arguments; ++i) {
        if (next_argument(args.text[i]) != TRUE) {
            complete = false;
            break;
        }
    }
    // Once nesting went too deep, every enclosing call fails too.
    if (complete && !state().evaluation_overflow) {
        value = compute(row, args);
    }
    // Only the outermost call clears the flag, so the next expression starts afresh.
    if (--state().evaluation_depth == 0) {
        state().evaluation_overflow = false;
    }
    return value;
}

Status describe_functions(int, int)
{
    if (open_listing(Msg::FunctionsBufferName) != TRUE) {
        return FALSE;
    }
    for (const FunctionEntry& row : function_table) {
        if (listing_line('&', row.name, "", false) != TRUE) {
            return FALSE;
        }
    }
    if (listing_break() != TRUE) {
        return FALSE;
    }
    close_listing();
    return TRUE;
}
