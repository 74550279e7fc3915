#pragma once
// A message API that notes every call with its arguments instead of showing
// anything, with a switch for whether a main map view exists and a fixed
// answer to yes/no questions.

#include <string>
#include <vector>

#include "game/flow/process/flow_messages.h"
#include "game/world/records/data_list.h"

namespace flowtest {

struct MessageCall {
    std::string op;
    std::string text;
    std::vector<int> numbers;
    std::vector<const void*> records;
};

class RecordingMessages : public IFlowMessages {
public:
    bool HasMainMapView() override { return mainMap; }
    bool AskYesNo(const std::string& text) override {
        calls.push_back({"AskYesNo", text, {}, {}});
        return answer;
    }
    void ShowNarration(const std::string& text, int position, int style) override {
        calls.push_back({"ShowNarration", text, {position, style}, {}});
    }
    void ShowPersonMessage(const std::string& text, CPersonData* person, int position, int a,
                           int b) override {
        calls.push_back({"ShowPersonMessage", text, {position, a, b}, {person}});
    }
    void QueueMapMessage(const std::string& text, int level, CGameData* subject,
                         CGameData* force) override {
        calls.push_back({"QueueMapMessage", text, {level}, {subject, force}});
    }
    void QueueMapRecordList(const CKeldDataList& list) override {
        MessageCall call{"QueueMapRecordList", {}, {list.GetCount()}, {}};
        for (CGameData* record : list) {
            call.records.push_back(record);
        }
        calls.push_back(call);
    }

    bool mainMap = true;
    bool answer = true;
    std::vector<MessageCall> calls;
};

}  // namespace flowtest
