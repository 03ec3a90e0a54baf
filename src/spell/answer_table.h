#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a word list answered, by word: one flat table the checks of every
// word on screen and in a whole buffer look up, kept small enough to stay
// in the processor's cache (words side by side in one block, slots of
// their hash and place, probed in a row).
class AnswerTable {
public:
    // 1 right, 0 misspelled, -1 not asked yet.
    int find(std::string_view word) const;
    void set(std::string_view word, bool right);
    std::size_t size() const { return count_; }
    void clear();

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t at = 0;        // where the word starts in words_
        uint16_t length = 0;    // 0: an empty slot
        bool right = false;
    };
    std::size_t slot_of(std::string_view word, uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;
    std::string words_;
    std::size_t count_ = 0;
};
