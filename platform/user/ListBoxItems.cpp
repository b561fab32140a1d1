/*
 * Keeps the items in a vector with the selection as an index into it, so each insertion or removal
 * also adjusts that index. Sorted adding and both searches share CompareNoCase, which makes order
 * and equality agree. A control passes its messages to AnswerMessage with its own table of
 * numbers, and Answer turns each match into a call of the methods above.
 */
#include "platform/user/ListBoxItems.h"

#include <algorithm>

#include "platform/kernel/CaseFold.h"

namespace user::controls {

int ListBoxItems::CompareNoCase(const std::wstring& a, const std::wstring& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // The kernel's folding: the same in every locale, and for every script.
        const wchar_t ca = kernel::FoldCase(a[i]);
        const wchar_t cb = kernel::FoldCase(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "ab" sorts before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The binary search counts on the items already being in CompareNoCase order, which Insert at a
// chosen index does not preserve. Adding "bee" to "apple", "Bee", "cat" gives index 2, after its
// equal.
int ListBoxItems::Add(const std::wstring& text, bool sorted) {
    if (!sorted) return Insert(-1, text);
    auto at = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::wstring& t, const Item& item) { return CompareNoCase(t, item.text) < 0; });
    return Insert(static_cast<int>(at - m_items.begin()), text);
}

int ListBoxItems::Insert(int index, const std::wstring& text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return kNone;
    m_items.insert(m_items.begin() + index, Item{text, 0});
    // The selected item stays selected when others are inserted before it.
    if (m_selection >= index) ++m_selection;
    return index;
}

// Removing the selected item clears the selection. Removing an earlier one shifts it: with item 3
// selected, removing item 1 leaves 2, the same item.
int ListBoxItems::Remove(int index) {
    if (!Valid(index)) return kNone;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index) {
        m_selection = kNone;
    } else if (m_selection > index) {
        --m_selection;
    }
    return Count();
}

void ListBoxItems::Clear() {
    m_items.clear();
    m_selection = kNone;
}

int ListBoxItems::CopyText(int index, wchar_t* buffer) const {
    if (!Valid(index)) return kNone;
    const std::wstring& text = Text(index);
    // The buffer must have room for size() + 1 characters, as no length is passed in. A null
    // buffer just yields the length.
    if (buffer) std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
    return static_cast<int>(text.size());
}

template <typename Match>
int ListBoxItems::FindFrom(int start, Match match) const {
    const int count = Count();
    if (count == 0) return kNone;
    // The search begins after start and comes to start itself last, so a lone match there is found
    // again. With 4 items and start 1 the order is 2, 3, 0, 1; with start 3, first is 4 and the
    // remainder wraps it to 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        if (match(Text(i))) return i;
    }
    return kNone;
}

int ListBoxItems::FindExact(int start, const std::wstring& text) const {
    return FindFrom(start,
                    [&](const std::wstring& item) { return CompareNoCase(item, text) == 0; });
}

int ListBoxItems::FindPrefix(int start, const std::wstring& prefix) const {
    return FindFrom(start, [&](const std::wstring& item) {
        return item.size() >= prefix.size() &&
               CompareNoCase(item.substr(0, prefix.size()), prefix) == 0;
    });
}

bool ListBoxItems::Select(int index) {
    if (index != kNone && !Valid(index)) {
        m_selection = kNone;
        return false;
    }
    m_selection = index;
    return true;
}

long long ListBoxItems::Answer(Query query, int index, intptr_t lp, long long error) {
    const std::wstring text = TextParam(lp);
    switch (query) {
        case Query::Count:
            return Count();
        case Query::Selection:
            return Selection();
        case Query::FindExact:
            return FindExact(index, text);
        case Query::FindPrefix:
            return FindPrefix(index, text);
        default:
            break;
    }
    // The queries answered above use index as a search start or not at all; those below read or
    // write an item, so it must exist.
    if (!Valid(index)) return error;
    switch (query) {
        case Query::Text:
            return CopyText(index, reinterpret_cast<wchar_t*>(lp));
        case Query::TextLength:
            return static_cast<long long>(Text(index).size());
        case Query::Data:
            return static_cast<long long>(Data(index));
        case Query::SetData:
            SetData(index, static_cast<uintptr_t>(lp));
            return 0;
        default:
            return error;
    }
}

std::optional<long long> ListBoxItems::AnswerMessage(std::span<const QueryMessage> queries,
                                                     unsigned msg, int index, intptr_t lp,
                                                     long long error) {
    for (const QueryMessage& query : queries)
        if (query.msg == msg) return Answer(query.query, index, lp, error);
    // An empty result tells the caller to handle the message itself, while a bad index still
    // counts as answered, with the error value.
    return std::nullopt;
}

std::wstring ListBoxItems::TextParam(intptr_t lp) {
    return lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
}

}  // namespace user::controls
