#pragma once
// The common shape of the smaller reference records: a record of one fixed
// kind that is valid when it has its kind, an index and is not empty, and
// whose Clear sets its kind again. Like every record it is built with kind 0
// and no index; its loader gives it both.

#include <cstddef>
#include <string>

#include "game/world/records/game_data.h"
#include "game/world/records/name_text.h"

template <int Kind>
class CKindRecord : public CGameData {
public:
    static constexpr int kKind = Kind;

    bool IsValid() const override { return GetKind() == Kind && GetIndex() != -1 && !IsEmpty(); }
    void Clear() override {
        CGameData::Clear();
        SetKind(Kind);
    }
};

// Message `id` copied into a fixed text field, cut to the field.
template <size_t kSize>
void CopyMessageName(char (&field)[kSize], int32_t id) {
    CopyNameText(field, kSize, MessageText(id).c_str());
}

// A text as a parameter text sets it and returns its length.
inline int SetParamText(std::string& text, const char* value) {
    text = value;
    return static_cast<int>(text.size());
}

// ESC "[4b", the text, ESC "[b": the colour markup of places, ranks and
// reference records in parameter texts.
inline int SetPlaceMarkup(std::string& text, const char* value) {
    text = "\x1b[4b";
    text += value;
    text += "\x1b[b";
    return static_cast<int>(text.size());
}
