#pragma once
// A message box the program draws in a window of its own, for a desktop that
// shows none (SDL's own box needs a helper program or the X server's core
// fonts): the caption as the window's title, the text in an outline font of
// the system that has the traditional Chinese characters, and the buttons of
// the box's type. Without such a font the box shows its buttons unlettered
// and its text and the buttons' order go to the diagnostics channel
// (standard error). It waits for the player's answer. Closing the window or
// Escape answers only a box that has a Cancel button (Cancel) or only OK
// (OK): a question is never answered for the player.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::sys {

class DrawnMessageBox {
public:
    struct Button {
        int id;             // IDOK, IDCANCEL, ...
        std::string label;  // UTF-8
        SDL_Rect rect;      // in the box's window
    };

    // The folders searched, whole, for the font: the system's.
    static std::vector<std::filesystem::path> SystemFontFolders();

    // caption and text in UTF-8; type as for MessageBox (the buttons in its
    // low four bits).
    DrawnMessageBox(std::string caption, std::string text, uint32_t type,
                    std::vector<std::filesystem::path> fontFolders = SystemFontFolders());
    ~DrawnMessageBox();
    DrawnMessageBox(const DrawnMessageBox&) = delete;
    DrawnMessageBox& operator=(const DrawnMessageBox&) = delete;

    // Draws the box and shows its window; false, with the reason on the
    // diagnostics channel, when there is no window.
    bool Open();
    uint32_t WindowId() const;
    const std::vector<Button>& Buttons() const { return buttons_; }
    // The box's picture as drawn (32-bit ARGB), null before Open.
    const SDL_Surface* Picture() const { return picture_; }
    // The answer an event gives: a button's id, or 0 while the box waits.
    int Answer(const SDL_Event& event) const;
    // Takes events until the player answers; the events of other windows are
    // dropped meanwhile, as a modal box's owner gets no input.
    int Run();

private:
    bool Draw();
    void Present();
    // The answer of closing the box: Cancel, OK for a box of OK alone, else 0.
    int CloseAnswer() const;

    std::string caption_;
    std::string text_;
    uint32_t type_;
    std::vector<std::filesystem::path> fontFolders_;
    std::vector<Button> buttons_;
    SDL_Surface* picture_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform::sys
