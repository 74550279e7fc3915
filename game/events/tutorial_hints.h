#pragma once
// The hint that opens each of the player's command phases in a tutorial
// game, chosen by the tutorial and its step counter. Tutorial 0 moves on
// with these phases: after its hint the step counter rises. The command
// phase of the player's commands calls it when it starts.

#include <cstdint>

// The hint's message for tutorial 0..5 at the step counter; 0 for none.
uint32_t TutorialHintText(int tutorial, int counter);
// In a tutorial game: the hint as a narration, then in tutorial 0 the step
// counter rises and flag word B is cleared. Nothing outside tutorial games.
void ShowTutorialPhaseHint();
