#pragma once
// A help service that records the topics the dialogs' help actions ask to
// show, in place of the help window.

#include <vector>

#include "ui/dialogs/dialog_help.h"

namespace keldtest {

class RecordingHelp : public IDialogHelp {
public:
    void ShowTopic(int topic) override { shown.push_back(topic); }
    std::vector<int> shown;
};

}  // namespace keldtest
