/*
 * Builds a choice dialog of four buttons from a layout record that every run shares. The
 * constructor hands the base class the title, the record, the explanations and a starting choice,
 * and keeps two facts the caller has worked out beforehand. CreateItems then turns those facts
 * into usable or unusable buttons.
 */
#include "commands/inin_houshin_dlg.h"

#include <cstdint>
#include <iterator>

#include "framework/dialog_template.h"

namespace {

constexpr const char* kCorpsPolicyTitle = "\xa9\x65\xa5\xf4\xa4\xe8\xb0\x77";  // 委任方針

// Explanations of the buttons: usable, then unusable.
constexpr CIninChoiceDlg::Explanations kCorpsPolicyExplanations[CIninHoushinDlg::kButtonCount] = {
    {8228, 8228}, {8229, 8229}, {8231, 8230}, {8233, 8232}};

LayoutItem g_corpsPolicyItems[] = {CIninHoushinDlg::ButtonItem(0), CIninHoushinDlg::ButtonItem(1),
                                   CIninHoushinDlg::ButtonItem(2), CIninHoushinDlg::ButtonItem(3)};

// The texts stand in the order of the items above. The assert below catches a missing or extra
// text, but not two that are swapped.
const char* const g_corpsPolicyTexts[] = {
    "\xa9\x65\xa5\xf4",                  // 委任
    "\xad\xab\xb5\xf8\xa4\xba\xac\x46",  // 重視內政
    "\xa5\xb4\xad\xcb\xbc\xc4\xb6\xd5",  // 打倒敵勢
    "\xa7\xf0\xb2\xa4\xb3\x5d\xac\x49",  // 攻略設施
};
static_assert(std::size(g_corpsPolicyTexts) == std::size(g_corpsPolicyItems));

LayoutRecord g_corpsPolicyRecord{CIninHoushinDlg::kLayoutKey,
                                 "",
                                 CKeldDlg::kStylePopup,
                                 0,
                                 0,
                                 static_cast<std::uint32_t>(std::size(g_corpsPolicyItems)),
                                 g_corpsPolicyItems,
                                 362,
                                 230,
                                 662,
                                 537,
                                 g_corpsPolicyTexts};

}  // namespace

CIninHoushinDlg::CIninHoushinDlg(bool enemyForcesExist, bool targetFacilitiesExist)
    : CIninChoiceDlg(kCorpsPolicyTitle, &g_corpsPolicyRecord, kExplanationMessage, kDelegate,
                     kCorpsPolicyExplanations),
      enemyForcesExist_(enemyForcesExist),
      targetFacilitiesExist_(targetFacilitiesExist) {}

int CIninHoushinDlg::CreateItems() {
    // The base runs first, so the states set below are the last word on each button.
    CIninChoiceDlg::CreateItems();
    // The layout's items outlive the dialog: every run sets each state.
    EnableItem(kDelegateButtonId, true);
    EnableItem(kDomesticButtonId, true);
    // Only the last two buttons depend on the caller's facts. With enemyForcesExist_ false the
    // third button is unusable, and its table entry then gives explanation 8230 instead of 8231.
    EnableItem(kDefeatButtonId, enemyForcesExist_);
    EnableItem(kCaptureButtonId, targetFacilitiesExist_);
    return 1;
}
