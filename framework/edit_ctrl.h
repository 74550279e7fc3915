#pragma once
// CEditCtrl: the drawable of a dialog's edit field. It holds the field's
// text and input limits; while the field has the focus it hands editing to
// the input-method manager and copies the text back after every key and
// character, so the dialog can read it at any time.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "platform/window/messages.h"

class CEditCtrl : public CButtonSprite {
public:
    // A field still editing when it goes ends its editing: the manager must
    // not keep a caret and a buffer for it.
    ~CEditCtrl() override;

    // Called by the dialog when the field gets and loses the focus. StartEdit
    // answers whether the whole text fitted.
    virtual int StartEdit();
    virtual void EndEdit();
    // Whether the manager edits this field now; another field's editing
    // ends this one's.
    bool IsEditing() const;

    // Forward to the manager while this field is edited; 1 when the text or
    // the cursor changed.
    int OnKeyDown(std::uint32_t key, int repeat, std::uint32_t flags);
    int OnChar(std::uint32_t ch, int repeat, std::uint32_t flags);

    // Stores a text that may have been laid out before: the line feeds of
    // its wrapping and its carriage returns are taken out. Before the column
    // limit is known the text is kept as it is and stripped when the limits
    // are set.
    void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    // A negative column count makes a line as wide as the capacity.
    void SetInputLimits(int capacity, int columns, int lines);
    bool IsMultiLine() const { return lines_ > 1; }
    // The window that holds the caret and the top-left of the text area in
    // its client coordinates.
    void SetEditWindow(platform::Hwnd window, int x, int y);
    platform::Hwnd GetEditWindow() const { return window_; }
    int GetEditX() const { return x_; }
    int GetEditY() const { return y_; }

    int GetCapacity() const { return capacity_; }
    int GetColumns() const { return columns_; }
    int GetLines() const { return lines_; }

private:
    // Copies the manager's text while this field is the one it edits.
    void TakeText();

    std::string text_;
    platform::Hwnd window_ = 0;
    int x_ = 0;
    int y_ = 0;
    int capacity_ = 0;
    int columns_ = 0;
    int lines_ = 0;
    // The text still holds its soft breaks: no column limit yet.
    bool unstripped_ = false;
};
