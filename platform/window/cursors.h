#pragma once
// The program's own mouse cursors: the map's edge-scroll arrows, resource
// ids 12000-12015. Two sets of eight directions (0 up, 1 right, 2 down,
// 3 left, 4 up-right, 5 down-right, 6 down-left, 7 up-left): the waiting set
// 12000-12007, drawn hollow, and the scrolling set 12008-12015, drawn solid.
// They are drawn here rather than read from files, so that every video
// driver shows the same arrows.

#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kEdgeCursorWaitingFirst = 12000;
inline constexpr int kEdgeCursorScrollingFirst = 12008;
inline constexpr int kEdgeCursorDirections = 8;
inline constexpr int kCursorSize = 32;

struct CursorPicture {
    // kCursorSize x kCursorSize pixels, row by row, 0xAARRGGBB.
    std::vector<std::uint32_t> argb;
    int hotX = 0;
    int hotY = 0;
};

// The picture of a cursor resource; false (and the picture untouched) for an
// id the program does not have.
bool DrawResourceCursor(int id, CursorPicture* picture);

namespace sys {
// The cursor of a resource id as a token for SetCursor: an SDL colour cursor
// where the video driver can show one, else a token that SetCursor keeps and
// GetCursor answers, so that which cursor shows is known even where none is
// drawn. The same token for the same id until Shutdown; 0 for an unknown id.
std::uintptr_t LoadResourceCursor(int id);
}  // namespace sys

}  // namespace platform
