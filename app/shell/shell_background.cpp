/*
 * Gives a view's document a new dark picture as its first pane's background.
 */
#include "app/shell/shell_background.h"

#include "framework/dib.h"
#include "framework/game_doc.h"
#include "ui/pictures/keld_view.h"

bool ShowShellBackground(CKeldView& view) {
    auto* document = dynamic_cast<CGameDoc*>(view.GetDocument());
    if (document == nullptr) {
        return false;
    }
    // The bracket opens only after the document check, so the early return leaves no BeginUpdate
    // without its EndUpdate.
    view.BeginUpdate();
    auto* background = new CDIB;
    background->SetColorRect(kShellScreenWidth, kShellScreenHeight, kShellBackgroundColor);
    // The document takes over this reference.
    background->AddRef();
    document->SetBackground(background, CGameDoc::kFirstPaneId);
    view.EndUpdate();
    return true;
}
