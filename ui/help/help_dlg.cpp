/*
 * Runs the help on one topic as a small state machine over three numbers: topic_, set once by the
 * constructor, page_, and link_, which is -1 on the topic's page and otherwise an index into that
 * page's entries. Each button hook adjusts page_ or link_ and then calls ShowView, which rebuilds
 * the view from the three, so no hook touches a control itself. DoModal turns away a topic outside
 * the table, and the table lookups further down rely on that check. CreateItems builds the
 * controls before the first ShowView fills them.
 */
#include "ui/help/help_dlg.h"

#include <string>

#include "game/messages/message_engine.h"

#include "ui/text/ui_shared.h"

namespace {

constexpr const char* kHelpTitle = "HELP";
constexpr const char* kEnterGlossary =
    "\xb6\x69\xa4\x4a\xa5\xce\xbb\x79\xc3\xe3\xa8\xe5";  // 進入用語辭典

constexpr int kTopicTitleHeight = 24;
constexpr int kTopicTitleFont = 1;

// Places count from the window's corner at (276, 125): the page text lands at (312, 241), 4 pixels
// inside pagePanel_ at (308, 237), and its 264 by 240 leaves the same margin in the panel's 272 by
// 248. A panel moved in CreateItems needs its box moved here too.
LayoutItem g_helpItems[] = {
    MakeLayoutItem(0, kTypeText, 0, CHelpBaseDlg::kPageTextId, 36, 116,
                   CHelpBaseDlg::kPageTextWidth, CHelpBaseDlg::kPageTextHeight),
    MakeLayoutItem(0, kTypeText, 0, CHelpDlg::kLabelId, 344, 89, 88, 16),
};

// The 2 before g_helpItems is its number of entries and has to follow the array.
LayoutRecord g_helpRecord{CHelpBaseDlg::kLayoutId,
                          "CHelpDlg",
                          CKeldDlg::kStylePopup,
                          0,
                          0,
                          2,
                          g_helpItems,
                          CHelpBaseDlg::kLeft,
                          CHelpBaseDlg::kTop,
                          CHelpBaseDlg::kLeft + CHelpBaseDlg::kWidth,
                          CHelpBaseDlg::kTop + CHelpBaseDlg::kHeight,
                          nullptr};

bool HoldsTopic(int topic) {
    return topic >= 0 && topic < kHelpTopicCount;
}

}  // namespace

CHelpDlg::CHelpDlg(int topic) : CHelpBaseDlg(&g_helpRecord, kHelpTitle), topic_(topic) {}

// Members are destroyed before the base destructor runs, so the window has to be closed in this
// body and not left to the base.
CHelpDlg::~CHelpDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int CHelpDlg::DoModal() {
    // Only the table's topics have pages: any other number, below 0 as well
    // as past the end, closes the help before it shows.
    if (!HoldsTopic(topic_)) {
        return kCancelResult;
    }
    return CHelpBaseDlg::DoModal();
}

CDIB* CHelpDlg::GetItemImage(int id) {
    switch (id) {
        case kPageTextId:
            return &pageText_;
        case kLabelId:
            return &label_;
        default:
            return CHelpBaseDlg::GetItemImage(id);
    }
}

int CHelpDlg::CreateItems() {
    CHelpBaseDlg::CreateItems();
    AddTitlePlate();
    topicTitleObject_ = AddVisualObject(&topicTitle_, kTopicTitleX, kTopicTitleY, -1, 0);
    pagePlate_.CreateStyled(288, 264, 0);
    AddVisualObject(&pagePlate_, 300, 229, 1, 0);
    pagePanel_.SetText("", 272, 248, 1, kPagePanelParts[0], kPagePanelParts[1], kPagePanelParts[2]);
    AddVisualObject(&pagePanel_, 308, 237, 2, 0);
    listPanel_.SetText("", 120, 288, 1, kListPanelParts[0], kListPanelParts[1], kListPanelParts[2]);
    AddVisualObject(&listPanel_, 604, 205, 2, 0);
    label_.SetText(kEnterGlossary, CKeldText::kCentre);
    PlaceListButtons(kListX, kListY);
    // A new run starts on the first page with no term chosen, whatever an earlier run left.
    // ShowView comes last because it needs topicTitleObject_ set.
    page_ = 0;
    link_ = -1;
    ShowView();
    return 1;
}

const HelpPage& CHelpDlg::CurrentPage() const {
    return HelpTopics()[static_cast<std::size_t>(topic_)].pages[static_cast<std::size_t>(page_)];
}

void CHelpDlg::ShowTopicTitle(std::int32_t messageId) {
    const std::string title = messageId != kNoHelpText
                                  ? FormatMessageText(static_cast<std::uint32_t>(messageId))
                                  : std::string();
    if (topicTitleObject_ == nullptr) {
        return;
    }
    if (title.empty()) {
        topicTitleObject_->SetLayer(-1);
        return;
    }
    // The width allows 16 pixels for each byte and 16 more: a title of 8 bytes gives (8 + 1) * 16
    // = 144.
    topicTitle_.SetText(title, (static_cast<int>(title.size()) + 1) * 16, kTopicTitleHeight,
                        kTopicTitleFont, kTopicTitleParts[0], kTopicTitleParts[1],
                        kTopicTitleParts[2]);
    topicTitleObject_->SetLayer(kTopicTitleLayer);
}

void CHelpDlg::ShowView() {
    const HelpTopic& topic = HelpTopics()[static_cast<std::size_t>(topic_)];
    const HelpPage& page = CurrentPage();
    BeginView();
    if (link_ < 0) {
        const int pages = static_cast<int>(topic.pages.size());
        ShowTopicTitle(topic.titleId);
        SetCounter(page_, pages);
        // Of 3 pages, the first enables only the next button, the second both and the last only
        // the previous one; a single page enables neither.
        EnableButtons(false, page_ > 0, page_ + 1 < pages);
        ShowPageText(pageText_, page.textId);
        const int links = static_cast<int>(page.entries.size());
        for (int k = 0; k < kListCount; ++k) {
            // Entries past the twelfth get no button.
            if (k < links) {
                const std::int32_t term = HelpTermTitles()[static_cast<std::size_t>(
                    page.entries[static_cast<std::size_t>(k)])];
                CKeldTextPartsBtn& button = ListButton(k);
                button.SetText(FormatMessageText(static_cast<std::uint32_t>(term)), kLinkColour,
                               kListFont, kButtonFill);
                button.CopyTextColours(kLinkTextColours);
            }
            ShowListButton(k, k < links);
        }
    } else {
        const std::int32_t title = HelpTermTitles()[static_cast<std::size_t>(
            page.entries[static_cast<std::size_t>(link_)])];
        ShowTopicTitle(title);
        SetCounter(0, 1);
        // Paging stays off while a term shows: link_ indexes the entries of page_, and another
        // page may have fewer.
        EnableButtons(true, false, false);
        // A term's text is the message numbered right after its title, so the two ids must stay
        // adjacent.
        ShowPageText(pageText_, title + 1);
        for (int k = 0; k < kListCount; ++k) {
            ShowListButton(k, false);
        }
    }
    EndView();
}

void CHelpDlg::OnBack() {
    // page_ is kept, so the view returns to the page the term was chosen from.
    link_ = -1;
    ShowView();
}

void CHelpDlg::OnPrevPage() {
    if (page_ > 0) {
        --page_;
    }
    ShowView();
}

void CHelpDlg::OnNextPage() {
    if (page_ + 1 < static_cast<int>(HelpTopics()[static_cast<std::size_t>(topic_)].pages.size())) {
        ++page_;
    }
    ShowView();
}

void CHelpDlg::OnSelect(int index) {
    // An index without an entry leaves link_ alone, and the same view is drawn again.
    if (index < static_cast<int>(CurrentPage().entries.size())) {
        link_ = index;
    }
    ShowView();
}
