/*
 * Runs a modal chooser of registration faces, shown a page of cells at a time, where a face
 * already worn by a registered person is named and cannot be picked. The constructor records who
 * uses which face, CreateItems builds the page, and the commands either turn it or end the dialog
 * through Finish. The first face of the page and the open mark are shared by the whole program
 * rather than held by the dialog. Faces are counted from 0 here, and the page wraps past the last
 * face to the first.
 */
#include "app/select_kao_dlg.h"

#include "app/front_end_layouts.h"
#include "app/startup_button_looks.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/world/person_data.h"
#include "game/world/world_tables.h"
#include "ui/face_cache.h"

namespace {

constexpr int kVisitStart = 0;
constexpr int kOtherVisitStart = 70;
constexpr int kFacePickPageStep = 32;
constexpr std::int32_t kCellFramePicture = 3653;
constexpr std::int32_t kFaceButtonPicture = 3654;
constexpr std::int32_t kPreviousPicture = 3655;
constexpr std::int32_t kNextPicture = 3656;
constexpr int kFacePickCaptionColour = 7;
constexpr int kCaptionFont = 1;
constexpr std::uint32_t kCaptionFill = 0x80101010u;
constexpr int kFacePickCaptionY = 112;

int g_pageStart = 0;
bool g_open = false;

int CellX(int cell) {
    return cell % CSelectKaoDlg::kColumns * 104;
}
int CellY(int cell) {
    return cell / CSelectKaoDlg::kColumns * 128;
}

// Caption x inside a face button: centred over the face for 8 pixels a
// byte, rounded down.
int CaptionX(std::size_t bytes) {
    // Three bytes leave a span of 40, so x is 20 + 32 = 52. Nine bytes give -8, so x is -4 + 32 =
    // 28 and the caption overhangs the 64 pixels evenly on both sides.
    const int span = 64 - 8 * static_cast<int>(bytes);
    return (span >= 0 ? span / 2 : (span - 1) / 2) + 32;
}

}  // namespace

int GetFaceChooserPageStart() {
    return g_pageStart;
}

bool IsFaceChooserOpen() {
    return g_open;
}

CSelectKaoDlg::CSelectKaoDlg(int startAtFirst) : CStartupDlg(&FaceChooserLayout(), 1) {
    // The page goes back to a starting face only when no chooser counts as open; Finish is what
    // clears that mark. The page therefore survives a dialog made while the mark is still set.
    if (!g_open) {
        g_pageStart = startAtFirst != 0 ? kVisitStart : kOtherVisitStart;
    }
    g_open = true;
    users_.fill(nullptr);
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        // Turns the person's face number into an index from 0. Faces outside the registration
        // range fail the test below, and where two persons share a face the later one is kept.
        const int k = person->GetFace() - kFirstRegistrationFace;
        if (IsValidData(person) && !person->IsEmpty() && k >= 0 && k < kRegistrationFaceCount) {
            users_[static_cast<std::size_t>(k)] = person;
        }
    }
    // A face that does not load leaves its cell empty; the others still show.
    (void)LoadSmallFaceSheet(kFirstRegistrationFace, kRegistrationFaceSlot, kRegistrationFaceCount);
}

CSelectKaoDlg::~CSelectKaoDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Null stands both for a free face and for an index out of range.
const CPersonData* CSelectKaoDlg::GetUser(int k) const {
    return k >= 0 && k < kRegistrationFaceCount ? users_[static_cast<std::size_t>(k)] : nullptr;
}

// Button ids run without a gap from the first face button to the stop button, and the id's
// distance from the first is its place in buttons_. The page buttons are looked up the same way,
// so a new id must keep this order.
CDIB* CSelectKaoDlg::GetItemImage(int id) {
    if (id >= kFirstFaceButton && id <= kStop) {
        return &buttons_[static_cast<std::size_t>(id - kFirstFaceButton)];
    }
    return CStartupDlg::GetItemImage(id);
}

int CSelectKaoDlg::CreateItems() {
    SetTitleText(FormatMessageText(kTitleMessage));
    SetDefaultExplanation(kDefaultMessage);
    CStartupDlg::CreateItems();
    cellFrame_.SetImage(kCellFramePicture);
    cellFrame_.SetDrawFlags(kStartupButtonDrawFlags);
    for (int i = 0; i < kCells; ++i) {
        // All cells show the one frame sprite at different positions, while the faces need a
        // sprite for each cell.
        AddVisualObject(&cellFrame_, 80 + CellX(i), 96 + CellY(i), 0, 0);
    }
    ShowFacePage();
    CKeldTextBtn& previous = buttons_[kPreviousPage - kFirstFaceButton];
    previous.SetImage(kPreviousPicture);
    previous.SetDrawFlags(kStartupButtonDrawFlags);
    CKeldTextBtn& next = buttons_[kNextPage - kFirstFaceButton];
    next.SetImage(kNextPicture);
    next.SetDrawFlags(kStartupButtonDrawFlags);
    DressStartupBackButton(buttons_[kStop - kFirstFaceButton]);
    RefreshFaceButtons();
    return 1;
}

void CSelectKaoDlg::ShowFacePage() {
    for (int i = 0; i < kCells; ++i) {
        // The remainder carries the page over the end: if the page starts two faces before the
        // last index, cell 3 shows face 1.
        const int k = (g_pageStart + i) % kRegistrationFaceCount;
        CSprite& face = faces_[static_cast<std::size_t>(i)];
        face.SetImage(kRegistrationFaceSlot + k);
        CVisualObject*& object = faceObjects_[static_cast<std::size_t>(i)];
        // The objects are made on the first call only. Later page turns change the picture of the
        // cell's sprite, so the object just needs redrawing.
        if (object == nullptr) {
            object = AddVisualObject(&face, 116 + CellX(i), 120 + CellY(i), 1, 0);
        } else {
            object->Invalidate();
        }
    }
}

void CSelectKaoDlg::RefreshFaceButtons() {
    for (int i = 0; i < kCells; ++i) {
        const int k = (g_pageStart + i) % kRegistrationFaceCount;
        const CPersonData* user = users_[static_cast<std::size_t>(k)];
        // A free face gets an empty caption, which also wipes the name left by the page shown
        // before.
        const std::string caption = user != nullptr ? user->FullNameText() : std::string();
        CKeldTextBtn& button = buttons_[static_cast<std::size_t>(i)];
        button.SetText(caption, kFacePickCaptionColour, kCaptionFont, kCaptionFill);
        button.SetImage(kFaceButtonPicture);
        button.SetDrawFlags(kStartupButtonDrawFlags);
        button.CopyTextColours(kStartupButtonText);
        button.CopyOutlineColours(kStartupMenuOutline);
        button.SetDownShift(0, 0);
        button.SetCaptionPosition(CaptionX(caption.size()), kFacePickCaptionY);
        // Only a face without a user can be chosen; ShowHoverExplanation reads this same state to
        // pick its message.
        EnableItem(kFirstFaceButton + i, user == nullptr);
        if (CVisualObject* object = GetItemVisual(kFirstFaceButton + i)) {
            object->Invalidate();
        }
    }
}

void CSelectKaoDlg::ShowHoverExplanation(int id) {
    if (id >= kFirstFaceButton && id < kFirstFaceButton + kCells) {
        SetExplanation(IsItemEnabled(id) != 0 ? kDefaultMessage : kUsedFaceMessage, 1);
        return;
    }
    SetExplanation(kDefaultMessage, 1);
}

void CSelectKaoDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ShowHoverExplanation(GetFocusItemId());
}

platform::LRESULT CSelectKaoDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The base class handles the message first and may have closed the window by then, so the
    // handle is tested before the item under the mouse is looked up.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        ShowHoverExplanation(ItemIdAt(lParam));
    }
    return result;
}

// Every way out of the dialog in this code comes through here. The result is set before the dialog
// ends, because RunFaceChooser reads it once DoModal returns.
void CSelectKaoDlg::Finish(int result) {
    SetResult(result);
    g_open = false;
    CKeldDlg::OnOK();
}

void CSelectKaoDlg::OnClose() {
    Finish(kStopped);
}

platform::LRESULT CSelectKaoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstFaceButton && id < kFirstFaceButton + kCells) {
        // The result is the face's index from 0, not its face number: cell 5 on a page starting at
        // 32 gives 37.
        Finish((g_pageStart + id - kFirstFaceButton) % kRegistrationFaceCount);
        return 1;
    }
    switch (id) {
        case kPreviousPage:
        case kNextPage:
            // Going back adds the face count less 32 instead of subtracting 32, so the sum never
            // turns negative: from 0 it lands 32 before the end.
            g_pageStart =
                (g_pageStart + (id == kNextPage ? kFacePickPageStep
                                                : kRegistrationFaceCount - kFacePickPageStep)) %
                kRegistrationFaceCount;
            BeginUpdate();
            ShowFacePage();
            // The buttons must follow the faces, since captions and enabled states belong to faces
            // and not to cells.
            RefreshFaceButtons();
            EndUpdate();
            return 1;
        case kStop:
            Finish(kStopped);
            return 1;
        default:
            return CStartupDlg::OnCommand(wParam, lParam);
    }
}

// Returns the chosen face's index, or kStopped when the player backs out or closes the window.
int RunFaceChooser(int startAtFirst) {
    CSelectKaoDlg dialog(startAtFirst);
    dialog.DoModal();
    return dialog.GetResult();
}
