/*
 * Keeps the event history as separately allocated entries in the order they were added, with a log
 * that drops everything as the fallback when none is installed. Callers reach either one through
 * ProgressLog().
 */
#include "ui/dialogs/progress_log.h"

#include "platform/codepage950.h"

namespace {

class NullProgressLog : public IProgressLog {
public:
    const CProgressLogEntry* AddProgressLogEntry(const std::string&, int, int) override {
        return nullptr;
    }
    void ClearProgressLog() override {}
    int CollectProgressLog(std::vector<const CProgressLogEntry*>& target, int) const override {
        // Emptied here too, so that a reused list doesn't keep pointers from an earlier collect.
        target.clear();
        return 0;
    }
};

}  // namespace

template <>
IProgressLog& platform::Service<IProgressLog>::Null() {
    static NullProgressLog log;
    return log;
}

IProgressLog& ProgressLog() {
    return platform::Service<IProgressLog>::Get();
}

const CProgressLogEntry* CProgressLog::AddProgressLogEntry(const std::string& text, int level,
                                                           int flagNumber) {
    auto entry = std::make_unique<CProgressLogEntry>();
    // A text of 130 bytes keeps 119, or 118 when the 119th would be the first half of a two-byte
    // character.
    entry->text = std::string(platform::CutAtByteLimit(text, CProgressLogEntry::kTextLimit));
    entry->level = level;
    entry->flagNumber = flagNumber;
    entries_.push_back(std::move(entry));
    return entries_.back().get();
}

void CProgressLog::ClearProgressLog() {
    entries_.clear();
}

int CProgressLog::CollectProgressLog(std::vector<const CProgressLogEntry*>& target,
                                     int maxLevel) const {
    target.clear();
    for (const auto& entry : entries_) {
        // With a maximum of 2, levels 0, 1 and 2 pass and 3 stays out.
        if (entry->level <= maxLevel) {
            target.push_back(entry.get());
        }
    }
    return static_cast<int>(target.size());
}
