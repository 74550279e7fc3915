#pragma once
// When each plan type of the computer player may run, how many attempts it
// gets and how far it searches: one row per command code.

#include <cstdint>

struct AIPlanTypeRow {
    // The type may not run before the game's start day plus this many days
    // (halved at difficulty 1).
    uint8_t delay;
    // 10 or less: every turn; else only while (actor number + day counter)
    // mod period < 10.
    uint8_t period;
    // The attempts the plan gets before the difficulty and the force's group
    // scale them; 255 lets it try every candidate it finds.
    uint8_t budget;
    // The distance bound some candidate filters use; 255 none.
    uint8_t radius;
    // kPlanForHiddenForce, kPlanForCorps.
    uint8_t flags;
    uint8_t unused[3];
};

// The type may run for a force whose top force hides its information.
inline constexpr uint8_t kPlanForHiddenForce = 0x1;
// The type may run for a corps too (else top forces only).
inline constexpr uint8_t kPlanForCorps = 0x2;

// The row of the code; {255, 255, 0, 255, 0} (never runs) outside 0..70.
const AIPlanTypeRow& AIPlanTypeInfo(int code);
