/*
 * Puts a decision about one person on screen and returns the chosen button as the modal result.
 * COrderShoguuDlg captions the two answer buttons and keeps a right click and Escape from
 * answering; COrderShoguuPersonDlg adds the ability plates and the face card; the three final
 * classes pick the layout, command code and captions. The layouts are built once for the whole
 * program, and a dialog receives a pointer to its record. GetItemObject ties the ids of the layout
 * to the member controls, which OnInitDialog fills from the person.
 */
#include "commands/decisions/order_shoguu_dlg.h"
#include "commands/bases/formatted_numbers.h"

#include <iterator>
#include <string>
#include <string_view>

#include "commands/bases/commands_shared.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/person_data.h"
#include "platform/window/messages.h"
#include "ui/text/keld_text_parts_btn.h"

namespace {

constexpr int kTreatmentButtonHeight = 48;
constexpr int kTreatmentLeft = 304;
constexpr int kTreatmentTop = 320;
constexpr int kTreatmentWidth = 416;
constexpr int kTreatmentHeight = 128;

// The order is that of CPersonData::GetAbility, because label k and value k share a row: name 2
// stands beside GetAbility(2), intelligence.
constexpr const char* kAbilityNames[] = {
    "\xb2\xce\xb2\x76",  // 統率
    "\xaa\x5a\xa4\x4f",  // 武力
    "\xb4\xbc\xa4\x4f",  // 智力
    "\xac\x46\xaa\x76",  // 政治
};
constexpr const char* kBeheadText = "\xb3\x42\xb1\xd9";  // 處斬

// The three treatment dialogs share one layout; only the key differs.
struct PersonLayout {
    LayoutItem items[10];
    // Runs parallel to items by index. The null entries belong to the value plates and the card,
    // which are filled at run time.
    const char* texts[10];
    // Points into the arrays of this same object, so a copy of the layout would still refer to the
    // original's items and texts.
    LayoutRecord record;

    // The record takes right and bottom edges, not a size: 304 + 416 gives 720 and 320 + 128 gives
    // 448. The ids 1101 to 1108 have to keep matching kFirstLabelId and kFirstValueId counted up
    // by ability.
    explicit PersonLayout(std::uint32_t key)
        : items{MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, COrderShoguuPersonDlg::kCaptionId,
                               0, 0, 96, 32),
                MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1101, 312, 0, 48, 24),
                MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1102, 312, 32, 48, 24),
                MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1103, 312, 64, 48, 24),
                MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, 1104, 312, 96, 48, 24),
                MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1105, 368, 0, 40, 24),
                MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1106, 368, 32, 40, 24),
                MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1107, 368, 64, 40, 24),
                MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, 1108, 368, 96, 40, 24),
                MakeLayoutItem(0, COrderDlg::kTypeCard, 0, COrderShoguuPersonDlg::kCardId, 100, 0,
                               0, 0)},
          texts{kTarget, kAbilityNames[0], kAbilityNames[1], kAbilityNames[2], kAbilityNames[3],
                nullptr, nullptr,          nullptr,          nullptr,          nullptr},
          record{key,
                 "",
                 CKeldDlg::kStylePopup,
                 0,
                 0,
                 static_cast<std::uint32_t>(std::size(items)),
                 items,
                 kTreatmentLeft,
                 kTreatmentTop,
                 kTreatmentLeft + kTreatmentWidth,
                 kTreatmentTop + kTreatmentHeight,
                 texts} {}
};

PersonLayout g_captiveLayout(252);
PersonLayout g_serviceLayout(253);
PersonLayout g_freeLayout(254);

}  // namespace

// ---- COrderShoguuDlg -------------------------------------------------------------------

COrderShoguuDlg::COrderShoguuDlg(LayoutRecord* record, int value, int commandCode,
                                 int explanationId, const char* executeText, const char* cancelText)
    : COrderDlg(record, value, commandCode, explanationId, 1),
      executeText_(executeText),
      cancelText_(cancelText) {
    // The captions are kept as pointers, so the texts have to outlive the dialog. A virtual call
    // made from this constructor reaches no override of a derived dialog.
    Layout();
}

int COrderShoguuDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    // Comes after the base set-up, so nothing done there can turn the button on again.
    EnableItem(kCloseId, false);
    return 1;
}

int COrderShoguuDlg::CreateControl(CDIB* control, DialogItem* item) {
    const int type = LayoutItemType(*item);
    // Id and type both have to match; otherwise the base creates the control with its usual
    // caption.
    if ((item->id == kExecuteId && type == kTypeExecuteButton) ||
        (item->id == kCancelId && type == kTypeCancelButton)) {
        auto* button = dynamic_cast<CKeldTextPartsBtn*>(control);
        if (button == nullptr) {
            return 0;
        }
        const char* text = item->id == kExecuteId ? executeText_ : cancelText_;
        // The width is 12 for each byte of the caption plus 32: the four bytes of 處斬 give 4 * 12 +
        // 32 = 80. A null caption gives an empty button 32 wide.
        button->Create(text != nullptr ? text : "", TextLength(text) * 12 + 32,
                       kTreatmentButtonHeight, -1, type - kTypePartsButton);
        button->SetFrame(0);
        return 1;
    }
    return COrderDlg::CreateControl(control, item);
}

platform::LRESULT COrderShoguuDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                             platform::LPARAM lParam) {
    // A right click does not answer.
    if (message == platform::WM_RBUTTONUP) {
        return Default();
    }
    return COrderDlg::OnMessage(message, wParam, lParam);
}

void COrderShoguuDlg::OnKeyUp(std::uint32_t key, std::uint32_t repeat, std::uint32_t flags) {
    // Nor does Escape.
    if (key == platform::VK_ESCAPE) {
        return;
    }
    COrderDlg::OnKeyUp(key, repeat, flags);
}

// ---- The person's dialogs --------------------------------------------------------------

COrderShoguuPersonDlg::COrderShoguuPersonDlg(LayoutRecord* record, int commandCode,
                                             int explanationId, const char* executeText,
                                             const char* cancelText, CPersonData* person)
    : COrderShoguuDlg(record, 0, commandCode, explanationId, executeText, cancelText),
      person_(person) {}

// The plates and the card are members, destroyed right after this body and before the base
// destructor runs, so a base class would close the window too late for them.
COrderShoguuPersonDlg::~COrderShoguuPersonDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderShoguuPersonDlg::OnInitDialog() {
    COrderShoguuDlg::OnInitDialog();
    const bool valid = IsValidData(person_);
    // An invalid person leaves the plates empty and the card without a person, but the dialog
    // still opens.
    for (int k = 0; k < kAbilityCount; ++k) {
        std::string text;
        if (valid) {
            text = FormatNumbers("%3d", person_->GetAbility(k));
        }
        values_[k].SetText(text, CKeldText::kCentre);
    }
    card_.SetPerson(valid ? person_ : nullptr);
    return 1;
}

CDIB* COrderShoguuPersonDlg::GetItemObject(int id) {
    if (id == kCaptionId) {
        return &caption_;
    }
    // The label ids 1101 to 1104 and the value ids 1105 to 1108 adjoin without overlap: 1106 fails
    // this test and becomes values_[1] in the next.
    if (id >= kFirstLabelId && id < kFirstLabelId + kAbilityCount) {
        return &labels_[id - kFirstLabelId];
    }
    if (id >= kFirstValueId && id < kFirstValueId + kAbilityCount) {
        return &values_[id - kFirstValueId];
    }
    if (id == kCardId) {
        return &card_;
    }
    return COrderShoguuDlg::GetItemObject(id);
}

COrderHoryoShoguuDlg::COrderHoryoShoguuDlg(CPersonData* captive)
    : COrderShoguuPersonDlg(&g_captiveLayout.record, kCommandCode, kExplanationId,
                            FixedTextOf(FixedTextId::kRelease), kBeheadText, captive) {}

// Execute stands for release here and has to yield 0. Outside a modal loop there is no result to
// set, so the base takes over.
void COrderHoryoShoguuDlg::OnOK() {
    if (IsInModalLoop()) {
        EndModalLoop(kRelease);
        return;
    }
    COrderShoguuPersonDlg::OnOK();
}

// The cancel button yields 1 in this dialog, so a caller must not read 1 as the execute button's
// answer.
void COrderHoryoShoguuDlg::OnCancel() {
    if (IsInModalLoop()) {
        EndModalLoop(kBehead);
        return;
    }
    COrderShoguuPersonDlg::OnCancel();
}

COrderShikanShoguuDlg::COrderShikanShoguuDlg(CPersonData* person)
    : COrderShoguuPersonDlg(&g_serviceLayout.record, kCommandCode, kExplanationId, kAcceptText,
                            kRefuseText, person) {}

// The leading :: selects the global GetCommandName, even where a base class has a member of that
// name.
COrderZaiyaTouyouDlg::COrderZaiyaTouyouDlg(CPersonData* person)
    : COrderShoguuPersonDlg(&g_freeLayout.record, kCommandCode, kExplanationId,
                            ::GetCommandName(kRecruitCommand), FixedTextOf(FixedTextId::kWatch),
                            person) {}
