#include "screen/messages.h"

#include <array>
#include <string>

#include "platform/font_map.h"

namespace {

struct CatalogueEntry {
    Msg role;
    const char* text;  // UTF-8 Amharic, or the exact plain-ASCII text
};

// One row per role, in the order of the Msg sections.
constexpr CatalogueEntry kCatalogue[] = {
    // text store
    {Msg::OutOfMemory, "ማስታወሻ የለም"},
    {Msg::TextNotInserted, "ጽሁፉ ሊገባ አልቻለም"},
    {Msg::TextNotOverwritten, "ጽሁፉ ሊጻፍ አልቻለም"},
    {Msg::BugLinsert, "bug: linsert"},
    {Msg::DiscardChanges, "ለውጦቹ ይጥፉ"},
    {Msg::BufferDisplayed, "ቋቱ እየታየ ነው"},
    {Msg::SelectBufferPrompt, "ቋት ምረጥ: "},
    {Msg::DeleteBufferPrompt, "የሚጠፋ ቋት: "},
    {Msg::NewBufferNamePrompt, "አዲስ ስም: "},
    {Msg::ListTitles, "ሁኔታ አይነት መጠን ቋት ፋይል"},
    {Msg::GlobalModesLabel, "የሁሉም አይነት"},
    {Msg::NoSuchWindow, "እንዲህ ያለ መስኮት የለም"},
    {Msg::CannotSplit, "መስኮቱ %d ረድፍ ብቻ ነው ሊከፈል አይችልም"},
    {Msg::OnlyOneWindow, "አንድ መስኮት ብቻ ነው"},
    {Msg::ImpossibleChange, "ለውጡ አይቻልም"},
    {Msg::NoSavedWindow, "የተያዘ መስኮት የለም"},
    {Msg::SizeOutOfRange, "መጠኑ ከክልል ውጭ ነው"},
    {Msg::WidthOutOfRange, "ስፋቱ ከክልል ውጭ ነው"},
    // end text store

    // screen
    {Msg::FileLabel, "ፋይል: "},
    // end screen

    // command loop, keys, prompts
    // end command loop

    // editing
    // end editing

    // search
    {Msg::SearchPrompt, "ፈልግ"},
    {Msg::ReverseSearchPrompt, "ወደኋላ ፈልግ"},
    {Msg::ReplacePrompt, "ተካ"},
    {Msg::QueryReplacePrompt, "እየጠየቅህ ተካ"},
    {Msg::WithPrompt, "በምን"},
    {Msg::NotFound, "አልተገኘም"},
    {Msg::NoPattern, "የፍለጋ ቃል የለም"},
    {Msg::SearchAborted, "ተቋረጠ"},
    {Msg::EmptyMatch, "ባዶ ተገኘ ቆሜያለሁ"},
    {Msg::DeleteFailed, "መሰረዝ አልተቻለም"},
    {Msg::QueryLeadIn, "ልተካው"},
    {Msg::QueryJoin, "በ"},
    {Msg::SubstitutionCount, "%d ቦታ ተተካ"},
    {Msg::SearchFailed, "ፍለጋው አልተሳካም"},
    {Msg::CommandTooLong, "ትእዛዙ በጣም ረጅም ነው"},
    {Msg::SearchStringTooLong, "የፍለጋ ቃሉ በጣም ረጅም ነው"},
    {Msg::NoCharactersInClass, "በቅንፉ ውስጥ ፊደል የለም"},
    {Msg::ClassNotEnded, "ቅንፉ አልተዘጋም"},
    {Msg::UnknownElement, "የውስጥ ስህተት %d"},
    // end search

    // files
    // end files

    // macro language
    // end macro language

    // shell and programs
    // end shell and programs

    // mouse
    // end mouse
};

const CatalogueEntry* find_entry(Msg role)
{
    for (const auto& e : kCatalogue)
        if (e.role == role)
            return &e;
    return nullptr;
}

} // namespace

const char* msg_source(Msg role)
{
    const CatalogueEntry* e = find_entry(role);
    return e ? e->text : "";
}

const char* msg(Msg role)
{
    // Converted once, on first use, through the default font map.
    static std::array<std::string, static_cast<int>(Msg::Count)> converted;
    static std::array<bool, static_cast<int>(Msg::Count)> done{};
    int i = static_cast<int>(role);
    if (i < 0 || i >= static_cast<int>(Msg::Count))
        return "";
    if (!done[i]) {
        converted[i] = utf8_to_code_page(msg_source(role));
        done[i] = true;
    }
    return converted[i].c_str();
}
