#pragma once
// The process tree that carries all game flow. Modes, turn phases, force
// turns, command execution, combat, events and the computer player's plans are
// processes. The document owns one root; the idle step calls Run on it once,
// and Run advances the tree by exactly one step. A process never blocks: it
// keeps its own state and returns after every step, and the tree carries the
// hand-over from one process to the next.
//
// Ownership: a process is made with `new` by the process that links it and
// starts with reference count 0. SetNextProcess(x, 1) gives it its one
// reference; Run drops that reference when the process finishes or is
// replaced, and that deletes it. A root (no parent) is never deleted by
// Release: its owner (the document, or a stack frame) destroys it, and
// destroying a root releases its whole subtree.
//
// Everything here runs on the UI thread; there are no locks.

#include <cstdint>
#include <string>

class IGameDocument;
class CKeldDoc;
class CVOWindow;

// Conventional state codes of the processes that keep a state word: 1000 is
// the first step, 1001 the normal running state, 1002 and up their own
// phases; 0, 1 and 2 mean "finish at the next step".
inline constexpr int32_t kStateFinish = 0;
inline constexpr int32_t kStateFinish1 = 1;
inline constexpr int32_t kStateFinish2 = 2;
inline constexpr int32_t kStateStart = 1000;
inline constexpr int32_t kStateRunning = 1001;

inline constexpr bool IsFinishState(int32_t state) {
    return state >= 0 && state <= 2;
}

// The id of the main frame's first pane: the view a process runs under.
inline constexpr int32_t kFirstPaneViewId = 0xE900;

class CProcess {
public:
    // The document comes from the parent; without a parent it is `document`,
    // else the active document of the application (see SetActiveGameDocument).
    explicit CProcess(CProcess* parent = nullptr, IGameDocument* document = nullptr);
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;
    // A root releases its pending next and its active child; a process with a
    // parent has had its links cut by Release already.
    virtual ~CProcess();

    // Called by SetNextProcess on a target that is not the linking process,
    // one of its ancestors or on its active-child chain.
    virtual void OnLinked() {}
    // Called when the process becomes active; 0 refuses, and the process is
    // then dropped without a step.
    virtual int Start() { return IsAvailable(); }
    // One step of work.
    virtual void Step() = 0;
    // The value handed to the result field of the process that becomes active
    // when this one finishes.
    virtual int GetResult() { return 1; }
    // A menu or panel command handed to the deepest process.
    virtual int OnMenuCommand(int /*id*/) { return 0; }
    // A notification from the map view handed to the deepest process (for
    // example code 2003 with value y << 16 | x).
    virtual void OnNotify(int /*code*/, int /*value*/, int /*flags*/) {}
    // Whether the process can run now; may set the refusal message id or text.
    virtual int IsAvailable() { return 1; }
    // How long the process can go without a step: 0 (the default) for one
    // that works at every step; one that waits answers the time left of its
    // wait, or kIdleUntilInput while only a notification or a command can
    // move it on.
    virtual uint32_t IdleMs() const { return 0; }
    static constexpr uint32_t kIdleUntilInput = 0xFFFFFFFFu;
    // Writes the reason text for a refusal message id.
    virtual void FormatReason(std::string& /*text*/, int32_t /*messageId*/) {}

    // One step of the whole tree; call it on the root. 0 when the root could
    // not start or has finished, else 1.
    int Run();
    // Run until it returns 0: a whole tree at once, on a root that lives on
    // the caller's stack.
    void RunToCompletion();
    // How long the tree, called on the root, can go without a step: 0 while
    // a hand-over is pending, else the deepest process's IdleMs.
    uint32_t TreeIdleMs();

    // Links `target` as the pending transition: a new child (target's parent
    // is this process), a sibling or a process higher up that replaces this
    // one, or the parent to finish. Adds a reference to target when `retain`
    // is set. Releases nothing; returns the previous pending next so that a
    // caller that re-links can drop it: the process itself when nothing was
    // pending (never to be released by that caller).
    CProcess* SetNextProcess(CProcess* target, int retain);
    bool HasPendingTransition() const { return next_ != this; }

    CProcess* GetDeepest();
    CProcess* GetRoot();
    // No parent and never referenced (or released to 0).
    bool IsUnstarted() const { return parent_ == nullptr && refCount_ <= 0; }
    // `other` is this process, or this process is one of its ancestors, or
    // this process lies on its active-child chain.
    bool IsRelated(const CProcess* other) const;

    void AddRef() { ++refCount_; }
    // Releases the pending next (when it is not related to this process) and
    // the active child, then drops one reference. A process with a parent is
    // deleted when its count reaches 0. Returns the new count.
    int Release();
    // Stores the new active child and releases the previous one.
    void SetActiveChild(CProcess* process);

    // Clears the refusal reason, then asks IsAvailable.
    int CheckAvailable();
    // The refusal reason as text; 1 when there is one.
    int GetReasonText(std::string& text);

    // Returns the previous signal.
    int32_t SetSignal(int32_t value);
    // From the root down the active-child chain, the first process whose id
    // equals `id` gets the signal; 1, or 0 when nobody carries the id.
    int SignalById(int32_t id, int32_t value);

    // Hand a menu command or a notification to the deepest process.
    int DispatchMenuCommand(int id);
    int DispatchNotify(int code, int value, int flags);

    IGameDocument* GetDocument() const { return document_; }
    // The document as the game's document, or null.
    CKeldDoc* GetDoc() const;
    // The view registered in the first pane, or null (always null without
    // a screen).
    CVOWindow* GetView() const;

    CProcess* GetParent() const { return parent_; }
    CProcess* GetActiveChild() const { return child_; }
    int32_t GetRefCount() const { return refCount_; }
    int32_t GetSignal() const { return signal_; }
    int32_t GetResultValue() const { return result_; }
    void SetResultValue(int32_t value) { result_ = value; }
    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }

    int32_t GetRefusalMessageId() const { return refusalMessageId_; }
    void SetRefusalMessageId(int32_t id) { refusalMessageId_ = id; }
    // `text` must outlive the process (a literal, code page 950 bytes).
    void SetRefusalText(const char* text) { refusalText_ = text; }

private:
    void ReleaseLinks();

    IGameDocument* document_ = nullptr;
    CProcess* parent_ = nullptr;
    CProcess* child_ = nullptr;
    CProcess* next_ = this;
    int32_t signal_ = 0;
    int32_t result_ = -1;
    int32_t refCount_ = 0;
    int32_t id_ = -1;
    int32_t refusalMessageId_ = -1;
    const char* refusalText_ = nullptr;
};

// A process that is always made with a parent.
class CSubProcess : public CProcess {
public:
    explicit CSubProcess(CProcess* parent) : CProcess(parent) {}
};

// The common base of the game-flow, command-execution, computer-player and
// turn processes, with one parameter for their own use (a command kind, a
// mode number).
class CProcessNode : public CSubProcess {
public:
    explicit CProcessNode(CProcess* parent, int32_t param = 0)
        : CSubProcess(parent), param_(param) {}
    int32_t GetParam() const { return param_; }
    void SetParam(int32_t param) { param_ = param; }

private:
    int32_t param_ = 0;
};

// A process driven by three hooks: OnInit once, OnStep until it returns 0,
// then OnEnd (skipped when the run was unconditional). It hands result 3 to
// whatever runs next, which tells a sequence that the child ran to its end.
class CStepProcess : public CSubProcess {
public:
    static constexpr int kResultRanToEnd = 3;

    CStepProcess(CProcess* parent, int32_t stepId) : CSubProcess(parent), stepId_(stepId) {}

    int Start() override { return unconditional_ ? 1 : IsAvailable(); }
    void Step() override;
    int GetResult() override { return kResultRanToEnd; }

    // Identification only.
    virtual const char* GetDebugName() { return "** Unknown"; }
    virtual void OnInit() {}
    // Nonzero: call again at the next step.
    virtual int OnStep() = 0;
    virtual void OnEnd() {}

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t GetStepId() const { return stepId_; }
    bool IsUnconditional() const { return unconditional_ != 0; }
    void SetUnconditional(bool on) { unconditional_ = on ? 1 : 0; }

private:
    int32_t state_ = kStateStart;
    int32_t stepId_;
    int32_t unconditional_ = 0;
};

// Runs a list of ids one after another, one child per id, until a child runs
// to its end (result 3), an id is refused (lists end with -1 for this) or the
// list ends. The list is not owned.
class CSequenceProcess : public CSubProcess {
public:
    CSequenceProcess(CProcess* parent, const int32_t* ids, int32_t count)
        : CSubProcess(parent), ids_(ids), count_(ids ? count : 0) {}

    void Step() override;

    virtual CProcess* CreateById(int32_t /*id*/) { return nullptr; }
    virtual int AcceptId(int32_t /*id*/) { return 0; }

    int32_t GetState() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    int32_t GetPosition() const { return position_; }

private:
    void Finish();

    int32_t state_ = kStateStart;
    int32_t position_ = 0;
    const int32_t* ids_;
    int32_t count_;
};

// The application's active document, which a root made without a document
// works for (the quit confirmation's logo, the computer player's plans). The
// game's document registers itself while it lives.
void SetActiveGameDocument(IGameDocument* document);
IGameDocument* GetActiveGameDocument();
