#pragma once
// One picture button of the settings dialog: three pictures ("U" up, "D"
// pressed, "F" focused) loaded by a name stem, a place in the dialog, shown
// or hidden. While the mouse is over it (and the dialog is active) it takes
// the focus, and gives it back to the control that had it when the mouse
// leaves.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

class CHoverBitmapButton {
public:
    // No focus: the index handed to OnMouseMove for "no control".
    static constexpr int kNoFocus = -1;

    CHoverBitmapButton() = default;
    ~CHoverBitmapButton();
    CHoverBitmapButton(const CHoverBitmapButton&) = delete;
    CHoverBitmapButton& operator=(const CHoverBitmapButton&) = delete;

    // Loads "<stem>U.bmp", "<stem>D.bmp" and "<stem>F.bmp" from `folder` and
    // takes the up picture's size. False, with the reason, when one is
    // missing or the three differ in size.
    bool Load(SDL_Renderer* renderer, const std::filesystem::path& folder, std::string_view stem,
              std::string* error);
    void MoveTo(int x, int y);
    const SDL_Rect& rect() const { return rect_; }
    bool Contains(int x, int y) const;

    void Show(bool shown);
    bool shown() const { return shown_; }
    // Whether the mouse is over this shown button.
    bool hovering() const { return hovering_; }

    // The hover rule for this button, numbered `self` among its dialog's
    // controls: takes the focus on entering (when `active`), gives it back to
    // the remembered control on leaving. `focus` is the dialog's focus. The
    // dialog hands a move to the hovered button before the others.
    void OnMouseMove(int x, int y, bool active, int self, int& focus);

    void Draw(SDL_Renderer* renderer, bool focused, bool pressed) const;

private:
    SDL_Texture* up_ = nullptr;
    SDL_Texture* down_ = nullptr;
    SDL_Texture* focused_ = nullptr;
    SDL_Rect rect_{0, 0, 0, 0};
    bool shown_ = false;
    bool hovering_ = false;
    int focusBefore_ = kNoFocus;
};
