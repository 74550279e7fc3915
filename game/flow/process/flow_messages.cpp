/*
 * Forwards the flow's texts, questions and record lists to the message service, which is looked up
 * anew on each call. The two queueing functions first ask that service for a main map view and
 * drop their data without one, while the others forward unconditionally.
 */
#include "game/flow/process/flow_messages.h"

namespace {

class NullFlowMessages : public IFlowMessages {
public:
    bool HasMainMapView() override { return false; }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowNarration(const std::string&, int, int) override {}
    void ShowPersonMessage(const std::string&, CPersonData*, int, int, int) override {}
    void QueueMapMessage(const std::string&, int, CGameData*, CGameData*) override {}
    void QueueMapRecordList(const CKeldDataList&) override {}
};

IFlowMessages& Messages() {
    return platform::Service<IFlowMessages>::Get();
}

}  // namespace

template <>
IFlowMessages& platform::Service<IFlowMessages>::Null() {
    // Built on first use and kept for the rest of the run, so the returned reference does not
    // dangle.
    static NullFlowMessages messages;
    return messages;
}

bool AskYesNoMessage(const std::string& text) {
    return Messages().AskYesNo(text);
}

void ShowMessage(const std::string& text, int position, int style) {
    Messages().ShowNarration(text, position, style);
}

void ShowSpokenMessage(CPersonData* person, const std::string& text, int position, int a, int b) {
    // The service takes the text before the person, the reverse of this function's order.
    Messages().ShowPersonMessage(text, person, position, a, b);
}

void QueueMessageWithRecords(const std::string& text, int level, CGameData* subject,
                             CGameData* force) {
    if (Messages().HasMainMapView()) {
        Messages().QueueMapMessage(text, level, subject, force);
    }
}

void QueueRecordList(const CKeldDataList& list) {
    if (Messages().HasMainMapView()) {
        Messages().QueueMapRecordList(list);
    }
}
