#pragma once
// CHelpDlg: the help on one topic of a dialog. It shows the topic's pages
// one at a time with "上頁" and "下頁", and beside each page the glossary
// terms it links to; choosing one shows that term's text until "返回" goes
// back to the page. A topic the help tables do not hold closes the window
// before it shows, with the cancel result.

#include <cstdint>

#include "framework/visual_object.h"
#include "ui/dialogs/help_tables.h"
#include "ui/help/help_base_dlg.h"

class CHelpDlg : public CHelpBaseDlg {
public:
    static constexpr int kLabelId = 1101;
    static constexpr int kListX = 612;
    static constexpr int kListY = 243;
    static constexpr int kTopicTitleX = 300;
    static constexpr int kTopicTitleY = 205;
    static constexpr int kTopicTitleLayer = 3;
    static constexpr std::int32_t kTopicTitleParts[3] = {162, 163, 164};
    // The list buttons' link look, state by state.
    static constexpr int kLinkColour = 1;
    static constexpr int kLinkTextColours[8] = {1, 29, 1, 29, 0, 7, 0, 7};

    explicit CHelpDlg(int topic);
    ~CHelpDlg() override;

    int DoModal() override;
    CDIB* GetItemImage(int id) override;
    int CreateItems() override;

    // Back to the topic's page.
    void OnBack() override;
    void OnPrevPage() override;
    void OnNextPage() override;
    // The page's link |index|.
    void OnSelect(int index) override;

    int GetTopic() const { return topic_; }
    int GetPage() const { return page_; }
    // The link shown, -1 on the topic's page itself.
    int GetLink() const { return link_; }
    const CKeldText& GetPageText() const { return pageText_; }
    const CKeldText& GetLabel() const { return label_; }
    const CKeldPartsPlateText& GetTopicTitle() const { return topicTitle_; }
    // Hidden at layer -1.
    const CVisualObject* GetTopicTitleObject() const { return topicTitleObject_; }

private:
    void ShowView();
    // The plate over the page with the title of |messageId|, hidden for
    // none or an empty title.
    void ShowTopicTitle(std::int32_t messageId);
    const HelpPage& CurrentPage() const;

    int topic_;
    int page_ = 0;
    int link_ = -1;
    CKeldPartsPlateText topicTitle_;
    CVisualObject* topicTitleObject_ = nullptr;
    CKeldText pageText_;
    CKeldText label_;
    CKeldBasePlate pagePlate_;
    CKeldPartsPlateText pagePanel_;
    CKeldPartsPlateText listPanel_;
};
