#include "commands/inin_naiyou_dlg.h"

#include <cstdint>
#include <iterator>

#include "framework/dialog_template.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"

namespace {

constexpr const char* kTitle = "\xa9\x65\xa5\xf4\xa4\xba\xae\x65";  // 委任內容

// Explanations of the buttons: usable, then unusable.
constexpr int kExplanations[CIninNaiyouDlg::kButtonCount][2] = {
    {8084, 7946}, {8085, 7943}, {8086, 7943}};

constexpr int kButtonLeft = 72;
constexpr int kButtonTop = 47;
constexpr int kButtonStep = 60;
constexpr int kButtonWidth = 156;
constexpr int kButtonHeight = 52;

LayoutItem ButtonItem(int index) {
    return MakeLayoutItem(kItemButton, CKeldDlg::kTypeSubCommand, 0,
                          CIninNaiyouDlg::kNewButtonId + index, kButtonLeft,
                          kButtonTop + kButtonStep * index, kButtonWidth, kButtonHeight);
}

LayoutItem g_items[] = {ButtonItem(0), ButtonItem(1), ButtonItem(2)};

const char* const g_texts[] = {
    "\xb7\x73\xbc\x57",  // 新增
    "\xc5\xdc\xa7\xf3",  // 變更
    "\xb8\xd1\xb0\xa3",  // 解除
};
static_assert(std::size(g_texts) == std::size(g_items));

LayoutRecord g_record{CIninNaiyouDlg::kLayoutKey,
                      "",
                      CKeldDlg::kStylePopup,
                      0,
                      0,
                      static_cast<std::uint32_t>(std::size(g_items)),
                      g_items,
                      362,
                      260,
                      662,
                      507,
                      g_texts};

}  // namespace

CIninNaiyouDlg::CIninNaiyouDlg(int mode, const CForceList& corps, const CCityList& selectable)
    : CButtonSelectDlg(kTitle, &g_record, kExplanationMessage), choice_(mode) {
    corps_.Copy(corps);
    selectable_.Copy(selectable);
}

CIninNaiyouDlg::~CIninNaiyouDlg() {
    // The window goes while the buttons its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

bool CIninNaiyouDlg::IsChoiceUsable(int choice, const CForceList& corps,
                                    const CCityList& selectable) {
    if (choice == kNewCorps) {
        if (corps.GetCount() >= kMaxCorps) {
            return false;
        }
        for (int i = 0; i < selectable.GetCount(); ++i) {
            const auto* city = static_cast<const CChiikiBuildingData*>(selectable.GetAtIndex(i));
            if (corps.Contains(city->GetForce()) == 0) {
                return true;
            }
        }
        return false;
    }
    if (choice != kChangeCorps && choice != kDissolveCorps) {
        return false;
    }
    // Without a corps there is nothing to change or dissolve.
    if (corps.IsEmpty()) {
        return false;
    }
    return corps.GetCount() > 1 || !static_cast<const CForceData*>(corps.GetHead())->IsTopForce();
}

CDIB* CIninNaiyouDlg::GetItemImage(int id) {
    const int index = id - kNewButtonId;
    if (index >= 0 && index < kButtonCount) {
        return &buttons_[index];
    }
    return CButtonSelectDlg::GetItemImage(id);
}

int CIninNaiyouDlg::CreateItems() {
    CButtonSelectDlg::CreateItems();
    // The layout's items outlive the dialog: every run sets each state.
    for (int i = 0; i < kButtonCount; ++i) {
        EnableItem(kNewButtonId + i, IsChoiceUsable(i, corps_, selectable_));
    }
    return 1;
}

platform::LRESULT CIninNaiyouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int index = static_cast<int>(wParam) - kNewButtonId;
    if (index < 0 || index >= kButtonCount) {
        return CButtonSelectDlg::OnCommand(wParam, lParam);
    }
    choice_ = index;
    CKeldDlg::OnOK();
    return 1;
}

void CIninNaiyouDlg::OnSelectIdle() {
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[i].SetExplanationId(kExplanations[i][0], 1);
        buttons_[i].SetExplanationId(kExplanations[i][1], 0);
    }
}
