/*
 * Gives animation records their shared base: memory from the anime arena, a default Execute, the
 * lookup of actor and target, and text kept in fixed fields. Records hold map numbers, not
 * pointers, so the display record is looked up when the animation plays. Text stored by
 * CopyAnimeText is read back with AnimeTextOf.
 */
#include "map/anime/anime_data.h"

#include <algorithm>
#include <cstring>

#include "game/world/records/game_data.h"
#include "map/anime/anime_arena.h"
#include "map/objects/map_display_table.h"
#include "platform/codepage950.h"

void* CAnimeArenaObject::operator new(std::size_t size) noexcept {
    return AnimeAlloc(size);
}

int CAnimeData::Execute(MapDisplayTable*, MapVOController*) {
    return kAnimeDone;
}

namespace {

int NumberOf(const CGameData* record) {
    return IsValidData(record) ? record->GetNumber() : kAnimeNoObject;
}

}  // namespace

int CAnimeExecuteData::SetActors(const CGameData* actor, const CGameData* target) {
    actor_ = NumberOf(actor);
    target_ = NumberOf(target);
    return 1;
}

CKeldMapData* CAnimeExecuteData::GetActorMapData(MapDisplayTable* table) const {
    return GetMapDataOf(table, 0);
}

CKeldMapData* CAnimeExecuteData::GetTargetMapData(MapDisplayTable* table) const {
    return GetMapDataOf(table, 1);
}

CKeldMapData* CAnimeExecuteData::GetMapDataOf(MapDisplayTable* table, int which) const {
    if (table == nullptr || (which != 0 && which != 1)) {
        return nullptr;
    }
    const int number = which == 0 ? actor_ : target_;
    if (number < 0 || number >= kAnimeMapNumberCount) {
        return nullptr;
    }
    return table->GetData(number);
}

void CopyAnimeText(std::span<char> field, std::string_view source) {
    if (field.empty()) {
        return;
    }
    // Without a NUL, find answers npos, which the min turns into the whole length.
    const std::size_t end = std::min(source.find('\0'), source.size());
    // One byte is held back for the NUL: a 9-byte field keeps at most 8 bytes, or 7 when the
    // eighth would split a two-byte character.
    const std::string_view kept = platform::CutAtByteLimit(source.substr(0, end), field.size() - 1);
    std::fill(field.begin(), field.end(), '\0');
    if (!kept.empty()) {
        std::memcpy(field.data(), kept.data(), kept.size());
    }
}

std::string_view AnimeTextOf(std::span<const char> field) {
    const auto nul = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<std::size_t>(nul - field.begin())};
}
