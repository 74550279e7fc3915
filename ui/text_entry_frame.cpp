#include "ui/text_entry_frame.h"

#include "platform/codepage950.h"
#include "ui/keld_dlg.h"
#include "ui/keld_text_btn.h"
#include "ui/ui_shared.h"

namespace {

constexpr int kEntryAcceptOutlineColours[8] = {0, 12, 12, 12, 0, 7, 0, 7};
constexpr int kEntryRefuseOutlineColours[8] = {0, 21, 21, 21, 0, 7, 0, 7};

// The face picture is a sheet of the button's states side by side; the
// button keeps the size of one state and its caption.
void DressEntryButton(CKeldDlg& dialog, int id, CKeldTextBtn& button, std::int32_t picture,
                      const int (&outline)[8]) {
    const int width = button.GetWidth();
    const int height = button.GetHeight();
    const DialogItem* item = dialog.FindItem(id);
    const std::string_view caption = item != nullptr && dialog.GetLayoutRecord() != nullptr
                                         ? LayoutItemText(*dialog.GetLayoutRecord(), item)
                                         : std::string_view();
    button.SetImage(picture);
    button.Create(caption, width, height, -1, 0, kButtonFill);
    button.CopyTextColours(kButtonTextColours);
    button.CopyOutlineColours(outline);
}

}  // namespace

std::string CopyEntryText(const char* text) {
    return text != nullptr ? CopyEntryText(std::string_view(text)) : std::string();
}

std::string CopyEntryText(std::string_view text) {
    return std::string(platform::CutAtByteLimit(text, kTextEntryLimit));
}

void TextEntryFrame::Build(CKeldDlg& dialog, std::string_view title, CKeldTextBtn& accept,
                           CKeldTextBtn& refuse) {
    picture_.SetMemDIB(CKeldDlg::CreateDialogPicture(kWidth, kHeight, kBackgroundPicture));
    dialog.AddVisualObject(&picture_, kLeft, kTop, 0, 0);
    plate_.CreateStyled(kWidth, kHeight, 0);
    dialog.AddVisualObject(&plate_, kLeft, kTop, 0, 0);
    title_.SetText(title, kTitleWidth, kTitleHeight, 0, kTitleParts[0], kTitleParts[1],
                   kTitleParts[2]);
    // These colours show only when the plate's parts are missing: over its
    // plate a parts plate text is drawn in the plates' own colours.
    title_.SetTextColor(14);
    title_.SetOutlineColor(10);
    dialog.AddVisualObject(&title_, kTitleX, kTitleY, kTitleLayer, 0);
    DressEntryButton(dialog, kAcceptId, accept, kAcceptPicture, kEntryAcceptOutlineColours);
    DressEntryButton(dialog, kRefuseId, refuse, kRefusePicture, kEntryRefuseOutlineColours);
}
