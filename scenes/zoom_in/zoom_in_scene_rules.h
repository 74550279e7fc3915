#pragma once
// The zoom-in battle scene's fixed choices: the scene kind of a tactic and
// the tactic a scene names, the
// sounds of each scene, how many hits a strength gives and how the
// casualties are shared among them, and where the bursts of a failed
// tactic and the casualty counter stand.

#include <string_view>
#include <vector>

inline constexpr int kZoomInSceneKindCount = 16;

// The scene kind of a tactic: tactics 0..11 stay, 31..34 become 12..15,
// any other has no scene (-1).
int ZoomInSceneKindOf(int tactic);
// The tactic a scene kind shows, the converse: kinds 0..11 tactics 0..11,
// kinds 12..15 tactics 31..34; -1 outside 0..15.
int ZoomInTacticCode(int sceneKind);
// The name of that tactic as the world's tactic table holds it, so that the
// scene names the tactic as the log and the officers' lines do; empty
// outside 0..15.
std::string_view ZoomInTacticName(int sceneKind);

// The officers' figure kind: -1 (none shown) for scene kinds 12..15, else 1
// when the attacker holds a building of side kind 1 or 2, else 0.
int ZoomInOfficerFigureKind(int sceneKind, int attackerSideKind);

int ZoomInAdvanceSound(int sceneKind, int attackerFigureKind);
int ZoomInActionSound(int sceneKind, int attackerFigureKind);
int ZoomInHitSound(int defenderFigureKind);
int ZoomInBurstSound(bool success);
int ZoomInAmbientLoop(bool adjacent);

struct ZoomInSoundChoice {
    int sceneKind;
    int attackerFigureKind;
    int defenderFigureKind;
    bool success;
    bool wounded;
    int effectSound;  // the sound of the tactic's picture sequence, -1 none
};
// The sounds the scene loads when it starts, in order.
std::vector<int> MakeZoomInSoundSet(const ZoomInSoundChoice& choice);

// 2 hits for a strength up to 2,500, rising to 8 from 20,000.
int ZoomInHitCount(int strength);
// |casualties| in |hits| parts (at least one) that add up to it: each part
// but the last near the even share, the last the rest, then shuffled.
std::vector<int> SplitCasualties(int casualties, int hits);

// Where the burst of a failed tactic goes, by the defender's side kind and
// the hits left (3, 2, 1).
void ZoomInFixedBurstPlace(int defenderSideKind, int hitsLeft, int* x, int* y);
// Where the casualty counter's rightmost digit stands.
void ZoomInCounterPlace(int defenderSideKind, int* x, int* y);
