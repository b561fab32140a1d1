#pragma once
// The edit field of a drop-down combo box: its text, the caret, and whether the whole text is
// selected (as when the box takes the focus, so that typing replaces it).
#include <string>

namespace user::controls {

class ComboField {
  public:
    const std::wstring& Text() const { return m_text; }
    size_t Caret() const { return m_caret; }
    bool AllSelected() const { return m_allSelected && !m_text.empty(); }

    // Replaces the text; the caret goes to its end.
    void Set(const std::wstring& text);
    void SelectAll() { m_allSelected = true; }
    // A typed character: printable ones are inserted (over the selection), backspace deletes.
    // True when the text changed.
    bool Type(wchar_t ch);
    bool DeleteForward();
    enum class Move { Left, Right, Home, End };
    void MoveCaret(Move move);

  private:
    bool DeleteSelection();

    std::wstring m_text;
    size_t m_caret = 0;
    bool m_allSelected = false;
};

}  // namespace user::controls
