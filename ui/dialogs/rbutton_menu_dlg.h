#pragma once
// CRButtonMenuDlg: the right-click menus of the map (0-13) over the record
// clicked (a city, a regional building, a unit, or none), opened so that
// the first entry lies under the cursor.

#include "ui/dialogs/menu_dlg.h"

class CGameData;

class CRButtonMenuDlg : public CMenuDlg {
public:
    // A number outside 0-13 gives a menu without entries.
    CRButtonMenuDlg(platform::Point click, int menu, CGameData* clicked);

    CGameData* GetClicked() const { return clicked_; }

protected:
    // The frame moves up and left by the margins and 2 first.
    void Place(DibRect* frame) override;
    void CheckCommand(std::string* explanation, int* enabled, int command) override;

private:
    CGameData* clicked_ = nullptr;
};
