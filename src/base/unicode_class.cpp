/*
 * Answers questions about a code point from utf8proc's tables: its broad class, its case and its
 * simple mappings. Each library lookup is guarded by scalar(), so negative values, surrogates and
 * values past U+10FFFF come back as Other, false or unchanged. The case tests rest on the mappings
 * rather than on the category: a code point has a case when mapping it changes it.
 */
#include "base/unicode_class.h"

#include <utf8proc.h>

namespace {

bool scalar(int32_t code) { return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

// utf8proc gives U+00DF sharp s the capital U+1E9E as its upper and title
// case; Unicode's simple mappings give it none (its upper case is "SS", a
// full mapping), so it stays as it is.
constexpr int32_t SHARP_S = 0xDF;


} // namespace

UnicodeClass unicode_class(int32_t code)
{
    if (!scalar(code))
        return UnicodeClass::Other;
    switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return UnicodeClass::Letter;
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
        return UnicodeClass::Mark;
    case UTF8PROC_CATEGORY_ND:
        return UnicodeClass::Digit;
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return UnicodeClass::OtherNumber;
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return UnicodeClass::Space;
    default:
        return UnicodeClass::Other;
    }
}

bool unicode_word_character(int32_t code)
{
    UnicodeClass c = unicode_class(code);
    return c != UnicodeClass::Space && c != UnicodeClass::Other;
}

bool unicode_is_upper(int32_t code)
{
    // A title-case letter passes this test and unicode_is_lower too: U+01C5 lowers to U+01C6 and
    // raises to U+01C4.
    return scalar(code) && utf8proc_tolower(code) != code;
}

bool unicode_is_lower(int32_t code)
{
    // Sharp s is left alone by unicode_to_upper, so it is not lower case here although its class
    // is Letter.
    return unicode_to_upper(code) != code;
}

int32_t unicode_to_upper(int32_t code)
{
    return scalar(code) && code != SHARP_S ? utf8proc_toupper(code) : code;
}

int32_t unicode_to_title(int32_t code)
{
    return scalar(code) && code != SHARP_S ? utf8proc_totitle(code) : code;
}
int32_t unicode_to_lower(int32_t code) { return scalar(code) ? utf8proc_tolower(code) : code; }

bool unicode_unassigned(int32_t code)
{
    return scalar(code) && utf8proc_category(code) == UTF8PROC_CATEGORY_CN;
}

bool unicode_combining_mark(int32_t code)
{
    if (!scalar(code))
        return false;
    const utf8proc_category_t c = utf8proc_category(code);
    // Spacing marks (Mc) are left out, though unicode_class counts them as Mark.
    return c == UTF8PROC_CATEGORY_MN || c == UTF8PROC_CATEGORY_ME;
}
