/*
 * Small conversions for the command code: an officer to a list and back, a record to its top
 * force, a number to a message text, and a text to its byte length.
 */
#include "commands/commands_shared.h"

#include <string_view>

#include "game/messages/message_engine.h"
#include "game/world/force_data.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"

CPersonList ListOfOne(CPersonData* officer) {
    CPersonList list;
    list.AddTail(officer);
    return list;
}

CPersonData* FirstPerson(const CPersonList& list) {
    return DowncastIfValid<CPersonData>(list.GetHead());
}

CForceData* TopForceOf(const CGameData* record) {
    return IsValidData(record) ? dynamic_cast<CForceData*>(record->GetTopForce()) : nullptr;
}

std::string MessageWithNumber(std::int32_t id, int number) {
    // The slots after the first start as 0, since the initializer gives one value.
    const int numbers[CMessageEngine::kSlotsPerGroup] = {number};
    return FormatMessageTextEx(nullptr, numbers, static_cast<std::uint32_t>(id), 0);
}

int TextLength(const char* text) {
    return text != nullptr ? static_cast<int>(std::string_view(text).size()) : 0;
}
