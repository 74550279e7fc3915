#pragma once
// Builds the constant parameter descriptor tables of the record classes from
// runs of codes that share a width and an alignment.

#include <array>

#include "game/world/records/game_data.h"

struct ParamRun {
    int first;
    int last;
    uint8_t width;
    uint8_t align;
};

template <size_t N, size_t R>
std::array<ParamDesc, N> MakeParamTable(int labelBase, const ParamRun (&runs)[R]) {
    std::array<ParamDesc, N> table{};
    for (size_t i = 0; i < N; ++i) {
        table[i].code = static_cast<int32_t>(i);
        table[i].label = labelBase + static_cast<int32_t>(i);
    }
    for (const ParamRun& run : runs) {
        for (int code = run.first; code <= run.last && code < static_cast<int>(N); ++code) {
            table[code].width = run.width;
            table[code].align = run.align;
        }
    }
    return table;
}

// The row of a code, or the base's empty descriptor outside the table.
template <size_t N>
void CopyParamDesc(const std::array<ParamDesc, N>& table, int code, ParamDesc& desc) {
    if (code >= 0 && code < static_cast<int>(N)) {
        desc = table[code];
    } else {
        desc = ParamDesc{};
        desc.code = code & 0xFFFF;
    }
}
