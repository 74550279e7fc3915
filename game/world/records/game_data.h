#pragma once
// The record base of the world. Every force, person, unit, building, item,
// square and reference-table entry derives from CGameData: it carries the
// record's kind and table index (packed into one id word that survives
// saving), a scratch link word and the packed parameter word, and the
// virtual operations through which lists, dialogs, sorting and the message
// engine ask any record for its validity, owner and numbered parameters.

#include <cstdint>
#include <string>
#include <typeinfo>

#include "platform/service.h"

// Record kind codes: the only values ever stored in a record's kind half.
enum DataKind : int {
    kKindNone = 0,
    kKindForce = 1,
    kKindPerson = 2,
    kKindUnit = 3,
    kKindBuilding = 4,
    kKindCity = 5,
    kKindItem = 7,
    kKindArea = 8,
    kKindSquare = 9,
    kKindHeihou = 10,
    kKindFixedBuilding = 12,
    kKindChikei = 13,
    kKindSakuryaku = 14,
    kKindKanshaku = 15,
    kKindShakui = 16,
    kKindTourokuPerson = 17,
    kKindKokugou = 18,
    kKindJinkei = 19,
};

// A reference that survives saving: kind << 16 | index. -1 is "no record".
using TypedId = int32_t;
inline constexpr TypedId kNoTypedId = -1;
inline constexpr int kNoIndex = 0xFFFF;

inline constexpr TypedId MakeTypedId(int kind, int index) {
    return static_cast<TypedId>((static_cast<uint32_t>(kind) << 16) |
                                (static_cast<uint32_t>(index) & 0xFFFFu));
}
// Kind and index halves of a typed id (index 0xFFFF reads as -1).
inline constexpr int TypedIdKind(TypedId id) {
    return static_cast<int>(static_cast<uint32_t>(id) >> 16);
}
inline constexpr int TypedIdIndex(TypedId id) {
    const int i = static_cast<int>(static_cast<uint32_t>(id) & 0xFFFFu);
    return i == kNoIndex ? -1 : i;
}

// Values of GetParam that are not numbers.
inline constexpr int kParamNone = -1;           // shown as dashes
inline constexpr int kParamNotApplicable = -2;  // shown empty
inline constexpr int kParamHidden = -3;         // shown as asterisks

// One row of a record class's parameter descriptor table.
struct ParamDesc {
    int32_t code = 0;
    int32_t label = 0;  // message id of the column or line label
    uint8_t width = 0;  // display width in half-width cells
    uint8_t align = 0;  // 0 left, 1 right, 2 centred
};

class CGameData {
public:
    CGameData();
    virtual ~CGameData() = default;
    CGameData(const CGameData&) = default;
    CGameData& operator=(const CGameData&) = default;

    // --- Virtual operations ---------------------------------------------
    // The number the record is known by across tables (cities and regional
    // buildings answer their regional-building number).
    virtual int GetNumber() const;
    // Base: kind != 0. Every class narrows it to its own kind, a set index
    // and not IsEmpty.
    virtual bool IsValid() const;
    // Returns the record to the unused state. Overrides clear their own
    // fields and then set their kind again.
    virtual void Clear();
    virtual int GetParam(int code) const;
    virtual int GetSortValue(int code) const;
    // 1 marks a column that starts in the reverse order.
    virtual int GetSortDirection(int code) const;
    // Base: leaves the text alone and returns 0. Overrides fill the text and
    // return its length in bytes.
    virtual int GetParamText(std::string& text, int code) const;
    // Base: the empty descriptor (its code holds only the low 16 bits).
    virtual void GetParamDesc(int code, ParamDesc& desc) const;
    // The code whose value orders this column (base: the code itself).
    virtual int GetSortCode(int code) const;
    // The ruling force and the direct owner force. They are declared with
    // the record base as their type so that the base needs no force record;
    // the classes that own a force return it with its own type.
    virtual CGameData* GetTopForce() const;
    virtual CGameData* GetForce() const;
    virtual int GetStandingScore() const;
    virtual int IsPlayerForce() const;
    virtual int IsPlayerControlled() const;
    virtual bool IsEmpty() const;
    virtual int IsInfoHidden() const;

    // --- Kind, index and id ---------------------------------------------
    int GetKind() const { return static_cast<int>(idWord_ >> 16); }
    // Sets the kind when 0 < k < 20; anything else leaves it unchanged.
    void SetKind(int k);
    // The table index; 0xFFFF (none) reads as -1.
    int GetIndex() const;
    // Stores the low 16 bits of i; returns the new id word.
    TypedId SetIndex(int i);
    // The id word itself: kind << 16 | index.
    TypedId GetTypedId() const { return static_cast<TypedId>(idWord_); }

    bool IsUnitKind() const { return GetKind() == kKindUnit; }
    bool IsChiikiBuildingKind() const {
        return GetKind() == kKindBuilding || GetKind() == kKindCity;
    }
    bool IsCityKind() const { return GetKind() == kKindCity; }

    // A scratch integer that world-wide computations keep per record.
    int32_t GetLinkWord() const { return linkWord_; }
    void SetLinkWord(int32_t v) { linkWord_ = v; }

    uint32_t GetParamWord() const { return paramWord_; }
    void SetParamWord(uint32_t v) { paramWord_ = v; }

    // --- Helpers over the parameter virtuals ----------------------------
    int GetParamWidth(int code) const;
    // The label of a parameter (its descriptor's message); returns its length.
    int ParamLabelText(int code, std::string& text) const;

    // Orders typed ids and goods codes: lower kinds first (larger keys),
    // within one kind lower indexes first. -1 gives -1.
    static int32_t TypedIdSortKey(int32_t id);

protected:
    // The numeric pattern of GetParamText: "%d", dashes, empty or asterisks
    // by the value of GetParam; returns the length.
    int NumericParamText(std::string& text, int code) const;

private:
    uint32_t idWord_ = 0;
    int32_t linkWord_ = 0;
    uint32_t paramWord_ = 0;
};

// False for null, else the record's IsValid. Every pointer taken from a
// table, list or link is tested with it before use.
inline bool IsValidData(const CGameData* d) {
    return d != nullptr && d->IsValid();
}

// Stands in for the class library's runtime-class record: a test that an
// object is of a record class (or derived from it). Most tests ask for the
// object's own class, which a comparison of type identities answers
// without the walk of dynamic_cast through the class tree; the list
// queries ask it for every record of a table.
template <class T>
const T* RecordCast(const CGameData* d) {
    if (d == nullptr) {
        return nullptr;
    }
    if (typeid(*d) == typeid(T)) {
        return static_cast<const T*>(d);
    }
    return dynamic_cast<const T*>(d);
}

using RecordClass = bool (*)(const CGameData*);
template <class T>
bool IsRecordOf(const CGameData* d) {
    return RecordCast<T>(d) != nullptr;
}

// The checked cast: the object as T when it is non-null, valid and of T.
template <class T>
T* DowncastIfValid(CGameData* d) {
    if (!IsValidData(d)) {
        return nullptr;
    }
    return const_cast<T*>(RecordCast<T>(d));
}
template <class T>
const T* DowncastIfValid(const CGameData* d) {
    if (!IsValidData(d)) {
        return nullptr;
    }
    return RecordCast<T>(d);
}

// Message texts reach the records through this service. The message engine
// lives above the records and installs itself; without it, every message
// reads as an empty text.
class IMessageTextSource {
public:
    virtual ~IMessageTextSource() = default;
    // The message `id` formatted with no arguments.
    virtual std::string MessageText(int32_t id) = 0;
};
template <>
IMessageTextSource& platform::Service<IMessageTextSource>::Null();
std::string MessageText(int32_t id);
