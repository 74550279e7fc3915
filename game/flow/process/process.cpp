/*
 * Advances a tree of processes in which the deepest active child does the work. A process asks for
 * a hand-over by setting its next link; the following Run carries it out, releasing what finished
 * and passing its result on, and then steps whichever process is deepest. A next link that points
 * to the process itself means nothing is pending. Step and sequence processes build on this by
 * linking their parent when they are done.
 */
#include "game/flow/process/process.h"

#include "game/flow/process/game_document.h"

namespace {

IGameDocument* g_activeDocument = nullptr;

}  // namespace

void SetActiveGameDocument(IGameDocument* document) {
    g_activeDocument = document;
}

IGameDocument* GetActiveGameDocument() {
    return g_activeDocument;
}

// With a parent, the `document` argument is ignored, so a whole tree works on its root's document.
CProcess::CProcess(CProcess* parent, IGameDocument* document) : parent_(parent) {
    if (parent) {
        document_ = parent->document_;
    } else {
        document_ = document ? document : GetActiveGameDocument();
    }
}

CProcess::~CProcess() {
    if (!parent_) {
        ReleaseLinks();
    }
}

int CProcess::Run() {
    if (IsUnstarted()) {
        if (!Start()) {
            return 0;
        }
        // The root holds this one reference while it runs. When the finished root is released the
        // count is 0 again, so another Run would start it anew.
        AddRef();
    }

    CProcess* n = GetDeepest();
    if (n->HasPendingTransition()) {
        CProcess* target = n->next_;
        // Cut the link before any release: ReleaseLinks would otherwise drop an unrelated target,
        // such as a sibling, that is about to become active.
        n->next_ = n;
        for (;;) {
            if (target == n->parent_) {
                // Finishing into the parent (or, for a root, ending the tree).
                const int result = n->GetResult();
                n->Release();
                if (!target) {
                    return 0;
                }
                target->result_ = result;
                break;
            }
            // A refused child deletes itself in Release once its last reference goes, and that
            // clears the parent's child link; the step below then goes to n again.
            if (target && target->parent_ == n) {
                // A new child: it steps in this same call unless it refuses.
                n->SetActiveChild(target);
                if (!target->Start()) {
                    target->Release();
                }
                break;
            }
            // A sibling or a process higher up: it replaces the first process
            // on the way up whose parent it is, finishing everything below.
            // A null target walks up to the root and ends the tree.
            CProcess* up = n->parent_;
            // Take the parent and the result first, because Release may delete n. With root > A >
            // B and B linking C, a child of root, B and then A are released and C becomes root's
            // child, holding A's result.
            const int result = n->GetResult();
            if (target) {
                target->result_ = result;
            }
            n->Release();
            if (!up) {
                break;
            }
            n = up;
        }
    }

    GetDeepest()->Step();
    return 1;
}

void CProcess::RunToCompletion() {
    while (Run()) {
    }
}

uint32_t CProcess::TreeIdleMs() {
    if (IsUnstarted()) {
        return 0;
    }
    // Only the deepest process is asked, since it is the only one whose pending link Run looks at.
    const CProcess* deepest = GetDeepest();
    return deepest->HasPendingTransition() ? 0 : deepest->IdleMs();
}

CProcess* CProcess::SetNextProcess(CProcess* target, int retain) {
    if (target) {
        if (!target->IsRelated(this)) {
            target->OnLinked();
        }
        if (retain) {
            target->AddRef();
        }
    }
    CProcess* previous = next_;
    next_ = target;
    return previous;
}

CProcess* CProcess::GetDeepest() {
    CProcess* p = this;
    while (p->child_) {
        p = p->child_;
    }
    return p;
}

CProcess* CProcess::GetRoot() {
    CProcess* p = this;
    while (p->parent_) {
        p = p->parent_;
    }
    return p;
}

bool CProcess::IsRelated(const CProcess* other) const {
    if (!other) {
        return false;
    }
    for (const CProcess* p = other; p; p = p->parent_) {
        if (p == this) {
            return true;
        }
    }
    for (const CProcess* p = other->child_; p; p = p->child_) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

void CProcess::ReleaseLinks() {
    // The links are cut before they are released, so that a process whose
    // count stays above 0 is never released twice through a stale link.
    CProcess* next = next_;
    next_ = this;
    // A related next, such as the parent linked to finish, was linked without a reference, so only
    // an unrelated one is released.
    if (next && !next->IsRelated(this)) {
        next->Release();
    }
    CProcess* child = child_;
    child_ = nullptr;
    if (child) {
        child->Release();
    }
}

int CProcess::Release() {
    ReleaseLinks();
    const int32_t count = --refCount_;
    // The object may be gone when this returns; the caller must not touch it after a count of 0
    // unless it is a root.
    if (count == 0 && parent_) {
        // Only the parent's link to this process is cleared: the parent may
        // already run another child when a stale pending next is dropped.
        if (parent_->child_ == this) {
            parent_->child_ = nullptr;
        }
        delete this;
    }
    return count;
}

void CProcess::SetActiveChild(CProcess* process) {
    CProcess* previous = child_;
    child_ = process;
    if (previous && previous != process && previous != this) {
        previous->Release();
    }
}

int CProcess::CheckAvailable() {
    refusalMessageId_ = -1;
    refusalText_ = nullptr;
    return IsAvailable();
}

int CProcess::GetReasonText(std::string& text) {
    text.clear();
    // A message id takes precedence over the fixed text, which is used only while the id is -1.
    if (refusalMessageId_ == -1) {
        if (refusalText_) {
            text = refusalText_;
        }
    } else {
        FormatReason(text, refusalMessageId_);
    }
    return text.empty() ? 0 : 1;
}

int32_t CProcess::SetSignal(int32_t value) {
    const int32_t previous = signal_;
    signal_ = value;
    return previous;
}

int CProcess::SignalById(int32_t id, int32_t value) {
    for (CProcess* p = GetRoot(); p; p = p->child_) {
        if (p->id_ == id) {
            p->SetSignal(value);
            return 1;
        }
    }
    return 0;
}

int CProcess::DispatchMenuCommand(int id) {
    return GetDeepest()->OnMenuCommand(id);
}

int CProcess::DispatchNotify(int code, int value, int flags) {
    GetDeepest()->OnNotify(code, value, flags);
    return 1;
}

CKeldDoc* CProcess::GetDoc() const {
    return document_ ? document_->AsKeldDoc() : nullptr;
}

CVOWindow* CProcess::GetView() const {
    return document_ ? document_->GetViewById(kFirstPaneViewId) : nullptr;
}

void CStepProcess::Step() {
    if (IsFinishState(state_)) {
        SetNextProcess(GetParent(), 0);
        return;
    }
    // Any state other than 0 to 2, 1000 and 1001 counts as a fresh start, so storing 1002 here
    // would run OnInit again.
    if (state_ != kStateStart && state_ != kStateRunning) {
        state_ = kStateStart;
    }
    if (state_ == kStateStart) {
        OnInit();
        // Set after OnInit, so a state that OnInit stores is overwritten. The first OnStep follows
        // in the same call.
        state_ = kStateRunning;
    }
    if (OnStep()) {
        return;
    }
    if (!unconditional_) {
        OnEnd();
    }
    state_ = kStateFinish;
    SetNextProcess(GetParent(), 0);
}

void CSequenceProcess::Finish() {
    state_ = kStateFinish;
    SetNextProcess(GetParent(), 0);
}

void CSequenceProcess::Step() {
    if (IsFinishState(state_)) {
        SetNextProcess(GetParent(), 0);
        return;
    }
    if (state_ != kStateStart && state_ != kStateRunning) {
        state_ = kStateStart;
    }
    if (state_ == kStateStart) {
        position_ = 0;
        state_ = kStateRunning;
    }
    // The last child left its result here through Run. The initial -1 lets the first id through.
    if (GetResultValue() == CStepProcess::kResultRanToEnd) {
        Finish();
        return;
    }
    if (position_ >= 0 && position_ < count_) {
        // The position moves on before the id is tried. If the child then refuses to start, Run
        // steps this sequence again in the same call and the next id gets its turn, whereas a
        // rejected id or a null child ends the sequence.
        const int32_t id = ids_[position_++];
        if (AcceptId(id)) {
            if (CProcess* child = CreateById(id)) {
                SetNextProcess(child, 1);
                return;
            }
        }
    }
    Finish();
}
