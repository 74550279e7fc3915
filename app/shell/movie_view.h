#pragma once
// CMovieView: the view behind the opening movies, which the movie library
// plays over the window. It shows nothing but the dark background.

#include "ui/pictures/keld_view.h"

class CMovieView : public CKeldView {
public:
    // Empties the motion objects; shown, the dark background is rebuilt.
    void OnActivate(int flag) override;
    // It draws nothing of its own: nothing to register, and the common
    // pictures come in at its switch.
    bool RegisterPictures() override { return true; }
};
