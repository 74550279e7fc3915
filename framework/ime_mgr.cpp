/*
 * Runs the single text edit of the program: it opens a buffer for a window, turns characters and
 * keys into edits of that buffer, and keeps the caret and the composition point on the cursor.
 * BeginEdit has to succeed before OnChar and OnKeyDown do anything, and EndEdit closes the edit.
 * Text typed in is first built as a candidate string and copied into the buffer only if its layout
 * still fits the field. Cursor, lengths and capacity count bytes, so the editing steps go through
 * CharStart and CharLengthAt to keep double-byte characters whole.
 */
#include "framework/ime_mgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/text_escape.h"
#include "framework/virtual_window.h"
#include "platform/codepage950.h"
#include "platform/window/caret.h"
#include "platform/window/system_window.h"

namespace {

// Handles from kFirstRealWindow up belong to the system, the lower ones to virtual windows, and
// each kind has its own message function. The answer comes back unchanged, as BeginEdit decides by
// it.
platform::LRESULT SendTo(platform::Hwnd window, std::uint32_t message) {
    if (window >= platform::kFirstRealWindow) {
        return platform::sys::SendMessage(window, message, 0, 0);
    }
    return VwSendMessage(window, message, 0, 0);
}

}  // namespace

CImeMgr& GetImeMgr() {
    static CImeMgr manager;
    return manager;
}

std::string_view CImeMgr::GetText() const {
    if (buffer_.empty()) {
        return {};
    }
    return {buffer_.data(), static_cast<size_t>(TextLength())};
}

int CImeMgr::TextLength() const {
    if (buffer_.empty()) {
        return 0;
    }
    return static_cast<int>(std::strlen(buffer_.data()));
}

int CImeMgr::BeginEdit(platform::Hwnd window, int capacity, int columns, int lines) {
    // The previous edit is closed while window_ still names its window, because EndEdit hides the
    // caret of that window.
    if (window_ != 0) {
        EndEdit();
    }
    editor_ = nullptr;
    cursor_ = 0;
    preferredColumn_ = -1;
    capacity_ = std::max(capacity, 0);
    columns_ = columns;
    lines_ = lines;
    // One byte more than the capacity, so a full text still ends in the NUL that TextLength looks
    // for. With capacity 0 the buffer stays empty, which the other methods take as having no
    // buffer.
    buffer_.assign(capacity_ > 0 ? static_cast<size_t>(capacity_) + 1 : 0, '\0');
    if (SendTo(window, platform::WM_SETFOCUS) != 0) {
        // The window keeps its focus elsewhere: nothing is edited.
        buffer_.clear();
        return 0;
    }
    editing_ = 1;
    // No system focus is given: the real window is the program's only
    // keyboard target while it is active, and raising it would take the
    // desktop's activation.
    platform::sys::CreateCaret(window, 1, lineHeight_);
    window_ = window;
    UpdateCaret();
    platform::sys::ShowCaret(window);
    return 1;
}

void CImeMgr::EndEdit() {
    buffer_.clear();
    editor_ = nullptr;
    if (window_ != 0) {
        editing_ = 0;
        platform::sys::HideCaret(window_);
        platform::sys::DestroyCaret();
        platform::sys::ResetCompositionPoint();
    }
}

void CImeMgr::SetCellSize(platform::Hwnd) {
    cellWidth_ = kCellWidth;
    lineHeight_ = kLineHeight;
    platform::sys::ResetCompositionPoint();
}

void CImeMgr::SetEditRect(int x, int y, int width, int height) {
    const bool moved = x != editRect_.left || y != editRect_.top;
    editRect_ = {x, y, x + width, y + height};
    if (moved) {
        UpdateCompositionWindow();
    }
}

int CImeMgr::SetText(std::optional<std::string_view> text) {
    if (buffer_.empty()) {
        return 0;
    }
    // The whole buffer is cleared, not only its first byte, so the shorter text copied in below is
    // followed by NULs.
    std::fill(buffer_.begin(), buffer_.end(), '\0');
    cursor_ = 0;
    int result = 1;
    if (text.has_value()) {
        // Up to a NUL, as a C string would be read.
        const std::string_view whole = text->substr(0, text->find('\0'));
        // A lead byte without its trail byte is cut as well: typing after
        // it would pair it with the next character.
        const std::string_view t = platform::CutAtByteLimit(whole, static_cast<size_t>(capacity_));
        if (t.size() != whole.size()) {
            result = 0;
        }
        std::copy(t.begin(), t.end(), buffer_.begin());
        cursor_ = static_cast<int>(t.size());
    }
    UpdateCompositionWindow();
    return result;
}

std::vector<CharPosition> CImeMgr::Layout() const {
    std::vector<CharPosition> positions;
    LayoutText(GetText(), nullptr, &positions, columns_, true, false);
    return positions;
}

// The whole candidate is laid out again, since an insertion in the middle can rewrap everything
// after it. TextLength still measures the old text, because the buffer has not been changed yet:
// one byte added to "abc" looks at position 4, limited to the last one laid out.
bool CImeMgr::Fits(std::string_view candidate) const {
    if (candidate.size() > static_cast<size_t>(capacity_)) {
        return false;
    }
    std::vector<CharPosition> positions;
    LayoutText(candidate, nullptr, &positions, columns_, true, false);
    const size_t index =
        std::min(static_cast<size_t>(std::min(TextLength(), capacity_)) + 1, positions.size() - 1);
    return positions[index].column <= columns_ && positions[index].row < lines_;
}

// Walks from the start of the text because a code page 950 trail byte can have the value of a lead
// byte, so looking back from the index could not tell them apart. With a double-byte character at
// bytes 1 and 2, index 2 gives 1 and index 3 gives 3.
int CImeMgr::CharStart(int index) const {
    const std::string_view text = GetText();
    int i = 0;
    while (i < index) {
        const int next = i + (platform::IsLeadByte(text[static_cast<size_t>(i)]) &&
                                      i + 1 < static_cast<int>(text.size())
                                  ? 2
                                  : 1);
        if (next > index) {
            return i;
        }
        i = next;
    }
    return i;
}

// Expects an index at the start of a character. It gives 0 at the end of the text, and a lead byte
// that is the last byte counts as one.
int CImeMgr::CharLengthAt(int index) const {
    const std::string_view text = GetText();
    if (index >= static_cast<int>(text.size())) {
        return 0;
    }
    return platform::IsLeadByte(text[static_cast<size_t>(index)]) &&
                   index + 1 < static_cast<int>(text.size())
               ? 2
               : 1;
}

// Closes the gap and clears what is left behind: of 5 bytes, erasing 2 at index 1 moves the last 2
// down and fills with NUL from index 3. The range must lie within the text, as nothing is checked
// here.
void CImeMgr::Erase(int at, int count) {
    const int length = TextLength();
    std::memmove(buffer_.data() + at, buffer_.data() + at + count,
                 static_cast<size_t>(length - at - count));
    std::fill(buffer_.begin() + length - count, buffer_.end(), '\0');
}

int CImeMgr::InsertChar(char ch) {
    if (buffer_.empty() || cursor_ >= capacity_ || platform::IsLeadByte(ch)) {
        return 0;
    }
    std::string candidate(GetText());
    candidate.insert(static_cast<size_t>(cursor_), 1, ch);
    if (!Fits(candidate)) {
        return 0;
    }
    // Fits has held the candidate to the capacity, so the last byte of the buffer is not touched
    // and stays NUL.
    std::copy(candidate.begin(), candidate.end(), buffer_.begin());
    ++cursor_;
    return 1;
}

int CImeMgr::InsertDoubleByte(char lead, char trail) {
    // Both bytes go in together or not at all, so a refusal leaves no lone lead byte behind.
    if (buffer_.empty() || cursor_ > capacity_ - 2 || !platform::IsLeadByte(lead)) {
        return 0;
    }
    std::string candidate(GetText());
    const char pair[2] = {lead, trail};
    candidate.insert(static_cast<size_t>(cursor_), pair, 2);
    if (!Fits(candidate)) {
        return 0;
    }
    std::copy(candidate.begin(), candidate.end(), buffer_.begin());
    cursor_ += 2;
    return 1;
}

int CImeMgr::OnChar(std::uint32_t ch, int repeat) {
    if (editing_ == 0) {
        return 0;
    }
    int changed = 0;
    for (int n = 0; n < std::max(repeat, 1); ++n) {
        const char c = static_cast<char>(ch & 0xFF);
        if (platform::IsLeadByte(c)) {
            platform::Msg trail;
            bool found = false;
            // The trail byte is removed from the queue here, so it does not arrive later as a
            // character of its own. The number of looks is bounded, so a lead byte without a
            // partner cannot hold the program up.
            for (int check = 0; check < kTrailByteChecks && !found; ++check) {
                found = VwPeekMessage(&trail, 0, platform::WM_CHAR, platform::WM_CHAR,
                                      platform::PM_REMOVE) != 0;
            }
            if (!found) {
                // The lead byte alone is no character: it is dropped.
                preferredColumn_ = -1;
                return 0;
            }
            changed |= InsertDoubleByte(c, static_cast<char>(trail.wParam & 0xFF));
        } else if (c == '\b' || c == '\t' || c == '\r' || c == kTextEscape) {
            // Keys, not text: OnKeyDown has them.
        } else {
            changed |= InsertChar(c);
        }
    }
    preferredColumn_ = -1;
    if (changed != 0) {
        UpdateCompositionWindow();
    }
    return changed;
}

int CImeMgr::OnKeyDown(std::uint32_t key, int repeat) {
    if (editing_ == 0 || buffer_.empty()) {
        return 0;
    }
    int changed = 0;
    for (int n = 0; n < std::max(repeat, 1); ++n) {
        const int before = cursor_;
        // A copy is needed: GetText is a view into the buffer that OnKey is about to change, and
        // would compare equal to itself.
        const std::string text(GetText());
        const int result = OnKey(key);
        // A key without use leaves before the preferred column is reset, so it does not disturb a
        // run of up and down moves.
        if (result < 0) {
            return 0;
        }
        changed |= (cursor_ != before || text != GetText()) ? 1 : 0;
    }
    if (key != platform::VK_UP && key != platform::VK_DOWN) {
        preferredColumn_ = -1;
    }
    UpdateCompositionWindow();
    return changed;
}

// One key; -1 for a key the field has no use for.
int CImeMgr::OnKey(std::uint32_t key) {
    const int length = TextLength();
    switch (key) {
        case platform::VK_BACK:
            if (cursor_ > 0) {
                // The byte before the cursor may be a trail byte; starting from its character
                // removes both bytes.
                const int start = CharStart(cursor_ - 1);
                Erase(start, cursor_ - start);
                cursor_ = start;
            }
            return 0;
        case platform::VK_RETURN:
            if (lines_ > 1) {
                InsertChar('\n');
            }
            return 0;
        case platform::VK_END:
            cursor_ = std::min(length, capacity_);
            return 0;
        case platform::VK_HOME:
            cursor_ = 0;
            return 0;
        case platform::VK_LEFT:
            if (cursor_ > 0) {
                cursor_ = CharStart(cursor_ - 1);
            }
            return 0;
        case platform::VK_RIGHT: {
            const int width = CharLengthAt(cursor_);
            if (width == 2 && cursor_ <= capacity_ - 2) {
                cursor_ += 2;
            } else if (width == 1 && cursor_ < capacity_) {
                ++cursor_;
            }
            return 0;
        }
        case platform::VK_UP:
        case platform::VK_DOWN: {
            const std::vector<CharPosition> positions = Layout();
            const CharPosition at = positions[static_cast<size_t>(cursor_)];
            if (key == platform::VK_UP && at.row > 0) {
                FindOnRow(positions, at.row - 1, at.column);
            } else if (key == platform::VK_DOWN && at.row < positions.back().row) {
                FindOnRow(positions, at.row + 1, at.column);
            }
            return 0;
        }
        case platform::VK_DELETE: {
            const int width = CharLengthAt(cursor_);
            if (width > 0) {
                Erase(cursor_, width);
            }
            return 0;
        }
        default:
            return -1;
    }
}

// Picks the cursor place on a row: the exact preferred column, or else the nearest one to its
// left. The column is remembered at the first vertical move and kept until another key or a
// character resets it to -1, so going from column 10 through a row of 4 to a longer row returns to
// column 10.
void CImeMgr::FindOnRow(const std::vector<CharPosition>& positions, int row, int column) {
    if (preferredColumn_ == -1) {
        preferredColumn_ = column;
    }
    int best = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
        const CharPosition& p = positions[i];
        if (p.row != row) {
            continue;
        }
        if (p.column == preferredColumn_) {
            cursor_ = static_cast<int>(i);
            return;
        }
        if (p.column < preferredColumn_ &&
            (best < 0 || p.column > positions[static_cast<size_t>(best)].column)) {
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        cursor_ = best;
    }
}

void CImeMgr::UpdateCaret() {
    const std::vector<CharPosition> positions = Layout();
    const CharPosition at = positions[std::min(static_cast<size_t>(cursor_), positions.size() - 1)];
    // Cells become pixels in the window's client area: with the field's left edge at 20, column 3
    // puts the caret at 20 + 8 * 3 = 44.
    caret_ = {editRect_.left + cellWidth_ * at.column, editRect_.top + lineHeight_ * at.row};
    platform::sys::SetCaretPos(caret_.x, caret_.y);
}

void CImeMgr::UpdateCompositionWindow() {
    // SetText and SetEditRect can come here with no edit open; without a buffer or a window there
    // is no caret to place.
    if (buffer_.empty() || window_ == 0) {
        return;
    }
    UpdateCaret();
    platform::sys::SetCompositionPoint(window_, caret_.x, caret_.y, lineHeight_);
}
