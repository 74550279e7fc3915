/*
 * Empties the motion list on activation, showing the shell background for flag 1.
 */
#include "app/movie_view.h"

#include "app/shell_background.h"

void CMovieView::OnActivate(int flag) {
    GetMotionList()->RemoveAll(true);
    if (flag == 1) {
        ShowShellBackground(*this);
    }
}
