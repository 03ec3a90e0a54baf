#pragma once
#include "platform/font_map.h"

// Draws (and converts the code page) with a chosen display font for the
// scope's life, then puts back the one it found.
class FontScope {
public:
    explicit FontScope(const FontMap& map) : saved_(display_font_map()) { set_display_font_map(map); }
    ~FontScope() { set_display_font_map(saved_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    FontMap saved_;
};
