#pragma once
// What the two text-entry dialogs share: their picture and base plate, the
// title on a parts plate, the faces and colours of their two buttons, and
// the copies they keep of their caller's texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/text/keld_base_plate.h"
#include "ui/text/keld_plate_text.h"

class CKeldDlg;
class CKeldTextBtn;

// A copy of a caller's text as the dialogs hold it: at most 1,024 bytes,
// cut on a character boundary; null gives the empty text.
inline constexpr std::size_t kTextEntryLimit = 1024;
std::string CopyEntryText(const char* text);
std::string CopyEntryText(std::string_view text);

class TextEntryFrame {
public:
    static constexpr int kLeft = 284;
    static constexpr int kTop = 248;
    static constexpr int kWidth = 456;
    static constexpr int kHeight = 272;
    static constexpr std::int32_t kBackgroundPicture = 116;
    static constexpr std::int32_t kAcceptPicture = 117;
    static constexpr std::int32_t kRefusePicture = 444;
    static constexpr std::int32_t kTitleParts[3] = {144, 145, 146};
    static constexpr int kTitleX = 297;
    static constexpr int kTitleY = 260;
    static constexpr int kTitleWidth = 184;
    static constexpr int kTitleHeight = 48;
    static constexpr int kTitleLayer = 3;
    // The items both dialogs have.
    static constexpr int kAcceptId = 1000;
    static constexpr int kRefuseId = 1001;
    static constexpr int kCloseId = 1002;
    static constexpr int kEditId = 1200;

    // Adds the picture and the plate (layer 0) and the title plate to the
    // dialog's objects, and gives the buttons of items 1000 and 1001 their
    // faces.
    void Build(CKeldDlg& dialog, std::string_view title, CKeldTextBtn& accept,
               CKeldTextBtn& refuse);

    const CKeldPartsPlateText& GetTitle() const { return title_; }

private:
    CSprite picture_;
    CKeldBasePlate plate_;
    CKeldPartsPlateText title_;
};
