#include "commands/inin_houshin_dlg.h"

#include <cstdint>
#include <iterator>

#include "framework/dialog_template.h"

namespace {

constexpr const char* kTitle = "\xa9\x65\xa5\xf4\xa4\xe8\xb0\x77";  // 委任方針

// Explanations of the buttons: usable, then unusable.
constexpr int kExplanations[CIninHoushinDlg::kButtonCount][2] = {
    {8228, 8228}, {8229, 8229}, {8231, 8230}, {8233, 8232}};

constexpr int kButtonLeft = 72;
constexpr int kButtonTop = 47;
constexpr int kButtonStep = 60;
constexpr int kButtonWidth = 156;
constexpr int kButtonHeight = 52;

LayoutItem ButtonItem(int index) {
    return MakeLayoutItem(kItemButton, CKeldDlg::kTypeSubCommand, 0,
                          CIninHoushinDlg::kDelegateButtonId + index, kButtonLeft,
                          kButtonTop + kButtonStep * index, kButtonWidth, kButtonHeight);
}

LayoutItem g_items[] = {ButtonItem(0), ButtonItem(1), ButtonItem(2), ButtonItem(3)};

const char* const g_texts[] = {
    "\xa9\x65\xa5\xf4",                  // 委任
    "\xad\xab\xb5\xf8\xa4\xba\xac\x46",  // 重視內政
    "\xa5\xb4\xad\xcb\xbc\xc4\xb6\xd5",  // 打倒敵勢
    "\xa7\xf0\xb2\xa4\xb3\x5d\xac\x49",  // 攻略設施
};
static_assert(std::size(g_texts) == std::size(g_items));

LayoutRecord g_record{CIninHoushinDlg::kLayoutKey,
                      "",
                      CKeldDlg::kStylePopup,
                      0,
                      0,
                      static_cast<std::uint32_t>(std::size(g_items)),
                      g_items,
                      362,
                      230,
                      662,
                      537,
                      g_texts};

}  // namespace

CIninHoushinDlg::CIninHoushinDlg(bool enemyForcesExist, bool targetFacilitiesExist)
    : CButtonSelectDlg(kTitle, &g_record, kExplanationMessage),
      enemyForcesExist_(enemyForcesExist),
      targetFacilitiesExist_(targetFacilitiesExist) {}

CIninHoushinDlg::~CIninHoushinDlg() {
    // The window goes while the buttons its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

CDIB* CIninHoushinDlg::GetItemImage(int id) {
    const int index = id - kDelegateButtonId;
    if (index >= 0 && index < kButtonCount) {
        return &buttons_[index];
    }
    return CButtonSelectDlg::GetItemImage(id);
}

int CIninHoushinDlg::CreateItems() {
    CButtonSelectDlg::CreateItems();
    // The layout's items outlive the dialog: every run sets each state.
    EnableItem(kDelegateButtonId, true);
    EnableItem(kDomesticButtonId, true);
    EnableItem(kDefeatButtonId, enemyForcesExist_);
    EnableItem(kCaptureButtonId, targetFacilitiesExist_);
    return 1;
}

platform::LRESULT CIninHoushinDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int index = static_cast<int>(wParam) - kDelegateButtonId;
    if (index < 0 || index >= kButtonCount) {
        return CButtonSelectDlg::OnCommand(wParam, lParam);
    }
    choice_ = index;
    CKeldDlg::OnOK();
    return 1;
}

void CIninHoushinDlg::OnSelectIdle() {
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[i].SetExplanationId(kExplanations[i][0], 1);
        buttons_[i].SetExplanationId(kExplanations[i][1], 0);
    }
}
