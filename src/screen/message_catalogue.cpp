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
    // end text store

    // screen
    // end screen

    // command loop, keys, prompts
    {Msg::KeyNotBound, "ቁልፉ አልተያያዘም"},
    {Msg::ReadOnly, "ይህ ቋት ለማየት ብቻ ነው"},
    {Msg::Restricted, "በተገደበ ሁኔታ አይፈቀድም"},
    {Msg::Aborted, "ተቋረጠ"},
    {Msg::ChangedBuffersExist, "የተለወጡ ቋቶች አሉ, ቢሆንም ልውጣ"},
    {Msg::SavingBuffer, "%s በማስቀመጥ ላይ"},
    {Msg::MacroActive, "ማክሮ እየሰራ ነው"},
    {Msg::MacroNotActive, "ማክሮ አልተጀመረም"},
    {Msg::MacroRecordStart, "ማክሮ መቅዳት ጀመረ"},
    {Msg::MacroRecordEnd, "ማክሮ መቅዳት አበቃ"},
    {Msg::NoSuchFunction, "እንዲህ ያለ ትእዛዝ የለም"},
    {Msg::BindingTableFull, "የቁልፍ ሰንጠረዥ ሞላ"},
    {Msg::NoSuchMacro, "እንዲህ ያለ ማክሮ የለም"},
    {Msg::HelpMissing, "የእገዛ ፋይል አልተገኘም"},
    {Msg::BindingListFailed, "የቁልፍ ዝርዝር ማሳየት አልተቻለም"},
    {Msg::BuildingBindingList, "የቁልፍ ዝርዝር በመስራት ላይ"},
    {Msg::DescribeKeyPrompt, "ቁልፍ: "},
    {Msg::BindToKeyPrompt, "ከቁልፍ የሚያያዝ ትእዛዝ: "},
    {Msg::UnbindKeyPrompt, "የሚፈታ ቁልፍ: "},
    {Msg::BindingListBuffer, "ቁልፎች"},
    {Msg::StartupUntrusted, "የማስጀመሪያ ፋይሉ አልታመነም: %s"},
    // end command loop

    // editing
    // end editing

    // search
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
