/*
 * Edits one line of text around a caret that stays between 0 and the text length. The only
 * selection is the whole text, so both deleting keys try DeleteSelection first and touch a single
 * character only when it declines. The editing calls return whether the text changed, which tells
 * the caller when to react.
 */
#include "platform/user/ComboField.h"

namespace user::controls {

void ComboField::Set(const std::wstring& text) {
    m_text = text;
    m_caret = m_text.size();
    m_allSelected = false;
}

bool ComboField::DeleteSelection() {
    if (!AllSelected()) return false;
    m_text.clear();
    m_caret = 0;
    m_allSelected = false;
    return true;
}

bool ComboField::Type(wchar_t ch) {
    constexpr wchar_t kBackspace = 8;
    if (ch == kBackspace) {
        if (DeleteSelection()) return true;
        if (m_caret == 0) return false;
        // The caret steps back before the erase: in "abc" with the caret at 2, "b" goes and the
        // caret ends at 1.
        m_text.erase(--m_caret, 1);
        return true;
    }
    if (ch < 0x20 || ch == 0x7F) return false;
    DeleteSelection();
    m_text.insert(m_caret++, 1, ch);
    return true;
}

bool ComboField::DeleteForward() {
    if (DeleteSelection()) return true;
    if (m_caret >= m_text.size()) return false;
    m_text.erase(m_caret, 1);
    return true;
}

void ComboField::MoveCaret(Move move) {
    // Moving ends a selection of the whole text, as in an edit box.
    m_allSelected = false;
    switch (move) {
        case Move::Left:
            if (m_caret > 0) --m_caret;
            break;
        case Move::Right:
            if (m_caret < m_text.size()) ++m_caret;
            break;
        case Move::Home:
            m_caret = 0;
            break;
        case Move::End:
            m_caret = m_text.size();
            break;
    }
}

}  // namespace user::controls
