/*
 * Help window for a glossary: a list of categories, then the terms of a category page by page,
 * with the chosen term's text beside them. Here page_ turns the list of terms, not the text, and
 * term_ is a row of the current page. The handlers change category_, page_ and term_, and ShowView
 * redraws from them.
 */
#include "ui/help_word_dlg.h"

#include "ui/help_tables.h"

namespace {

constexpr const char* kGlossaryTitle = "\xa5\xce\xbb\x79\xc3\xe3\xa8\xe5";  // 用語辭典

}  // namespace

CHelpWordDlg::CHelpWordDlg(int category)
    : CHelpWordBaseDlg(kGlossaryTitle), initialCategory_(category) {}

CHelpWordDlg::~CHelpWordDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CHelpWordDlg::OnOpen() {
    category_ = initialCategory_;
    page_ = 0;
    term_ = -1;
    ShowView();
}

// Valid only while IsCategory(category_) holds; callers test that first.
int CHelpWordDlg::PageCount() const {
    return static_cast<int>(GlossaryCategories()[static_cast<std::size_t>(category_)].pages.size());
}

void CHelpWordDlg::ShowView() {
    BeginView();
    if (!IsCategory(category_)) {
        ShowPageText(PageText(), kNoHelpText);
        EnableButtons(false, false, false);
        SetCounter(0, 1);
        const std::span<const HelpTopic> categories = GlossaryCategories();
        for (int k = 0; k < kGlossaryCategoryCount; ++k) {
            ShowListName(k, categories[static_cast<std::size_t>(k)].titleId, Look::kPlain);
        }
        ShowListButtons(kGlossaryCategoryCount);
    } else {
        const HelpPage& page = GlossaryCategories()[static_cast<std::size_t>(category_)]
                                   .pages[static_cast<std::size_t>(page_)];
        const int terms = static_cast<int>(page.entries.size());
        // OnSelect stores a row unchecked, so both ends are tested here. On a page of 6 terms, row
        // 8 counts as no choice and the text stays empty.
        const bool chosen = term_ >= 0 && term_ < terms;
        // Turns a row of this page into the message number of the term's title, by way of the
        // page's entry.
        const auto titleOf = [&](int k) {
            return HelpTermTitles()[static_cast<std::size_t>(
                page.entries[static_cast<std::size_t>(k)])];
        };
        // A term's text is the message right after its title: title 700 would have its text in
        // 701.
        ShowPageText(PageText(), chosen ? titleOf(term_) + 1 : kNoHelpText);
        const int pages = PageCount();
        EnableButtons(true, page_ > 0, page_ + 1 < pages);
        SetCounter(page_, pages);
        for (int k = 0; k < terms; ++k) {
            ShowListName(k, titleOf(k), k == term_ ? Look::kChosen : Look::kPlain);
        }
        ShowListButtons(terms);
    }
    EndView();
}

// page_ and term_ can stay as they are, because OnSelect resets both when a category is picked.
void CHelpWordDlg::OnBack() {
    category_ = -1;
    ShowView();
}

void CHelpWordDlg::OnPrevPage() {
    if (IsCategory(category_) && page_ > 0) {
        --page_;
        // The row belongs to the page being left; kept, it would mark the term in the same row of
        // the new page.
        term_ = -1;
    }
    ShowView();
}

void CHelpWordDlg::OnNextPage() {
    // PageCount() indexes with category_, so the category test has to stand before it.
    if (IsCategory(category_) && page_ + 1 < PageCount()) {
        ++page_;
        term_ = -1;
    }
    ShowView();
}

void CHelpWordDlg::OnSelect(int index) {
    if (!IsCategory(category_)) {
        if (index < kGlossaryCategoryCount) {
            category_ = index;
            page_ = 0;
            term_ = -1;
        }
    } else {
        // Taken without a range check; ShowView decides whether the page has such a row.
        term_ = index;
    }
    ShowView();
}
