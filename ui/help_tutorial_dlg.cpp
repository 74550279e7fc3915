/*
 * Help window that leads from a list of categories to a category's lessons and then through the
 * pages of one lesson. Where the player stands is held in category_, lesson_ and page_ alone. Each
 * handler changes these and calls ShowView, which rebuilds the texts, buttons and counter from
 * them.
 */
#include "ui/help_tutorial_dlg.h"

#include "ui/help_tables.h"

namespace {

constexpr const char* kTutorialTitle = "\xb9\x43\xc0\xb8\xb1\xd0\xbe\xc7";  // 遊戲教學

}  // namespace

// The category is only kept here and takes effect in OnOpen. A value that IsCategory refuses opens
// the window on the category list.
CHelpTutorialDlg::CHelpTutorialDlg(int category)
    : CHelpWordBaseDlg(kTutorialTitle), initialCategory_(category) {}

CHelpTutorialDlg::~CHelpTutorialDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        // The base destructor makes the same check, but by then this class's own members are
        // already gone.
        DestroyWindow();
    }
}

void CHelpTutorialDlg::OnOpen() {
    category_ = initialCategory_;
    // -1 means that no lesson is chosen, so the view shows the lesson list beside an empty text.
    lesson_ = -1;
    page_ = 0;
    ShowView();
}

// Call only while IsCategory(category_) holds, since category_ is used as an index unchecked. A
// tutorial category's lessons are read from its first page alone.
std::span<const std::int16_t> CHelpTutorialDlg::Lessons() const {
    return TutorialCategories()[static_cast<std::size_t>(category_)].pages.front().entries;
}

// Looks up in two steps: lesson_ is a row of the category's list, and the entry there is an index
// into HelpLessons(). With entries {5, 6, 9}, row 2 gives lesson 9. Needs a valid category and
// lesson_ of at least 0.
const HelpLesson& CHelpTutorialDlg::Lesson() const {
    return HelpLessons()[static_cast<std::size_t>(Lessons()[static_cast<std::size_t>(lesson_)])];
}

void CHelpTutorialDlg::ShowView() {
    BeginView();
    if (!IsCategory(category_)) {
        ShowPageText(PageText(), kNoHelpText);
        EnableButtons(false, false, false);
        SetCounter(0, 1);
        const std::span<const HelpTopic> categories = TutorialCategories();
        for (int k = 0; k < kTutorialCategoryCount; ++k) {
            ShowListName(k, categories[static_cast<std::size_t>(k)].titleId, Look::kPlain);
        }
        ShowListButtons(kTutorialCategoryCount);
    } else {
        const std::span<const std::int16_t> lessons = Lessons();
        if (lesson_ < 0) {
            ShowPageText(PageText(), kNoHelpText);
            EnableButtons(true, false, false);
            SetCounter(0, 1);
        } else {
            const std::span<const std::int32_t> pages = Lesson().pageTexts;
            const int count = static_cast<int>(pages.size());
            ShowPageText(PageText(), pages[static_cast<std::size_t>(page_)]);
            // With three pages, page 0 enables only next, page 1 both and page 2 only previous.
            EnableButtons(true, page_ > 0, page_ + 1 < count);
            SetCounter(page_, count);
        }
        const int count = static_cast<int>(lessons.size());
        for (int k = 0; k < count; ++k) {
            const HelpLesson& lesson =
                HelpLessons()[static_cast<std::size_t>(lessons[static_cast<std::size_t>(k)])];
            // While lesson_ is -1 it equals no row, so no name is marked as chosen.
            ShowListName(k, lesson.titleId, k == lesson_ ? Look::kChosen : Look::kPlain);
        }
        ShowListButtons(count);
    }
    EndView();
}

// Goes straight to the categories, even from a lesson's page. page_ may keep its old value: it is
// read only with a lesson chosen, and OnSelect resets it then.
void CHelpTutorialDlg::OnBack() {
    category_ = -1;
    lesson_ = -1;
    ShowView();
}

void CHelpTutorialDlg::OnPrevPage() {
    if (IsCategory(category_) && lesson_ >= 0 && page_ > 0) {
        --page_;
    }
    ShowView();
}

void CHelpTutorialDlg::OnNextPage() {
    // The order of the tests matters: Lesson() may be called only once the category and the lesson
    // are known to be valid.
    if (IsCategory(category_) && lesson_ >= 0 &&
        page_ + 1 < static_cast<int>(Lesson().pageTexts.size())) {
        ++page_;
    }
    ShowView();
}

// The same row means a category or a lesson, depending on the list now shown. A row past the end
// of that list changes nothing, and choosing the current lesson again returns to its first page.
void CHelpTutorialDlg::OnSelect(int index) {
    if (!IsCategory(category_)) {
        if (index < kTutorialCategoryCount) {
            category_ = index;
            lesson_ = -1;
        }
    } else if (index < static_cast<int>(Lessons().size())) {
        lesson_ = index;
        page_ = 0;
    }
    ShowView();
}
