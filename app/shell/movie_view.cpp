/*
 * Empties the view's motion objects at every activation change and, when shown, sets the dark
 * background anew.
 */
#include "app/shell/movie_view.h"

#include "app/shell/shell_background.h"

void CMovieView::OnActivate(int flag) {
    GetMotionList()->RemoveAll(true);
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}
