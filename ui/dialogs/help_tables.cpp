/*
 * Holds the help as constant tables of text numbers and hands them out as read-only spans.
 * HelpTopicOfDialog turns a dialog's id into a position in HelpTopics(); the topic there gives a
 * title and a run of pages, and each page a text and a run of links. The glossary and the tutorial
 * use the same topic and page types, but their pages carry only a list. The tables refer to one
 * another by position, so adding or removing an entry in one can mean new numbers in others.
 */
#include "ui/dialogs/help_tables.h"

namespace {

constexpr std::int32_t kNoText = kNoHelpText;

// A row of kDialogHelpMap. The rows use topics 0 to 73, which fit the signed 8 bits, and none is
// negative, so -1 stays free to mean no topic.
struct DialogTopic {
    std::uint16_t dialogId;
    std::int8_t topic;
};

// The links of the topic pages, laid end to end; kTopicPages cuts them into runs. The values lie
// between 0 and 199, inside the 206 positions of kTermTitles. A link put in or taken out shifts
// the start of all later runs: one more for the first page makes its count 13, and the second page
// then starts at 13 instead of 12.
constexpr std::int16_t kTopicLinks[] = {
    30,  65,  115, 84,  41,  26,  56,  117, 113, 116, 74,  19,  164, 107, 92,  84,  26,  171, 16,
    162, 105, 121, 45,  172, 26,  61,  171, 31,  61,  139, 144, 5,   31,  26,  156, 31,  139, 144,
    5,   148, 102, 62,  29,  125, 119, 1,   119, 151, 1,   119, 65,  57,  133, 119, 57,  178, 1,
    32,  178, 82,  139, 171, 79,  42,  50,  133, 170, 26,  171, 170, 26,  61,  79,  42,  50,  181,
    1,   6,   61,  127, 96,  26,  101, 178, 51,  90,  61,  42,  50,  163, 61,  42,  50,  125, 191,
    61,  79,  42,  50,  125, 191, 191, 61,  79,  42,  50,  59,  61,  26,  178, 191, 61,  79,  42,
    50,  151, 59,  59,  96,  101, 191, 178, 26,  1,   30,  30,  32,  51,  55,  61,  75,  171, 40,
    104, 26,  56,  106, 118, 72,  26,  139, 183, 61,  79,  42,  50,  125, 26,  139, 68,  61,  79,
    42,  50,  96,  26,  139, 69,  61,  79,  42,  50,  96,  26,  61,  56,  79,  42,  50,  165, 61,
    112, 79,  42,  50,  133, 26,  139, 134, 163, 184, 79,  61,  42,  50,  125, 172, 22,  163, 184,
    79,  191, 163, 56,  79,  61,  42,  50,  125, 172, 49,  56,  163, 171, 61,  79,  42,  50,  133,
    56,  171, 119, 61,  79,  42,  50,  199, 101, 125, 119, 101, 191, 61,  112, 156, 79,  42,  50,
    199, 165, 61,  112, 156, 101, 191, 35,  61,  26,  178, 1,   79,  42,  50,  199, 165, 26,  1,
    178, 101, 191, 35,  101, 61,  79,  42,  50,  59,  96,  101, 191, 26,  156, 101, 90,  61,  79,
    42,  50,  59,  96,  101, 191, 26,  119, 26,  156, 1,   101, 191, 178, 26,  1,   191, 178, 26,
    1,   191, 178, 191, 101, 191, 163, 128, 60,  163, 115, 126, 58,  73,  163, 60,  115, 156, 139,
    80,  79,  42,  50,  96,  26,  156, 139, 80,  79,  42,  50,  96,  26,  61,  171, 79,  42,  50,
    163, 128, 60,  163, 115, 126, 58,  86,  101, 31,  139, 82,  163, 31,  139, 82,  163, 139, 82,
    163, 61,  82,  163, 149, 1,   82,  79,  198, 172, 72,  1,   151, 63,  30,  88,  136, 139, 152,
    131, 30,  88,  136, 139, 152, 13,  149, 95,  0,   101, 185, 154, 38,  160, 136, 94,  11,  99,
    9,   136, 0,   98,  25,  95,  151, 172, 198, 6,   154, 63,  136, 154, 63,  101, 13,  11,
};

// A page's text and its run in kTopicLinks, as start and count. The runs follow without gaps: 0 +
// 12 = 12, 12 + 7 = 19, and so on to 397 + 1 = 398, the end of the links. A page without links has
// count 0 and the same start as the next page, as 8406 and 8408 do at 94. Texts 8839 to 8841 occur
// twice with separate runs of equal links, so a change to one run does not reach the other.
constexpr HelpPage kTopicPages[] = {
    {8369, {kTopicLinks + 0, 12}},  {8370, {kTopicLinks + 12, 7}},  {8371, {kTopicLinks + 19, 8}},
    {8373, {kTopicLinks + 27, 5}},  {8374, {kTopicLinks + 32, 3}},  {8376, {kTopicLinks + 35, 4}},
    {8378, {kTopicLinks + 39, 3}},  {8380, {kTopicLinks + 42, 3}},  {8382, {kTopicLinks + 45, 3}},
    {8384, {kTopicLinks + 48, 2}},  {8386, {kTopicLinks + 50, 3}},  {8387, {kTopicLinks + 53, 2}},
    {8389, {kTopicLinks + 55, 3}},  {8391, {kTopicLinks + 58, 2}},  {8393, {kTopicLinks + 60, 8}},
    {8394, {kTopicLinks + 68, 3}},  {8399, {kTopicLinks + 71, 4}},  {8401, {kTopicLinks + 75, 7}},
    {8403, {kTopicLinks + 82, 7}},  {8405, {kTopicLinks + 89, 5}},  {8406, {kTopicLinks + 94, 0}},
    {8408, {kTopicLinks + 94, 6}},  {8409, {kTopicLinks + 100, 1}}, {8411, {kTopicLinks + 101, 6}},
    {8412, {kTopicLinks + 107, 2}}, {8414, {kTopicLinks + 109, 8}}, {8415, {kTopicLinks + 117, 7}},
    {8417, {kTopicLinks + 124, 0}}, {8419, {kTopicLinks + 124, 1}}, {8420, {kTopicLinks + 125, 2}},
    {8422, {kTopicLinks + 127, 2}}, {8784, {kTopicLinks + 129, 7}}, {8785, {kTopicLinks + 136, 4}},
    {8787, {kTopicLinks + 140, 8}}, {8789, {kTopicLinks + 148, 8}}, {8791, {kTopicLinks + 156, 8}},
    {8793, {kTopicLinks + 164, 6}}, {8955, {kTopicLinks + 170, 7}}, {8797, {kTopicLinks + 177, 2}},
    {8799, {kTopicLinks + 179, 9}}, {8800, {kTopicLinks + 188, 4}}, {8802, {kTopicLinks + 192, 9}},
    {8803, {kTopicLinks + 201, 1}}, {8805, {kTopicLinks + 202, 7}}, {8806, {kTopicLinks + 209, 2}},
    {8808, {kTopicLinks + 211, 8}}, {8809, {kTopicLinks + 219, 3}}, {8811, {kTopicLinks + 222, 8}},
    {8812, {kTopicLinks + 230, 6}}, {8814, {kTopicLinks + 236, 9}}, {8815, {kTopicLinks + 245, 6}},
    {8817, {kTopicLinks + 251, 7}}, {8818, {kTopicLinks + 258, 4}}, {8820, {kTopicLinks + 262, 8}},
    {8821, {kTopicLinks + 270, 2}}, {8823, {kTopicLinks + 272, 2}}, {8825, {kTopicLinks + 274, 5}},
    {8827, {kTopicLinks + 279, 3}}, {8828, {kTopicLinks + 282, 0}}, {8830, {kTopicLinks + 282, 1}},
    {8832, {kTopicLinks + 283, 3}}, {8833, {kTopicLinks + 286, 1}}, {8835, {kTopicLinks + 287, 2}},
    {8837, {kTopicLinks + 289, 2}}, {8839, {kTopicLinks + 291, 2}}, {8840, {kTopicLinks + 293, 4}},
    {8841, {kTopicLinks + 297, 1}}, {8842, {kTopicLinks + 298, 1}}, {8844, {kTopicLinks + 299, 3}},
    {8947, {kTopicLinks + 302, 0}}, {8961, {kTopicLinks + 302, 8}}, {8963, {kTopicLinks + 310, 8}},
    {8965, {kTopicLinks + 318, 5}}, {8839, {kTopicLinks + 323, 2}}, {8840, {kTopicLinks + 325, 4}},
    {8841, {kTopicLinks + 329, 1}}, {8965, {kTopicLinks + 330, 0}}, {9028, {kTopicLinks + 330, 0}},
    {9030, {kTopicLinks + 330, 1}}, {9052, {kTopicLinks + 331, 0}}, {9032, {kTopicLinks + 331, 5}},
    {9034, {kTopicLinks + 336, 4}}, {9036, {kTopicLinks + 340, 3}}, {9038, {kTopicLinks + 343, 3}},
    {9040, {kTopicLinks + 346, 1}}, {9042, {kTopicLinks + 347, 6}}, {9044, {kTopicLinks + 353, 2}},
    {8424, {kTopicLinks + 355, 1}}, {8426, {kTopicLinks + 356, 6}}, {8428, {kTopicLinks + 362, 5}},
    {8430, {kTopicLinks + 367, 7}}, {8431, {kTopicLinks + 374, 1}}, {8433, {kTopicLinks + 375, 0}},
    {8435, {kTopicLinks + 375, 0}}, {8436, {kTopicLinks + 375, 1}}, {8438, {kTopicLinks + 376, 5}},
    {8439, {kTopicLinks + 381, 5}}, {8440, {kTopicLinks + 386, 3}}, {8442, {kTopicLinks + 389, 1}},
    {8444, {kTopicLinks + 390, 1}}, {8846, {kTopicLinks + 391, 1}}, {8847, {kTopicLinks + 392, 1}},
    {8848, {kTopicLinks + 393, 1}}, {8850, {kTopicLinks + 394, 3}}, {8949, {kTopicLinks + 397, 0}},
    {8951, {kTopicLinks + 397, 1}},
};

// The position here is the topic number that kDialogHelpMap stores, so a topic inserted before the
// end renumbers those after it. Topic 0 has title 8368 and pages 0 to 2, and topic 1 starts at
// page 3. Topics 43 and 49 share title 8838 and their first three texts, but 43 has a fourth page,
// 8842.
constexpr HelpTopic kTopics[] = {
    {8368, {kTopicPages + 0, 3}},   {8372, {kTopicPages + 3, 2}},   {8375, {kTopicPages + 5, 1}},
    {8377, {kTopicPages + 6, 1}},   {8379, {kTopicPages + 7, 1}},   {8381, {kTopicPages + 8, 1}},
    {8383, {kTopicPages + 9, 1}},   {8385, {kTopicPages + 10, 2}},  {8388, {kTopicPages + 12, 1}},
    {8390, {kTopicPages + 13, 1}},  {8392, {kTopicPages + 14, 2}},  {8398, {kTopicPages + 16, 1}},
    {8400, {kTopicPages + 17, 1}},  {8402, {kTopicPages + 18, 1}},  {8404, {kTopicPages + 19, 2}},
    {8407, {kTopicPages + 21, 2}},  {8410, {kTopicPages + 23, 2}},  {8413, {kTopicPages + 25, 2}},
    {8416, {kTopicPages + 27, 1}},  {8418, {kTopicPages + 28, 2}},  {8421, {kTopicPages + 30, 1}},
    {8783, {kTopicPages + 31, 2}},  {8786, {kTopicPages + 33, 1}},  {8788, {kTopicPages + 34, 1}},
    {8790, {kTopicPages + 35, 1}},  {8792, {kTopicPages + 36, 1}},  {8954, {kTopicPages + 37, 1}},
    {8796, {kTopicPages + 38, 1}},  {8798, {kTopicPages + 39, 2}},  {8801, {kTopicPages + 41, 2}},
    {8804, {kTopicPages + 43, 2}},  {8807, {kTopicPages + 45, 2}},  {8810, {kTopicPages + 47, 2}},
    {8813, {kTopicPages + 49, 2}},  {8816, {kTopicPages + 51, 2}},  {8819, {kTopicPages + 53, 2}},
    {8822, {kTopicPages + 55, 1}},  {8824, {kTopicPages + 56, 1}},  {8826, {kTopicPages + 57, 2}},
    {8829, {kTopicPages + 59, 1}},  {8831, {kTopicPages + 60, 2}},  {8834, {kTopicPages + 62, 1}},
    {8836, {kTopicPages + 63, 1}},  {8838, {kTopicPages + 64, 4}},  {8843, {kTopicPages + 68, 1}},
    {8946, {kTopicPages + 69, 1}},  {8960, {kTopicPages + 70, 1}},  {8962, {kTopicPages + 71, 1}},
    {8964, {kTopicPages + 72, 1}},  {8838, {kTopicPages + 73, 3}},  {9025, {kTopicPages + 76, 1}},
    {9027, {kTopicPages + 77, 1}},  {9029, {kTopicPages + 78, 1}},  {9051, {kTopicPages + 79, 1}},
    {9031, {kTopicPages + 80, 1}},  {9033, {kTopicPages + 81, 1}},  {9035, {kTopicPages + 82, 1}},
    {9037, {kTopicPages + 83, 1}},  {9039, {kTopicPages + 84, 1}},  {9041, {kTopicPages + 85, 1}},
    {9043, {kTopicPages + 86, 1}},  {8423, {kTopicPages + 87, 1}},  {8425, {kTopicPages + 88, 1}},
    {8427, {kTopicPages + 89, 1}},  {8429, {kTopicPages + 90, 2}},  {8432, {kTopicPages + 92, 1}},
    {8434, {kTopicPages + 93, 2}},  {8437, {kTopicPages + 95, 3}},  {8441, {kTopicPages + 98, 1}},
    {8443, {kTopicPages + 99, 1}},  {8845, {kTopicPages + 100, 3}}, {8849, {kTopicPages + 103, 1}},
    {8948, {kTopicPages + 104, 1}}, {8950, {kTopicPages + 105, 1}},
};

// The title of each term by its number, 0 to 205: term 0 is 8446 and term 30 is 8497. The table is
// not sorted by text number, and sorting it would give the terms wrong titles; a new term can only
// go at the end without renumbering others.
constexpr std::int32_t kTermTitles[] = {
    8446, 8448, 8450, 8452, 8454, 8456, 8930, 8968, 8458, 8462, 8465, 8467, 8884, 8469, 8471, 8886,
    8473, 8888, 8475, 8970, 8481, 8483, 8485, 8487, 8882, 8489, 8491, 8493, 8998, 8495, 8497, 8499,
    8501, 8503, 9002, 8505, 8509, 8511, 8513, 8906, 8515, 8928, 8517, 8519, 8902, 8898, 8986, 8521,
    8523, 8525, 8527, 8532, 8534, 8922, 8934, 8536, 8538, 9010, 8540, 8542, 8914, 8544, 8546, 8548,
    8550, 8552, 8554, 8556, 8558, 8560, 9014, 9045, 8562, 8966, 8936, 8938, 8904, 8566, 8568, 8570,
    8572, 8574, 8576, 8578, 8940, 8580, 9006, 8582, 8584, 8586, 8588, 8592, 8924, 8878, 8606, 8596,
    8598, 8600, 8602, 8604, 8608, 8610, 8612, 8614, 8616, 8894, 8618, 8620, 8984, 8622, 8624, 8626,
    8629, 8974, 8631, 8633, 8976, 8972, 8926, 8637, 8639, 8896, 8876, 8641, 8643, 8645, 8916, 8647,
    8912, 9018, 8653, 8661, 8663, 8665, 8908, 9023, 8669, 9004, 8942, 8671, 8673, 8675, 8677, 8990,
    8679, 8683, 8685, 8687, 8918, 8690, 8694, 8696, 8699, 8900, 8703, 8992, 8705, 8707, 9000, 8709,
    8711, 8713, 9012, 8715, 8980, 8717, 8719, 8988, 8721, 8723, 8725, 8727, 8729, 8996, 8880, 8978,
    8731, 8735, 8737, 8740, 8742, 8744, 8746, 8910, 8892, 8748, 8750, 8753, 8755, 8757, 8759, 8761,
    9008, 8765, 9047, 9049, 8768, 8770, 8772, 8774, 8982, 8776, 8994, 8778, 9016, 8781,
};

// The glossary's pages of terms; the last runs give the items', the titles'
// and the events' categories terms that other categories list as well.
constexpr std::int16_t kGlossaryTerms[] = {
    1,   109, 154, 172, 156, 157, 158, 170, 177, 163, 166, 162, 152, 205, 175, 123, 186, 183, 132,
    155, 169, 167, 168, 173, 176, 174, 9,   178, 102, 115, 134, 130, 3,   136, 131, 129, 128, 144,
    139, 117, 116, 113, 135, 137, 147, 141, 143, 142, 140, 133, 112, 32,  149, 151, 150, 145, 203,
    197, 198, 199, 202, 201, 200, 196, 44,  180, 43,  49,  47,  103, 16,  62,  192, 85,  41,  40,
    10,  12,  37,  45,  46,  159, 13,  36,  50,  20,  19,  17,  42,  22,  188, 187, 35,  189, 86,
    48,  100, 63,  111, 65,  31,  30,  29,  18,  97,  105, 21,  23,  25,  71,  32,  204, 33,  91,
    88,  90,  110, 0,   99,  94,  95,  70,  2,   185, 125, 124, 118, 57,  52,  146, 67,  83,  84,
    75,  96,  126, 93,  79,  121, 120, 119, 148, 122, 77,  73,  164, 78,  104, 171, 101, 55,  58,
    6,   56,  59,  54,  66,  61,  74,  72,  69,  68,  182, 89,  161, 80,  98,  92,  179, 87,  153,
    11,  26,  27,  28,  60,  34,  51,  107, 108, 39,  53,  64,  82,  81,  127, 4,   7,   190, 193,
    191, 76,  8,   15,  38,  106, 184, 165, 160, 181, 5,   24,  194, 195, 151, 18,  97,  71,  99,
    95,  141, 143, 65,  173, 168, 150, 149, 176,
};

// The pages stand in category order, which is not the order of their runs: pages 18 to 20 take the
// last 14 terms, from 204 on, while pages 21 and 22 take 185 to 203. A term added to page 22
// therefore moves the starts of pages 18 to 20. A term can be in several runs: 151 is at position
// 53, on page 5, and again at 204, on page 18.
constexpr HelpPage kGlossaryPages[] = {
    {kNoText, {kGlossaryTerms + 0, 12}},   {kNoText, {kGlossaryTerms + 12, 12}},
    {kNoText, {kGlossaryTerms + 24, 4}},   {kNoText, {kGlossaryTerms + 28, 12}},
    {kNoText, {kGlossaryTerms + 40, 12}},  {kNoText, {kGlossaryTerms + 52, 12}},
    {kNoText, {kGlossaryTerms + 64, 12}},  {kNoText, {kGlossaryTerms + 76, 9}},
    {kNoText, {kGlossaryTerms + 85, 12}},  {kNoText, {kGlossaryTerms + 97, 12}},
    {kNoText, {kGlossaryTerms + 109, 12}}, {kNoText, {kGlossaryTerms + 121, 3}},
    {kNoText, {kGlossaryTerms + 124, 12}}, {kNoText, {kGlossaryTerms + 136, 12}},
    {kNoText, {kGlossaryTerms + 148, 12}}, {kNoText, {kGlossaryTerms + 160, 12}},
    {kNoText, {kGlossaryTerms + 172, 12}}, {kNoText, {kGlossaryTerms + 184, 1}},
    {kNoText, {kGlossaryTerms + 204, 6}},  {kNoText, {kGlossaryTerms + 210, 3}},
    {kNoText, {kGlossaryTerms + 213, 5}},  {kNoText, {kGlossaryTerms + 185, 12}},
    {kNoText, {kGlossaryTerms + 197, 7}},
};

// A category's title and its pages. The first category has 12 + 12 + 4 = 28 terms on pages 0 to 2,
// the last 12 + 7 = 19 on pages 21 and 22.
constexpr HelpTopic kGlossary[] = {
    {8445, {kGlossaryPages + 0, 3}},  {8464, {kGlossaryPages + 3, 3}},
    {8529, {kGlossaryPages + 6, 2}},  {8628, {kGlossaryPages + 8, 4}},
    {8689, {kGlossaryPages + 12, 4}}, {8698, {kGlossaryPages + 16, 2}},
    {8739, {kGlossaryPages + 18, 1}}, {8752, {kGlossaryPages + 19, 1}},
    {8767, {kGlossaryPages + 20, 1}}, {8780, {kGlossaryPages + 21, 2}},
};

// Positions in kLessons, each equal to its own place here. A page refers to its contents through a
// run of 16-bit numbers, so the lessons need this list to be pointed at.
constexpr std::int16_t kTutorialLessons[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
};

// The counts add up to 37, the number of lessons. A lesson added to a group changes kLessons,
// kTutorialLessons and the starts of the later groups together.
constexpr HelpPage kLessonGroups[] = {
    {kNoText, {kTutorialLessons + 0, 6}},  {kNoText, {kTutorialLessons + 6, 5}},
    {kNoText, {kTutorialLessons + 11, 2}}, {kNoText, {kTutorialLessons + 13, 6}},
    {kNoText, {kTutorialLessons + 19, 3}}, {kNoText, {kTutorialLessons + 22, 5}},
    {kNoText, {kTutorialLessons + 27, 5}}, {kNoText, {kTutorialLessons + 32, 5}},
};

// Each tutorial category has one page, at its own position in kLessonGroups. The third, 9452,
// leads to lessons 11 and 12, titled 9492 and 9493.
constexpr HelpTopic kTutorial[] = {
    {9445, {kLessonGroups + 0, 1}}, {9451, {kLessonGroups + 1, 1}}, {9452, {kLessonGroups + 2, 1}},
    {9476, {kLessonGroups + 3, 1}}, {9455, {kLessonGroups + 4, 1}}, {9459, {kLessonGroups + 5, 1}},
    {9465, {kLessonGroups + 6, 1}}, {9471, {kLessonGroups + 7, 1}},
};

// The texts follow the lessons, not their own numbers: lesson 6 has 9549 and 9554, lesson 7 has
// 9550 and 9555. Sorting them would mix the pages of different lessons.
constexpr std::int32_t kLessonPageTexts[] = {
    9446, 9447, 9448, 9449, 9546, 9450, 9549, 9554, 9550, 9555, 9551, 9556, 9552, 9557,
    9553, 9558, 9559, 9561, 9560, 9562, 9563, 9569, 9564, 9570, 9565, 9571, 9566, 9572,
    9567, 9573, 9568, 9574, 9575, 9578, 9576, 9579, 9577, 9580, 9581, 9586, 9582, 9587,
    9583, 9588, 9584, 9589, 9585, 9590, 9591, 9596, 9592, 9597, 9593, 9598, 9594, 9599,
    9595, 9600, 9602, 9606, 9603, 9607, 9608, 9609, 9604, 9610, 9605, 9611,
};

// A lesson's title and its run of page texts. Lessons 0 to 5 have one page and the rest two, so
// from lesson 6 on the start is 2n - 6: lesson 13 starts at 20. Some titles serve elsewhere too,
// as 8368 does for topic 0, so a change to that text shows in both places.
constexpr HelpLesson kLessons[] = {
    {9486, {kLessonPageTexts + 0, 1}},  {9487, {kLessonPageTexts + 1, 1}},
    {9488, {kLessonPageTexts + 2, 1}},  {9489, {kLessonPageTexts + 3, 1}},
    {9545, {kLessonPageTexts + 4, 1}},  {9490, {kLessonPageTexts + 5, 1}},
    {8786, {kLessonPageTexts + 6, 2}},  {9491, {kLessonPageTexts + 8, 2}},
    {9548, {kLessonPageTexts + 10, 2}}, {8792, {kLessonPageTexts + 12, 2}},
    {8954, {kLessonPageTexts + 14, 2}}, {9492, {kLessonPageTexts + 16, 2}},
    {9493, {kLessonPageTexts + 18, 2}}, {8368, {kLessonPageTexts + 20, 2}},
    {9494, {kLessonPageTexts + 22, 2}}, {8729, {kLessonPageTexts + 24, 2}},
    {8940, {kLessonPageTexts + 26, 2}}, {8794, {kLessonPageTexts + 28, 2}},
    {8890, {kLessonPageTexts + 30, 2}}, {8783, {kLessonPageTexts + 32, 2}},
    {8544, {kLessonPageTexts + 34, 2}}, {8938, {kLessonPageTexts + 36, 2}},
    {9495, {kLessonPageTexts + 38, 2}}, {9496, {kLessonPageTexts + 40, 2}},
    {9497, {kLessonPageTexts + 42, 2}}, {9498, {kLessonPageTexts + 44, 2}},
    {9499, {kLessonPageTexts + 46, 2}}, {9500, {kLessonPageTexts + 48, 2}},
    {8816, {kLessonPageTexts + 50, 2}}, {8410, {kLessonPageTexts + 52, 2}},
    {8413, {kLessonPageTexts + 54, 2}}, {8819, {kLessonPageTexts + 56, 2}},
    {8372, {kLessonPageTexts + 58, 2}}, {8379, {kLessonPageTexts + 60, 2}},
    {9601, {kLessonPageTexts + 62, 2}}, {9501, {kLessonPageTexts + 64, 2}},
    {9502, {kLessonPageTexts + 66, 2}},
};

// Dialog ids with their positions in kTopics. The ids are not sorted and each occurs once, so the
// order of the rows does not matter to the lookup. Dialogs may share a topic: 263 and 264 both
// lead to 44, and the seventeen ids from 400 to 468 to 45. No row leads to topics 49 to 51.
constexpr DialogTopic kDialogHelpMap[] = {
    {210, 0},  {214, 1},  {470, 2},  {475, 3},  {215, 4},  {218, 5},  {219, 6},  {216, 7},
    {220, 8},  {221, 9},  {205, 10}, {223, 11}, {224, 12}, {225, 13}, {226, 14}, {227, 15},
    {235, 16}, {236, 17}, {560, 18}, {252, 19}, {253, 20}, {211, 21}, {201, 22}, {202, 23},
    {203, 24}, {206, 25}, {204, 26}, {222, 27}, {233, 28}, {231, 29}, {232, 30}, {228, 31},
    {230, 32}, {229, 33}, {234, 34}, {239, 35}, {217, 36}, {261, 37}, {257, 38}, {256, 39},
    {259, 40}, {258, 41}, {260, 42}, {262, 43}, {263, 44}, {264, 44}, {570, 52}, {310, 59},
    {311, 54}, {312, 55}, {313, 56}, {314, 57}, {315, 58}, {316, 60}, {400, 45}, {405, 45},
    {410, 45}, {415, 45}, {420, 45}, {425, 45}, {430, 45}, {435, 45}, {440, 45}, {445, 45},
    {450, 45}, {455, 45}, {460, 45}, {465, 45}, {466, 45}, {467, 45}, {468, 45}, {207, 46},
    {208, 47}, {212, 48}, {254, 53}, {712, 61}, {713, 62}, {714, 63}, {715, 64}, {701, 65},
    {717, 67}, {716, 66}, {720, 68}, {719, 69}, {711, 70}, {722, 71}, {721, 72}, {718, 73},
};

}  // namespace

// The table lives as long as the program, so a caller may keep the span.
std::span<const HelpTopic> HelpTopics() {
    return kTopics;
}

// Indexed by term number: term 1, the first on the first glossary page, gives 8448.
std::span<const std::int32_t> HelpTermTitles() {
    return kTermTitles;
}

std::span<const HelpTopic> GlossaryCategories() {
    return kGlossary;
}

// Here the numbers on the pages are positions in HelpLessons(), not term numbers as in the
// glossary; the types do not tell the two apart.
std::span<const HelpTopic> TutorialCategories() {
    return kTutorial;
}

// Unlike a topic, a lesson holds its page texts directly, with no links.
std::span<const HelpLesson> HelpLessons() {
    return kLessons;
}

int HelpTopicOfDialog(std::uint32_t dialogId) {
    // The rows hold 16-bit ids, compared at full width: a wider id has no
    // row, not the row of its low half.
    for (const DialogTopic& row : kDialogHelpMap) {
        // The row's id is widened and dialogId is not cut down, so 65746, which is 65536 + 210,
        // does not match the row of 210.
        if (row.dialogId == dialogId) {
            return row.topic;
        }
    }
    // Callers have to test for this before using the result as an index; 0 would not do, since it
    // is a real topic.
    return -1;
}
