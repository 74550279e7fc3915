#pragma once
// The places of the player's search events: which regional buildings (by
// number, 0..49 cities, 50..249 other buildings) offer which site, training,
// goods, band, beast or visitor, and what each teaches. Constant data; each
// lookup answers its "none" index for a place outside its table.

#include <array>

#include "game/events/search_event.h"
#include "game/world/records/fixed_texts.h"

// --- Study journeys: twelve sites, four groups of three -----------------------
inline constexpr int kNoStudySite = 12;
int StudySiteAt(int place);
// The name of the ancient figure, place or battle the site recalls.
const char* StudySiteName(int site);
// The group of a site is site / 3; each teaches a lesson and raises an ability.
struct StudyGroup {
    TacticLesson lesson;
    int ability;
};
const StudyGroup& StudyGroupOf(int site);

// --- Relic sites: sixteen, each asking for an item, in four groups ------------
inline constexpr int kNoRelicSite = 16;
struct RelicSite {
    int place;
    int item;
    int group;
};
int RelicSiteAt(int place);
const RelicSite& RelicSiteOf(int site);
// The name of the ancient figure whom the site recalls.
const char* RelicSiteName(int site);
const StudyGroup& RelicGroupOf(int site);

// --- Training grounds: the nine experience categories --------------------------
inline constexpr int kNoTraining = 9;
int TrainingCategoryAt(int place);

// --- Goods the merchant invests in -------------------------------------------
inline constexpr int kNoGoods = 8;
int GoodsAt(int place);
const char* GoodsName(int goods);
// Goods 6 and 7 (farmland, orchards) pay their return in food.
bool GoodsPayInFood(int goods);

// --- Bandit bands at feud ------------------------------------------------------
struct BanditFeud {
    int place;
    const char* band;
    int still;
    // The ruler (person key) the band owes a favour.
    int rulerKey;
};
// The feud at the place, null at any other place.
const BanditFeud* BanditFeudAt(int place);

// --- Beasts --------------------------------------------------------------------
// Tigers roam areas whose entry is nonzero; a place without an area (-1) or
// outside the table has none.
int TigerEntryOfArea(int area);
inline constexpr int kNoBeast = 3;
struct Beast {
    int place;
    FixedTextId name;
    int gameFlag;
    TacticLesson lesson;
};
// The beast of the place whatever its flag, kNoBeast at any other place.
int BeastAt(int place);
const Beast& BeastOf(int beast);

// --- Named persons -------------------------------------------------------------
// The relic handed over at places 124 and 125: its holder (person key) and
// item; null elsewhere.
struct RelicHolder {
    int place;
    int holderKey;
    int item;
};
const RelicHolder* RelicHolderAt(int place);

// The four sages and the four wandering visitors: their sites, persons and
// lessons.
inline constexpr int kNoSage = 4;
inline constexpr int kNoVisitor = 4;
struct PersonSite {
    int place;
    int personKey;
    TacticLesson lesson;
};
int SageSiteAt(int place);
const PersonSite& SageOf(int site);
int VisitorSiteAt(int place);
const PersonSite& VisitorOf(int site);
