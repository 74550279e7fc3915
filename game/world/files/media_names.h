#pragma once
// The names of the game's sound effects, music tracks and movies (the media
// manager plays them; the demo data writes them), as the
// data folder holds them ("SE\SE_G999.WAV"; backslashes and any case, found
// ignoring case by platform/file_lookup.h).

// Sound ids 0..164; null outside.
const char* EffectFileName(int id);
// Music ids 0..26: "BGM\BGM_01.WMA" (0) to "BGM\BGM_26.WMA" (25) and
// "BGM\BGM_00.WMA" (26); null outside.
const char* BgmFileName(int id);
// Movie ids 0..37; null outside.
const char* MovieFileName(int id);
