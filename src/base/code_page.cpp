#include "base/code_page.h"

#include <algorithm>
#include <utility>

FontMap identity_font_map()
{
    FontMap map{};
    for (int i = 0; i < 256; ++i)
        map.code_points[i] = static_cast<char32_t>(i);
    return map;
}

namespace {

struct CodePage {
    FontMap map;
    // (code point, byte) sorted by code point, for the way back.
    std::array<std::pair<char32_t, int>, 256> reverse;
};

CodePage make_code_page(const FontMap& map)
{
    CodePage d{map, {}};
    for (int b = 0; b < 256; ++b)
        d.reverse[b] = {d.map.code_points[b], b};
    std::sort(d.reverse.begin(), d.reverse.end());
    return d;
}

// Made on first use, so that code run before main may ask for it too.
CodePage& code_page()
{
    static CodePage d = make_code_page(identity_font_map());
    return d;
}

} // namespace

const FontMap& display_font_map() { return code_page().map; }

void set_display_font_map(const FontMap& map) { code_page() = make_code_page(map); }

int display_font_byte(char32_t cp)
{
    const auto& r = code_page().reverse;
    auto it = std::lower_bound(r.begin(), r.end(), std::pair<char32_t, int>{cp, -1});
    return it != r.end() && it->first == cp ? it->second : -1;
}
