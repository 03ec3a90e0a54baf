// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.

void set_search_pattern(const char* text);

[[gnu::weak]] void set_search_pattern(const char*) {}
