/*
 * Offers the three things a delegation order can do and decides which of them make sense for the
 * force at hand. The constructor copies the force's corps and the selectable cities, and
 * CreateItems later puts both through IsChoiceUsable once per button. That test is static and
 * reads only its arguments, so it can also be asked without a dialog.
 */
#include "commands/inin_naiyou_dlg.h"

#include <cstdint>
#include <iterator>

#include "framework/dialog_template.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"

namespace {

constexpr const char* kDelegationChoiceTitle = "\xa9\x65\xa5\xf4\xa4\xba\xae\x65";  // 委任內容

// Explanations of the buttons: usable, then unusable.
constexpr CIninChoiceDlg::Explanations kDelegationChoiceExplanations[CIninNaiyouDlg::kButtonCount] =
    {{8084, 7946}, {8085, 7943}, {8086, 7943}};

LayoutItem g_delegationChoiceItems[] = {
    CIninNaiyouDlg::ButtonItem(0), CIninNaiyouDlg::ButtonItem(1), CIninNaiyouDlg::ButtonItem(2)};

const char* const g_delegationChoiceTexts[] = {
    "\xb7\x73\xbc\x57",  // 新增
    "\xc5\xdc\xa7\xf3",  // 變更
    "\xb8\xd1\xb0\xa3",  // 解除
};
static_assert(std::size(g_delegationChoiceTexts) == std::size(g_delegationChoiceItems));

LayoutRecord g_delegationChoiceRecord{
    CIninNaiyouDlg::kLayoutKey,
    "",
    CKeldDlg::kStylePopup,
    0,
    0,
    static_cast<std::uint32_t>(std::size(g_delegationChoiceItems)),
    g_delegationChoiceItems,
    362,
    260,
    662,
    507,
    g_delegationChoiceTexts};

}  // namespace

CIninNaiyouDlg::CIninNaiyouDlg(int mode, const CForceList& corps, const CCityList& selectable)
    : CIninChoiceDlg(kDelegationChoiceTitle, &g_delegationChoiceRecord, kExplanationMessage, mode,
                     kDelegationChoiceExplanations) {
    corps_.Copy(corps);
    selectable_.Copy(selectable);
}

bool CIninNaiyouDlg::IsChoiceUsable(int choice, const CForceList& corps,
                                    const CCityList& selectable) {
    if (choice == kNewCorps) {
        // The limit is tested before the cities: six corps may still gain a seventh, while with
        // seven no city is looked at.
        if (corps.GetCount() >= kMaxCorps) {
            return false;
        }
        for (int i = 0; i < selectable.GetCount(); ++i) {
            const auto* city = static_cast<const CChiikiBuildingData*>(selectable.GetAtIndex(i));
            // One city whose force is not among the corps is enough. An empty city list falls
            // through to false.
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
    // The list is not empty here, so GetHead has a corps to return. Two or more corps pass without
    // a look at any of them; a lone one must not be a top force.
    return corps.GetCount() > 1 || !static_cast<const CForceData*>(corps.GetHead())->IsTopForce();
}

int CIninNaiyouDlg::CreateItems() {
    CIninChoiceDlg::CreateItems();
    // The layout's items outlive the dialog: every run sets each state.
    for (int i = 0; i < kButtonCount; ++i) {
        // Button ids and choices run in the same order, so i serves for both: id 1001 is choice 1,
        // the change.
        EnableItem(kNewButtonId + i, IsChoiceUsable(i, corps_, selectable_));
    }
    return 1;
}
