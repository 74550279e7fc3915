/*
 * Shows a speaker's message on a panel with a face, a name and, if wanted, a force label. The two
 * public ways in, from a person record or from loose values, both go through the first
 * constructor, which sets the text rectangle, and then fill face_, name_ and forceLabel_.
 * CreateItems later reads these members and places every piece relative to that rectangle. An
 * empty label or a negative face leaves its piece out, so the members must be set before the items
 * are created.
 */
#include "ui/bushou_message_dlg.h"

#include <iterator>

#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "platform/codepage950.h"
#include "ui/ui_shared.h"

namespace {

constexpr std::uint32_t kBushouStyle = CKeldDlg::kStylePopup | 0x00800000u;

// The record covers the whole screen and has no items. The visible panel gets its place from the
// text rectangle instead.
LayoutRecord g_officerMessageRecord = {301,
                                       "CBushouMessageDlg",
                                       kBushouStyle,
                                       0,
                                       0,
                                       0,
                                       nullptr,
                                       0,
                                       0,
                                       CKeldDlg::kScreenWidth,
                                       CKeldDlg::kScreenHeight,
                                       nullptr};

constexpr std::int32_t kOfficerMessageMarkerPictures[] = {452, 452, 452, 452, 452, 452, 452,
                                                          447, 448, 449, 450, 449, 450, 451};
constexpr std::int32_t kPanelPicture = 168;
constexpr std::int32_t kStripPicture = 169;
constexpr std::int32_t kSidePicture = 170;
constexpr std::int32_t kBadgePicture = 171;
constexpr int kStripCopies = 7;
constexpr int kLowPosition = 3;
constexpr int kTextColor = 7;
constexpr int kShadowColor = 0;
// The blank name of a speaker without one.
constexpr std::string_view kBlankName = " ";

}  // namespace

// Only the low four bits of the position choose the place: 3 gives the low one and any other value
// the high one. So 0x13 also stands low, since 0x13 & 0xF is 3. position_ keeps the full value.
CBushouMessageDlg::CBushouMessageDlg(std::string_view text, int sound, int position)
    : CNarrationDlg(&g_officerMessageRecord, text, sound), position_(position) {
    const int top = (position & 0xF) == kLowPosition ? kLowTop : kHighTop;
    SetTextRect({kLeft, top, kRight, top + kHeight});
}

CBushouMessageDlg::CBushouMessageDlg(const CPersonData* person, std::string_view text, int sound,
                                     int position, int forceFlag)
    : CBushouMessageDlg(text, sound, position) {
    // The face is read from any person that is not null, even one that IsValidData then rejects.
    // Such a speaker gets the blank name and no force label.
    face_ = person != nullptr ? person->GetFace() : -1;
    if (!IsValidData(person)) {
        SetName({});
        return;
    }
    SetName(person->FullNameText());
    const CForceData* force = person->GetTopForce();
    if (forceFlag != 0 && IsValidData(force)) {
        SetForceLabel(force->NameText());
    }
}

// The face number is taken as it is, and a negative one shows no face. A null name becomes the
// blank name, and a null or empty force name leaves the label out.
CBushouMessageDlg::CBushouMessageDlg(const char* name, int face, std::string_view text, int sound,
                                     int position, const char* forceName)
    : CBushouMessageDlg(text, sound, position) {
    face_ = face;
    SetName(name != nullptr ? std::string_view(name) : std::string_view());
    if (forceName != nullptr && forceName[0] != '\0') {
        SetForceLabel(forceName);
    }
}

CBushouMessageDlg::~CBushouMessageDlg() {
    // The window goes while the sprites its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The name is cut to kNameBytes bytes, not characters. If nothing is left, a single blank is
// stored, so name_ is never empty after this call.
void CBushouMessageDlg::SetName(std::string_view name) {
    const std::string_view cut = platform::CutAtByteLimit(name, kNameBytes);
    name_ = std::string(cut.empty() ? kBlankName : cut);
}

// The suffix is added before the cut, so with a long force name the end of the label, suffix
// included, is what gets lost.
void CBushouMessageDlg::SetForceLabel(std::string_view forceName) {
    std::string label(forceName);
    label += FixedTextOf(FixedTextId::kForceSuffix);
    forceLabel_ = std::string(platform::CutAtByteLimit(label, kForceLabelBytes));
}

int CBushouMessageDlg::CreateItems() {
    // This calls CKeldDlg directly and passes over CNarrationDlg, the direct base. The page text,
    // the marker and the sound are therefore set up by hand below.
    CKeldDlg::CreateItems();
    const DibRect& rect = GetTextRect();
    const int left = rect.left;
    const int top = rect.top;
    panel_.SetImage(kPanelPicture);
    AddVisualObject(&panel_, left, top, 1, 0);
    strip_.SetImage(kStripPicture);
    // One sprite is shown by seven objects side by side. They start at 376 and the side piece at
    // 544, so a strip 24 wide fills the gap exactly: 7 * 24 = 168.
    for (int i = 0; i < kStripCopies; ++i) {
        AddVisualObject(&strip_, left + 376 + i * strip_.GetWidth(), top + 72, 1, 0);
    }
    sidePiece_.SetImage(kSidePicture);
    AddVisualObject(&sidePiece_, left + 544, top + 72, 1, 0);
    if (!forceLabel_.empty()) {
        badge_.SetImage(kBadgePicture);
        AddVisualObject(&badge_, left + 328, top + 32, 1, 0);
        forceText_.LayoutText(forceLabel_, 88, 24, kTextColor, 1, CKeldText::kCentre);
        forceText_.SetShadowColor(kShadowColor);
        AddVisualObject(&forceText_, left + 340, top + 64, 2, 0);
    }
    if (face_ >= 0) {
        // facePicture_ owns the crop, while the visual object gets only a bare pointer. The crop
        // must therefore outlive the window, which the destructor sees to.
        facePicture_ = CreateLargeFaceCrop(face_, 0);
        if (facePicture_ != nullptr) {
            AddVisualObject(facePicture_.get(), left + 48, top + 40, 0, 0);
        }
    }
    nameText_.LayoutText(name_, 104, 32, kTextColor, 0, CKeldText::kCentre);
    nameText_.SetShadowColor(kShadowColor);
    AddVisualObject(&nameText_, left + 236, top + 56, 2, 0);
    ShowPage(0);
    AddPageText(left + 264, top + 124, 2);
    SetFramePeriod(kFramePeriodMs);
    AddPageMarker(kOfficerMessageMarkerPictures,
                  static_cast<int>(std::size(kOfficerMessageMarkerPictures)), left + 464,
                  top + 192);
    // Only numbers from 0 to kLastSound are played, so a negative sound number makes the message
    // silent.
    if (GetSound() >= 0 && GetSound() <= kLastSound) {
        platform::Service<IMediaManager>::Get().PlaySoundOnChannel(0, GetSound(), 0);
    }
    return 1;
}
