#pragma once
// CImeMgr: the one input-method manager of the program. One edit field at a
// time hands it its text: the manager keeps the edit buffer (code page 950
// bytes, NUL-terminated, at most the capacity), the cursor as a byte index,
// the fixed-cell layout of the field (8 pixels a byte, 16 a line, wrapped at
// the column limit), the caret and the place of the input method's
// composition, which follows the caret.
//
// Typed characters arrive as WM_CHAR bytes, a double-byte character as its
// lead byte followed by its trail byte.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/cell_layout.h"
#include "platform/window/messages.h"

class CEditCtrl;

class CImeMgr {
public:
    static constexpr int kCellWidth = 8;
    static constexpr int kLineHeight = 16;
    // Looks at the queue this often for the trail byte of a lead byte.
    static constexpr int kTrailByteChecks = 10;

    CImeMgr() = default;
    CImeMgr(const CImeMgr&) = delete;
    CImeMgr& operator=(const CImeMgr&) = delete;

    // Ends the editing of the previous window, makes a buffer of |capacity|
    // bytes (none for 0 or less) and takes the window's focus, caret and
    // composition. 0 when the window refuses the focus (WM_SETFOCUS answers
    // nonzero): then nothing is edited.
    int BeginEdit(platform::Hwnd window, int capacity, int columns, int lines);
    void EndEdit();
    // The control whose editing this is, set after BeginEdit succeeded;
    // null once editing ends or another one begins.
    void SetEditor(const CEditCtrl* editor) { editor_ = editor; }
    const CEditCtrl* GetEditor() const { return editor_; }
    // 8 x 16 pixel cells; the composition goes back to its default place.
    void SetCellSize(platform::Hwnd window);
    // The field's text area in the window's client coordinates.
    void SetEditRect(int x, int y, int width, int height);
    // Replaces the text, the cursor after it. 1 when it all fitted; a longer
    // text, or one that ends in a lone lead byte, is cut at the capacity on a
    // character boundary (0). 0 without a buffer. No text empties the buffer
    // (1).
    int SetText(std::optional<std::string_view> text);

    // 1 when the text or the cursor changed.
    int OnKeyDown(std::uint32_t key, int repeat);
    int OnChar(std::uint32_t ch, int repeat);

    // The current text.
    std::string_view GetText() const;
    bool IsEditing() const { return editing_ != 0; }
    bool HasBuffer() const { return !buffer_.empty(); }
    int GetCursor() const { return cursor_; }
    platform::Hwnd GetWindow() const { return window_; }

private:
    // Inserts a single byte at the cursor when the result fits; the cursor
    // moves over it.
    int InsertChar(char ch);
    int InsertDoubleByte(char lead, char trail);
    bool Fits(std::string_view candidate) const;
    int TextLength() const;
    // Where the character that holds byte |index| starts.
    int CharStart(int index) const;
    int CharLengthAt(int index) const;
    void Erase(int at, int count);
    void FindOnRow(const std::vector<CharPosition>& positions, int row, int column);
    std::vector<CharPosition> Layout() const;
    int OnKey(std::uint32_t key);
    void UpdateCaret();
    void UpdateCompositionWindow();

    platform::Hwnd window_ = 0;
    int editing_ = 0;
    const CEditCtrl* editor_ = nullptr;
    // capacity + 1 bytes while there is a buffer.
    std::vector<char> buffer_;
    int capacity_ = 0;
    int columns_ = 0;
    int lines_ = 0;
    int cursor_ = 0;
    int preferredColumn_ = -1;
    int cellWidth_ = kCellWidth;
    int lineHeight_ = kLineHeight;
    // The caret's place, where the composition is put.
    platform::Point caret_;
    // Left, top, right, bottom.
    platform::Rect editRect_;
};

// The manager of the program.
CImeMgr& GetImeMgr();
