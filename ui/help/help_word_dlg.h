#pragma once
// CHelpWordDlg: the glossary. It opens on the list of its ten categories
// (or on a category's first page); a category shows its terms page by page,
// and choosing a term shows the term's text beside them. "返回" always goes
// back to the list of categories.

#include "ui/help/help_word_base_dlg.h"

class CHelpWordDlg : public CHelpWordBaseDlg {
public:
    // |category| 0 to 9 opens on that category, any other on the list.
    explicit CHelpWordDlg(int category);
    ~CHelpWordDlg() override;

    void OnBack() override;
    void OnPrevPage() override;
    void OnNextPage() override;
    // A category on the list, a term on a page.
    void OnSelect(int index) override;

    // -1 on the list of categories.
    int GetCategory() const { return IsCategory(category_) ? category_ : -1; }
    int GetPage() const { return page_; }
    // The chosen term of the page, -1 for none.
    int GetTerm() const { return term_; }

protected:
    void OnOpen() override;

private:
    static bool IsCategory(int category) {
        return category >= 0 && category < kGlossaryCategoryCount;
    }
    int PageCount() const;
    void ShowView();

    int initialCategory_;
    int category_ = -1;
    int page_ = 0;
    int term_ = -1;
};
