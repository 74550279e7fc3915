/*
 * Loads, places and draws one picture button and tracks whether the mouse is over it. A button
 * starts hidden, and until Show(true) it ignores the mouse and draws nothing. The focus belongs to
 * the caller and comes in by reference; the button only remembers the value it replaced.
 */
#include "config/hover_bitmap_button.h"

namespace {

SDL_Texture* LoadPicture(SDL_Renderer* renderer, const std::filesystem::path& file, int* width,
                         int* height, std::string* error) {
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (surface == nullptr) {
        *error = "cannot load " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    *width = surface->w;
    *height = surface->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        *error = "cannot use " + file.string() + ": " + SDL_GetError();
    }
    return texture;
}

}  // namespace

CHoverBitmapButton::~CHoverBitmapButton() {
    for (SDL_Texture* texture : {up_, down_, focused_}) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

bool CHoverBitmapButton::Load(SDL_Renderer* renderer, const std::filesystem::path& folder,
                              std::string_view stem, std::string* error) {
    // Matched by index with the letters below, so both lists must keep the same order.
    SDL_Texture** targets[] = {&up_, &down_, &focused_};
    const char letters[] = {'U', 'D', 'F'};
    for (int i = 0; i < 3; ++i) {
        int width = 0;
        int height = 0;
        const std::string name = std::string(stem) + letters[i] + ".bmp";
        *targets[i] = LoadPicture(renderer, folder / name, &width, &height, error);
        if (*targets[i] == nullptr) {
            // Pictures loaded so far stay in their members, and the destructor frees them.
            return false;
        }
        if (i == 0) {
            rect_.w = width;
            rect_.h = height;
        } else if (width != rect_.w || height != rect_.h) {
            *error = name + " differs in size from its up picture";
            return false;
        }
    }
    return true;
}

void CHoverBitmapButton::MoveTo(int x, int y) {
    rect_.x = x;
    rect_.y = y;
}

bool CHoverBitmapButton::Contains(int x, int y) const {
    // The right and bottom edges are outside: at x 222 with a width of 100, 321 is in and 322 is
    // not.
    return x >= rect_.x && y >= rect_.y && x < rect_.x + rect_.w && y < rect_.y + rect_.h;
}

void CHoverBitmapButton::Show(bool shown) {
    shown_ = shown;
    if (!shown) {
        // A hidden button lets go of the mouse.
        hovering_ = false;
    }
}

void CHoverBitmapButton::OnMouseMove(int x, int y, bool active, int self, int& focus) {
    if (!shown_) {
        return;
    }
    const bool inside = Contains(x, y);
    if (hovering_ && !inside) {
        hovering_ = false;
        // If the focus has moved elsewhere meanwhile, it is left there.
        if (focus == self) {
            focus = focusBefore_;
        }
    } else if (!hovering_ && inside && active) {
        // Entering needs an active dialog, leaving does not. A move ignored while inactive leaves
        // hovering_ false, so a later one can still enter.
        hovering_ = true;
        focusBefore_ = focus;
        focus = self;
    }
}

void CHoverBitmapButton::Draw(SDL_Renderer* renderer, bool focused, bool pressed) const {
    if (!shown_) {
        return;
    }
    // Pressed wins over focused.
    SDL_Texture* picture = pressed ? down_ : focused ? focused_ : up_;
    SDL_RenderCopy(renderer, picture, nullptr, &rect_);
}
