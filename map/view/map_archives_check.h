#pragma once
// The start-up's look at the archives the map views cannot be played
// without, long before the first switch to the map: a damaged one is named
// before the player sets up a game that could never be shown.

// The first archive the map views require (the panel's, the ground's, the
// land masks') that is missing, damaged or short of a picture or palette
// the view's table draws from it; null when all are whole. The reasons go
// to the diagnostics channel.
const char* FindUnreadableMapArchive();
