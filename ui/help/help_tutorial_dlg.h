#pragma once
// CHelpTutorialDlg: the tutorial. It opens on the list of its eight
// categories (or on a category's lessons); a category lists its lessons,
// and a lesson shows its one or two pages beside them. "返回" goes back to
// the list of categories.

#include "ui/help/help_word_base_dlg.h"

class CHelpTutorialDlg : public CHelpWordBaseDlg {
public:
    // |category| 0 to 7 opens on that category's lessons, any other on the
    // list.
    explicit CHelpTutorialDlg(int category);
    ~CHelpTutorialDlg() override;

    void OnBack() override;
    void OnPrevPage() override;
    void OnNextPage() override;
    // A category on the list, a lesson otherwise.
    void OnSelect(int index) override;

    // -1 on the list of categories.
    int GetCategory() const { return IsCategory(category_) ? category_ : -1; }
    // The lesson's place in its category, -1 on the list of lessons.
    int GetLesson() const { return lesson_; }
    int GetPage() const { return page_; }

protected:
    void OnOpen() override;

private:
    static bool IsCategory(int category) {
        return category >= 0 && category < kTutorialCategoryCount;
    }
    // The category's lessons, as indices of the lesson table.
    std::span<const std::int16_t> Lessons() const;
    const HelpLesson& Lesson() const;
    void ShowView();

    int initialCategory_;
    int category_ = -1;
    int lesson_ = -1;
    int page_ = 0;
};
