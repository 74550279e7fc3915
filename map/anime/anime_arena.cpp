/*
 * Hands out pieces of one static block by moving an offset forward, and takes them back only all
 * together.
 */
#include "map/anime/anime_arena.h"

#include <string>

#include "platform/diagnostics.h"

namespace {

alignas(kAnimeArenaAlignment) std::byte g_animeArena[kAnimeArenaSize];
// The offset of the first free byte.
std::size_t g_animeFree = 0;
// A refusal was reported since the last reset.
bool g_animeRefusalReported = false;

// Rounds up to the next multiple of the alignment: with an alignment of 16, offset 20 becomes 32
// and 32 stays.
std::size_t AlignedFree() {
    return (g_animeFree + kAnimeArenaAlignment - 1) / kAnimeArenaAlignment * kAnimeArenaAlignment;
}

}  // namespace

void* AnimeAlloc(std::size_t size) {
    const std::size_t start = AlignedFree();
    // start is tested first because the subtraction is unsigned and would wrap to a huge size if
    // start lay past the end.
    if (start > kAnimeArenaSize || size > kAnimeArenaSize - start) {
        if (!g_animeRefusalReported) {
            g_animeRefusalReported = true;
            platform::ReportError("anime", "arena spent: size asked " + std::to_string(size) +
                                               ", bytes left " +
                                               std::to_string(AnimeArenaRemaining()));
        }
        return nullptr;
    }
    g_animeFree = start + size;
    return g_animeArena + start;
}

void AnimeArenaReset() {
    g_animeFree = 0;
    g_animeRefusalReported = false;
}

std::size_t AnimeArenaRemaining() {
    const std::size_t start = AlignedFree();
    return start >= kAnimeArenaSize ? 0 : kAnimeArenaSize - start;
}
