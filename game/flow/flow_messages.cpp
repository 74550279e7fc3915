/*
 * Passes the flow's messages on to one installed receiver, which is kept as a plain pointer and
 * never deleted here. Questions and direct messages need only the receiver, while queued ones also
 * need a main map view; otherwise they are dropped, not kept for later.
 */
#include "game/flow/flow_messages.h"

namespace {

IFlowMessages* g_messages = nullptr;

// The message API, but only while a main map view exists.
IFlowMessages* MainMapMessages() {
    return g_messages && g_messages->HasMainMapView() ? g_messages : nullptr;
}

}  // namespace

void InstallFlowMessages(IFlowMessages* messages) {
    g_messages = messages;
}

IFlowMessages* CurrentFlowMessages() {
    return g_messages;
}

// Without a receiver the answer is no, so callers should put the harmless choice on false.
bool AskYesNoMessage(const std::string& text) {
    return g_messages && g_messages->AskYesNo(text);
}

void ShowMessage(const std::string& text, int position, int style) {
    if (g_messages) {
        g_messages->ShowNarration(text, position, style);
    }
}

void ShowSpokenMessage(CPersonData* person, const std::string& text, int position, int a, int b) {
    if (g_messages) {
        g_messages->ShowPersonMessage(text, person, position, a, b);
    }
}

void QueueMessageWithRecords(const std::string& text, int level, CGameData* subject,
                             CGameData* force) {
    if (IFlowMessages* messages = MainMapMessages()) {
        messages->QueueMapMessage(text, level, subject, force);
    }
}

void QueueRecordList(const CKeldDataList& list) {
    if (IFlowMessages* messages = MainMapMessages()) {
        messages->QueueMapRecordList(list);
    }
}
