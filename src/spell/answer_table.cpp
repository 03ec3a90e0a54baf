/*
 * An open-addressing hash table from a word to one right-or-wrong answer, with the letters of its
 * words packed end to end in one string. Lookups and inserts share one linear probe that starts at
 * the word's hash; inserting grows the slots before it probes, so that a probe has an empty slot
 * to stop at.
 */
#include "spell/answer_table.h"

#include <functional>

namespace {

uint64_t hash_of(std::string_view word) { return std::hash<std::string_view>{}(word); }

} // namespace

// The slot holding word, or the empty one where it would go.
std::size_t AnswerTable::slot_of(std::string_view word, uint64_t hash) const
{
    // Works as a modulus because the slot count is a power of two, 1024 doubled as needed: with
    // 1024 slots, a hash of 2050 starts at slot 2.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.length == 0)
            return i;
        if (s.hash == hash && s.length == word.size() && words_.compare(s.at, s.length, word) == 0)
            return i;
    }
}

int AnswerTable::find(std::string_view word) const
{
    if (slots_.empty() || word.empty())
        return -1;
    const Slot& s = slots_[slot_of(word, hash_of(word))];
    return s.length == 0 ? -1 : (s.right ? 1 : 0);
}

void AnswerTable::set(std::string_view word, bool right)
{
    // Words of a list are short: a longer one is simply not kept.
    if (word.empty() || word.size() > UINT16_MAX || words_.size() + word.size() > UINT32_MAX)
        return;
    // At least half the slots stay empty: at 1024 slots the 513th word gives 1026 > 1024 and
    // doubles them. It must come before slot_of, as growing moves every slot.
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    const uint64_t hash = hash_of(word);
    Slot& s = slots_[slot_of(word, hash)];
    if (s.length == 0) {
        s = Slot{hash, static_cast<uint32_t>(words_.size()), static_cast<uint16_t>(word.size()), right};
        words_.append(word);
        ++count_;
    } else {
        s.right = right;
    }
}

void AnswerTable::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.length == 0)
            continue;
        // The words are known to be distinct, so the first empty slot will do without comparing
        // text; at stays valid because words_ is not touched.
        std::size_t i = s.hash & mask;
        while (slots_[i].length != 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void AnswerTable::clear()
{
    slots_.clear();
    words_.clear();
    count_ = 0;
}
