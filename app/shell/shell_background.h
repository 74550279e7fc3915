#pragma once
// The plain dark background of the full-screen shell views (the movie,
// logo and ending views): a 1024 x 768 colour rectangle registered with the
// view's document as the first pane's background, inside an update bracket.

class CKeldView;

inline constexpr int kShellScreenWidth = 1024;
inline constexpr int kShellScreenHeight = 768;
inline constexpr unsigned kShellBackgroundColor = 0x80080808u;

// False, with nothing registered, when the view has no game document.
bool ShowShellBackground(CKeldView& view);
