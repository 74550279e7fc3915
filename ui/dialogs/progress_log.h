#pragma once
// The progress log: the history of the game events reported on the main
// map, which the log dialog shows. The application owns one for its whole
// run and installs it (CToolkitServices); the message API adds to it every
// log line it queues. With none installed nothing is kept.

#include <memory>
#include <string>
#include <vector>

#include "platform/service.h"

struct CProgressLogEntry {
    // At most kTextLimit bytes, never ending in a lone lead byte.
    std::string text;
    // The report level of the message; lower is more important.
    int level = 0;
    // The flag colour of the force named with the message, or -1.
    int flagNumber = -1;

    static constexpr size_t kTextLimit = 119;
};

class IProgressLog {
public:
    virtual ~IProgressLog() = default;
    // Appends an entry at the tail (its text cut to kTextLimit bytes on a
    // character boundary); the entry, null when none was added.
    virtual const CProgressLogEntry* AddProgressLogEntry(const std::string& text, int level,
                                                         int flagNumber) = 0;
    // Deletes every entry.
    virtual void ClearProgressLog() = 0;
    // Empties the target, then adds in log order every entry whose level is
    // at most the maximum; how many were added. The target only points at
    // the log's entries, which live until the next clear.
    virtual int CollectProgressLog(std::vector<const CProgressLogEntry*>& target,
                                   int maxLevel) const = 0;
};

template <>
IProgressLog& platform::Service<IProgressLog>::Null();

// The installed log, else the one that keeps nothing.
IProgressLog& ProgressLog();

class CProgressLog : public IProgressLog {
public:
    const CProgressLogEntry* AddProgressLogEntry(const std::string& text, int level,
                                                 int flagNumber) override;
    void ClearProgressLog() override;
    int CollectProgressLog(std::vector<const CProgressLogEntry*>& target,
                           int maxLevel) const override;
    int GetCount() const { return static_cast<int>(entries_.size()); }

private:
    // Entries keep their address while the log grows.
    std::vector<std::unique_ptr<CProgressLogEntry>> entries_;
};
