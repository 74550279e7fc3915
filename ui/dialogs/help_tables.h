#pragma once
// The help's tables: the topics of the context help with their pages and the
// glossary terms each page links to, the glossary's terms and categories,
// the tutorial's categories and lessons, and the map from a dialog's layout
// id to its topic. Every text is a numbered message of the archive; the
// tables hold only message ids and indices.

#include <cstdint>
#include <span>

// A message id that names no text.
constexpr std::int32_t kNoHelpText = -1;

// A page: its text and the indices of its entries (linked terms, a glossary
// page's terms or a tutorial group's lessons), at most twelve.
struct HelpPage {
    std::int32_t textId;
    std::span<const std::int16_t> entries;
};

// A topic, a glossary category or a tutorial category: a title and pages.
struct HelpTopic {
    std::int32_t titleId;
    std::span<const HelpPage> pages;
};

struct HelpLesson {
    std::int32_t titleId;
    std::span<const std::int32_t> pageTexts;
};

constexpr int kHelpTopicCount = 74;
constexpr int kHelpTermCount = 206;
constexpr int kGlossaryCategoryCount = 10;
constexpr int kTutorialCategoryCount = 8;
constexpr int kHelpLessonCount = 37;
constexpr int kHelpListSize = 12;

std::span<const HelpTopic> HelpTopics();
// Term k's title; its text is the message after it.
std::span<const std::int32_t> HelpTermTitles();
std::span<const HelpTopic> GlossaryCategories();
// Each category has one page: its group of lessons.
std::span<const HelpTopic> TutorialCategories();
std::span<const HelpLesson> HelpLessons();

// The help topic of a dialog's layout id, -1 for a dialog without one.
int HelpTopicOfDialog(std::uint32_t dialogId);
