#pragma once
// The demo archive's texts of the messages the game formats: narrations,
// questions, refusals, reports, advice, explanation lines and the fixed
// texts, in UTF-8. A text names what the game passes with the message in
// braces, in the order the game passes them: {p0} to {p4} the persons'
// full names, {f0} the forces', {u0} the units', {b0} the buildings' names
// with their types, {i0} the items', {t0} the tactics', {x0} the building
// types', {s0} the stratagems', {n0} the numbers and {w0} the texts.

#include <cstdint>
#include <span>

namespace demo {

struct DemoMessageText {
    int id;
    const char* text;
};

// The texts, by rising id.
std::span<const DemoMessageText> DemoMessageTexts();

// The lines two officers exchange, by rising id: said between two
// persons, {p0} to {p1}; one person alone says nothing, the text of
// kNoPairLine.
std::span<const DemoMessageText> DemoPairLineTexts();
inline constexpr int kNoPairLine = 5801;

// The texts said one way when two person slots hold two persons and
// another when both hold one (a ruler who is his own envoy), by rising id.
struct DemoPersonBranchText {
    int id;
    int first;
    int second;
    const char* apart;
    const char* same;
};
std::span<const DemoPersonBranchText> DemoPersonBranchTexts();

// What a text's braces name: the kind's letter, the first argument byte of
// its group of slots, and the parameter code whose text stands for the
// record; the number and text slots (kNoParamCode) show their argument as
// it is.
struct DemoArgumentKind {
    char letter;
    std::uint8_t firstArg;
    int code;
};
inline constexpr int kNoParamCode = -1;
inline constexpr int kDemoArgumentSlots = 5;
std::span<const DemoArgumentKind> DemoArgumentKinds();

}  // namespace demo
