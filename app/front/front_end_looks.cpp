/*
 * Copies five text and five outline colours onto a button, and draws a text once into a picture
 * that a sprite then holds.
 */
#include "app/front/front_end_looks.h"

#include "framework/mem_dib.h"

void SetButtonColours(CKeldTextBtn& button, const ButtonColours& colours) {
    const int* t = colours.text;
    const int* o = colours.outline;
    button.SetTextColours(t[0], t[1], t[2], t[3], t[4]);
    button.SetOutlineColours(o[0], o[1], o[2], o[3], o[4]);
}

void MakeTextPicture(CSprite& sprite, CKeldText& text, int width, int height) {
    // Dropped first, so a width or height below 1 or a failed Create leaves the sprite without a
    // picture.
    sprite.SetMemDIB(nullptr);
    if (width < 1 || height < 1) {
        return;
    }
    auto* dib = new CMemDIB;
    if (!dib->Create(16, width, height, nullptr, true)) {
        delete dib;
        return;
    }
    dib->AddRef();
    dib->Fill(0);
    text.DrawTextTo(0, 0, {0, 0, width, height}, *dib);
    sprite.SetMemDIB(dib);
}
