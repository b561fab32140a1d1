#pragma once
// The items of a list box or combo box: text and data, optional sorted insertion, the current
// selection, and the lookups both controls answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace user::controls {

class ListBoxItems {
  public:
    static constexpr int kNone = -1;

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Sorted: after every item that compares equal or less (case-insensitive, ordinal).
    int Add(const std::wstring& text, bool sorted);
    // index -1 appends; returns kNone when index is past the end.
    int Insert(int index, const std::wstring& text);
    // Returns the remaining count, or kNone for a bad index.
    int Remove(int index);
    void Clear();

    const std::wstring& Text(int index) const { return m_items[static_cast<size_t>(index)].text; }
    uintptr_t Data(int index) const { return m_items[static_cast<size_t>(index)].data; }
    void SetData(int index, uintptr_t data) { m_items[static_cast<size_t>(index)].data = data; }
    // Copies the text with its terminator into `buffer`; returns its length or kNone.
    int CopyText(int index, wchar_t* buffer) const;
    // Searches after `start` (-1: from the top), wrapping round; kNone when nothing matches.
    int FindExact(int start, const std::wstring& text) const;
    int FindPrefix(int start, const std::wstring& prefix) const;

    int Selection() const { return m_selection; }
    // Returns false for an index that is neither kNone nor an item (the selection is then cleared).
    bool Select(int index);

    static int CompareNoCase(const std::wstring& a, const std::wstring& b);

    // The questions a list box and a combo box answer alike, whatever their message numbers.
    enum class Query { Count, Selection, Text, TextLength, FindExact, FindPrefix, Data, SetData };
    // The answer, with `error` for a bad index; `lp` is the message's text, buffer or data.
    long long Answer(Query query, int index, intptr_t lp, long long error);
    // A control's own message numbers for the questions.
    struct QueryMessage {
        unsigned msg;
        Query query;
    };
    // The answer when `msg` is one of `queries`, nothing otherwise.
    std::optional<long long> AnswerMessage(std::span<const QueryMessage> queries, unsigned msg,
                                           int index, intptr_t lp, long long error);
    // The text a message's LPARAM points to; empty for none.
    static std::wstring TextParam(intptr_t lp);

  private:
    struct Item {
        std::wstring text;
        uintptr_t data = 0;
    };
    template <typename Match>
    int FindFrom(int start, Match match) const;

    std::vector<Item> m_items;
    int m_selection = kNone;
};

}  // namespace user::controls
