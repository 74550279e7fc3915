/*
 * Supplies the neutral answers a record gives until a derived class overrides them, and the bit
 * packing of kind and index into one id word. Parameter queries go through the virtuals: width and
 * label come from GetParamDesc, numeric text and the default sort value from GetParam. Force
 * questions are passed on to the owning force, and an absent or invalid owner gives 0.
 */
#include "game/world/records/game_data.h"

#include <cstdio>

#include "game/storage/byte_cursor.h"
#include "game/world/records/name_text.h"

CGameData::CGameData() {
    // The kind half is already 0, so the id word becomes 0x0000FFFF: no kind, no index, not valid.
    SetIndex(-1);
    CGameData::Clear();
}

int CGameData::GetNumber() const {
    return GetIndex();
}

bool CGameData::IsValid() const {
    return GetKind() != 0;
}

// Resets the link word alone; kind, index and parameter word survive.
void CGameData::Clear() {
    linkWord_ = 0;
}

int CGameData::GetParam(int) const {
    return 0;
}

int CGameData::GetSortValue(int code) const {
    return GetParam(code);
}

int CGameData::GetSortDirection(int) const {
    return 0;
}

int CGameData::GetParamText(std::string&, int) const {
    return 0;
}

void CGameData::GetParamDesc(int code, ParamDesc& desc) const {
    desc = ParamDesc{};
    desc.code = static_cast<int32_t>(static_cast<uint16_t>(code));
}

int CGameData::GetSortCode(int code) const {
    return code;
}

CGameData* CGameData::GetTopForce() const {
    return nullptr;
}

CGameData* CGameData::GetForce() const {
    return nullptr;
}

// Asks the top force the same question. A class whose GetTopForce returns the object itself must
// override this, or the call recurses without end.
int CGameData::GetStandingScore() const {
    const CGameData* top = GetTopForce();
    return IsValidData(top) ? top->GetStandingScore() : 0;
}

int CGameData::IsPlayerForce() const {
    const CGameData* top = GetTopForce();
    return IsValidData(top) ? top->IsPlayerForce() : 0;
}

int CGameData::IsPlayerControlled() const {
    const CGameData* force = GetForce();
    return IsValidData(force) ? force->IsPlayerControlled() : 0;
}

bool CGameData::IsEmpty() const {
    return false;
}

int CGameData::IsInfoHidden() const {
    const CGameData* top = GetTopForce();
    return IsValidData(top) ? top->IsInfoHidden() : 0;
}

// Since 0 is refused, a kind once set can be replaced but not removed here.
void CGameData::SetKind(int k) {
    if (k > 0 && k < 20) {
        idWord_ = (static_cast<uint32_t>(k) << 16) | (idWord_ & 0xFFFFu);
    }
}

int CGameData::GetIndex() const {
    const int i = static_cast<int>(idWord_ & 0xFFFFu);
    return i == kNoIndex ? -1 : i;
}

TypedId CGameData::SetIndex(int i) {
    idWord_ = (idWord_ & 0xFFFF0000u) | (static_cast<uint32_t>(i) & 0xFFFFu);
    return GetTypedId();
}

int CGameData::GetParamWidth(int code) const {
    ParamDesc desc;
    GetParamDesc(code, desc);
    return desc.width;
}

int CGameData::ParamLabelText(int code, std::string& text) const {
    ParamDesc desc;
    GetParamDesc(code, desc);
    text = MessageText(desc.label);
    return static_cast<int>(text.size());
}

int32_t CGameData::TypedIdSortKey(int32_t id) {
    if (id == -1) {
        return -1;
    }
    const uint32_t u = static_cast<uint32_t>(id);
    const uint32_t goodsKind = u >> 20;
    uint32_t kind;
    uint32_t index;
    // Goods codes keep their kind above bit 20, typed ids above bit 16. Typed kinds stay below 20,
    // so their top part is 0 or 1 and cannot match these values.
    if ((goodsKind >= 100 && goodsKind <= 102) || goodsKind == 7) {
        kind = goodsKind;
        index = u & 0xFFFFFu;
    } else {
        kind = u >> 16;
        index = u & 0xFFFFu;
    }
    // Kinds above 102 cannot occur in a typed id or goods code; the shift
    // is done unsigned so that no value is undefined.
    return static_cast<int32_t>(((102u - kind) << 20) | (~index & 0xFFFFFu));
}

int CGameData::NumericParamText(std::string& text, int code) const {
    text.clear();
    const int v = GetParam(code);
    if (v >= 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d", v);
        // kParamNotApplicable and other unlisted negatives match no branch, so the cleared text
        // stays empty.
        text = buf;
    } else if (v == kParamNone) {
        FillTextWithDashes(text, GetParamWidth(code));
    } else if (v == kParamHidden) {
        FillTextWithAsterisks(text, GetParamWidth(code));
    }
    return static_cast<int>(text.size());
}

namespace {

class NullMessageTextSource : public IMessageTextSource {
public:
    std::string MessageText(int32_t) override { return std::string(); }
};

}  // namespace

template <>
IMessageTextSource& platform::Service<IMessageTextSource>::Null() {
    // Static, because callers keep only a reference to it.
    static NullMessageTextSource source;
    return source;
}

std::string MessageText(int32_t id) {
    return platform::Service<IMessageTextSource>::Get().MessageText(id);
}
