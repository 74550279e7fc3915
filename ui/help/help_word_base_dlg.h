#pragma once
// CHelpWordBaseDlg: the frame of the glossary and the tutorial, which list
// names in the column on the left and show a page of text beside it. A
// name is shown in one of two looks: plain, or chosen for the entry whose
// text the page shows.

#include <cstdint>
#include <string_view>

#include "ui/help/help_base_dlg.h"

class CHelpWordBaseDlg : public CHelpBaseDlg {
public:
    static constexpr int kListX = 316;
    static constexpr int kListY = 241;

    enum class Look { kPlain, kChosen };

    explicit CHelpWordBaseDlg(std::string_view title);
    ~CHelpWordBaseDlg() override;

    CDIB* GetItemImage(int id) override;
    // The frame, then the window's first view.
    int CreateItems() override;

    const CKeldText& GetPageText() const { return pageText_; }

protected:
    // The window's indices reset for a new run and its first view shown.
    virtual void OnOpen() = 0;
    // List button |index| shows the message |nameId| in |look|.
    void ShowListName(int index, std::int32_t nameId, Look look);
    // Buttons 0 to count - 1 shown, the others hidden.
    void ShowListButtons(int count);
    CKeldText& PageText() { return pageText_; }

private:
    CKeldText pageText_;
    CKeldBasePlate pagePlate_;
    CKeldPartsPlateText pagePanel_;
    CKeldPartsPlateText listPanel_;
};
