/*
 * Maps numeric ids for sound effects, background music and movies to relative file paths. Each
 * kind has a fixed table in which the id is simply the position, and the three public functions
 * pass their table to one shared lookup that checks the range. An id outside the table gives a
 * null pointer, so callers must test the answer before using it as a string. The returned texts
 * are literals that last for the whole program and must not be freed.
 */
#include "game/world/files/media_names.h"

#include <iterator>

namespace {

// The id is the position, not the number in the name: id 0 is SE_G999, id 1 is SE_G000, and id 5
// is SE_G005 only because SE_G004 is absent. The table has 165 entries, ids 0 to 164. Inserting or
// removing a row shifts every later id, so new names belong at the end.
constexpr const char* kEffectNames[] = {
    "SE\\SE_G999.WAV",  "SE\\SE_G000.WAV",  "SE\\SE_G001.WAV",  "SE\\SE_G002.WAV",
    "SE\\SE_G003.WAV",  "SE\\SE_G005.WAV",  "SE\\SE_G006.WAV",  "SE\\SE_G007.WAV",
    "SE\\SE_G008.WAV",  "SE\\SE_G009.WAV",  "SE\\SE_G010.WAV",  "SE\\SE_G011.WAV",
    "SE\\SE_G012.WAV",  "SE\\SE_C000.WAV",  "SE\\SE_C001.WAV",  "SE\\SE_C002.WAV",
    "SE\\SE_C003.WAV",  "SE\\SE_C004.WAV",  "SE\\SE_C006.WAV",  "SE\\SE_C007.WAV",
    "SE\\SE_C008.WAV",  "SE\\se_m000.WAV",  "SE\\se_m001.WAV",  "SE\\se_m002.WAV",
    "SE\\se_m003.WAV",  "SE\\se_m004.WAV",  "SE\\se_m005.WAV",  "SE\\se_m006.WAV",
    "SE\\se_m007.WAV",  "SE\\se_m008.WAV",  "SE\\se_v000.WAV",  "SE\\se_v000a.WAV",
    "SE\\se_v000b.WAV", "SE\\se_v001.WAV",  "SE\\se_v001a.WAV", "SE\\se_v001b.WAV",
    "SE\\se_v002.WAV",  "SE\\se_v002a.WAV", "SE\\se_v002b.WAV", "SE\\se_v003.WAV",
    "SE\\se_v003a.WAV", "SE\\se_v003b.WAV", "SE\\se_v004.WAV",  "SE\\se_v004a.WAV",
    "SE\\se_v004b.WAV", "SE\\se_v005.WAV",  "SE\\se_v005a.WAV", "SE\\se_v005b.WAV",
    "SE\\se_v006.WAV",  "SE\\se_v007.WAV",  "SE\\se_v008.WAV",  "SE\\se_v009.WAV",
    "SE\\se_v010.WAV",  "SE\\se_v011.WAV",  "SE\\se_v012.WAV",  "SE\\se_v013.WAV",
    "SE\\se_a000.WAV",  "SE\\se_a001.WAV",  "SE\\se_a002.WAV",  "SE\\se_a003.WAV",
    "SE\\se_a004.WAV",  "SE\\se_a005.WAV",  "SE\\se_a006.WAV",  "SE\\se_a007.WAV",
    "SE\\se_a008.WAV",  "SE\\se_a009.WAV",  "SE\\se_a010.WAV",  "SE\\se_a011.WAV",
    "SE\\se_a012.WAV",  "SE\\se_a013.WAV",  "SE\\se_a014.WAV",  "SE\\se_a015.WAV",
    "SE\\se_a017.WAV",  "SE\\se_a018.WAV",  "SE\\se_a019.WAV",  "SE\\se_a020.WAV",
    "SE\\se_a025.WAV",  "SE\\se_a026.WAV",  "SE\\se_a028.WAV",  "SE\\se_a029.WAV",
    "SE\\se_a030.WAV",  "SE\\se_a032.WAV",  "SE\\se_a033.WAV",  "SE\\se_a034.WAV",
    "SE\\se_a035.WAV",  "SE\\se_d000.WAV",  "SE\\se_d000a.WAV", "SE\\se_d000b.WAV",
    "SE\\se_d001.WAV",  "SE\\se_d002.WAV",  "SE\\se_d003.WAV",  "SE\\se_d004.WAV",
    "SE\\se_d005.WAV",  "SE\\se_d007.WAV",  "SE\\se_d008.WAV",  "SE\\se_d009.WAV",
    "SE\\se_d010.WAV",  "SE\\se_e000.WAV",  "SE\\se_e001.WAV",  "SE\\se_e002.WAV",
    "SE\\se_e003.WAV",  "SE\\se_e004.WAV",  "SE\\se_e005.WAV",  "SE\\se_e006.WAV",
    "SE\\se_e007.WAV",  "SE\\se_e008.WAV",  "SE\\se_e009.WAV",  "SE\\se_e010.WAV",
    "SE\\se_e011.WAV",  "SE\\se_e013.WAV",  "SE\\se_e014.WAV",  "SE\\se_e015.WAV",
    "SE\\se_e016.WAV",  "SE\\se_f000.WAV",  "SE\\se_f001.WAV",  "SE\\se_f002.WAV",
    "SE\\se_f003.WAV",  "SE\\se_f004.WAV",  "SE\\se_f005.WAV",  "SE\\se_f006.WAV",
    "SE\\se_f007.WAV",  "SE\\se_h000.WAV",  "SE\\se_h001.WAV",  "SE\\se_h002.WAV",
    "SE\\se_h003.WAV",  "SE\\se_h004.WAV",  "SE\\se_h005.WAV",  "SE\\se_h006.WAV",
    "SE\\se_h007.WAV",  "SE\\se_h008.WAV",  "SE\\se_h009.WAV",  "SE\\se_h012.WAV",
    "SE\\se_h013.WAV",  "SE\\se_h014.WAV",  "SE\\se_h015.WAV",  "SE\\se_h022.WAV",
    "SE\\se_h023.WAV",  "SE\\se_h024.WAV",  "SE\\se_h025.WAV",  "SE\\se_h026.WAV",
    "SE\\se_h027.WAV",  "SE\\se_h028.WAV",  "SE\\se_h029.WAV",  "SE\\se_i000.WAV",
    "SE\\se_i001.WAV",  "SE\\se_i002.WAV",  "SE\\se_i003.WAV",  "SE\\se_i004.WAV",
    "SE\\se_i005.WAV",  "SE\\se_i006.WAV",  "SE\\se_i007.WAV",  "SE\\se_i008.WAV",
    "SE\\se_i009.WAV",  "SE\\se_i010.WAV",  "SE\\se_i011.WAV",  "SE\\se_i012.WAV",
    "SE\\se_i013.WAV",  "SE\\se_s000.WAV",  "SE\\se_s001.WAV",  "SE\\se_b000.WAV",
    "SE\\se_b001.WAV",  "SE\\se_b002.WAV",  "SE\\se_b003.WAV",  "SE\\se_b004.WAV",
    "SE\\se_b006.WAV",
};

// Ids 0 to 25 give BGM_01 to BGM_26, so the number in the name is one more than the id. BGM_00
// breaks the pattern and stands last, at id 26.
constexpr const char* kBgmNames[] = {
    "BGM\\BGM_01.WMA", "BGM\\BGM_02.WMA", "BGM\\BGM_03.WMA", "BGM\\BGM_04.WMA", "BGM\\BGM_05.WMA",
    "BGM\\BGM_06.WMA", "BGM\\BGM_07.WMA", "BGM\\BGM_08.WMA", "BGM\\BGM_09.WMA", "BGM\\BGM_10.WMA",
    "BGM\\BGM_11.WMA", "BGM\\BGM_12.WMA", "BGM\\BGM_13.WMA", "BGM\\BGM_14.WMA", "BGM\\BGM_15.WMA",
    "BGM\\BGM_16.WMA", "BGM\\BGM_17.WMA", "BGM\\BGM_18.WMA", "BGM\\BGM_19.WMA", "BGM\\BGM_20.WMA",
    "BGM\\BGM_21.WMA", "BGM\\BGM_22.WMA", "BGM\\BGM_23.WMA", "BGM\\BGM_24.WMA", "BGM\\BGM_25.WMA",
    "BGM\\BGM_26.WMA", "BGM\\BGM_00.WMA",
};

// Ids 0 to 3 are the four single movies. After them the groups run without gaps: EVENT00 to
// EVENT13 at ids 4 to 17, SOP_H00 to SOP_H09 at 18 to 27 and SOP_V00 to SOP_V09 at 28 to 37.
// SOP_V03 is thus 28 + 3, id 31.
constexpr const char* kMovieNames[] = {
    "MOVIE\\VESKLOGO.MPG", "MOVIE\\THEME.MPG",   "MOVIE\\OPENING.MPG", "MOVIE\\ENDING.MPG",
    "MOVIE\\EVENT00.MPG",  "MOVIE\\EVENT01.MPG", "MOVIE\\EVENT02.MPG", "MOVIE\\EVENT03.MPG",
    "MOVIE\\EVENT04.MPG",  "MOVIE\\EVENT05.MPG", "MOVIE\\EVENT06.MPG", "MOVIE\\EVENT07.MPG",
    "MOVIE\\EVENT08.MPG",  "MOVIE\\EVENT09.MPG", "MOVIE\\EVENT10.MPG", "MOVIE\\EVENT11.MPG",
    "MOVIE\\EVENT12.MPG",  "MOVIE\\EVENT13.MPG", "MOVIE\\SOP_H00.MPG", "MOVIE\\SOP_H01.MPG",
    "MOVIE\\SOP_H02.MPG",  "MOVIE\\SOP_H03.MPG", "MOVIE\\SOP_H04.MPG", "MOVIE\\SOP_H05.MPG",
    "MOVIE\\SOP_H06.MPG",  "MOVIE\\SOP_H07.MPG", "MOVIE\\SOP_H08.MPG", "MOVIE\\SOP_H09.MPG",
    "MOVIE\\SOP_V00.MPG",  "MOVIE\\SOP_V01.MPG", "MOVIE\\SOP_V02.MPG", "MOVIE\\SOP_V03.MPG",
    "MOVIE\\SOP_V04.MPG",  "MOVIE\\SOP_V05.MPG", "MOVIE\\SOP_V06.MPG", "MOVIE\\SOP_V07.MPG",
    "MOVIE\\SOP_V08.MPG",  "MOVIE\\SOP_V09.MPG",
};

// Taking the table by reference to its own array type lets std::size see the real length, so the
// bound follows the table when rows are added; a plain pointer would lose it. The lower bound is
// tested first, and the cast keeps the upper comparison between signed values. In the music table
// id 26 gives a name, while 27 and -1 give null.
template <typename Table>
const char* NameAt(const Table& table, int id) {
    return id >= 0 && id < static_cast<int>(std::size(table)) ? table[id] : nullptr;
}

}  // namespace

const char* EffectFileName(int id) {
    return NameAt(kEffectNames, id);
}

const char* BgmFileName(int id) {
    return NameAt(kBgmNames, id);
}

// Null for ids below 0 or above 37.
const char* MovieFileName(int id) {
    return NameAt(kMovieNames, id);
}
