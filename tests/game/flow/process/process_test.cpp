#include "game/flow/process/process.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/flow/process/game_document.h"
#include "tests/game/flow/probe.h"

namespace {

using flowtest::FinishToParent;
using flowtest::g_live;
using flowtest::LinkChild;
using flowtest::Probe;

class ProcessTree : public ::testing::Test {
protected:
    void SetUp() override { liveBefore_ = g_live; }
    void TearDown() override { EXPECT_EQ(g_live, liveBefore_) << "a process outlived its tree"; }

private:
    int liveBefore_ = 0;
};

TEST_F(ProcessTree, RootThatRefusesToStartIsNeitherReferencedNorStepped) {
    Probe root;
    root.startAnswer = 0;
    EXPECT_EQ(root.Run(), 0);
    EXPECT_EQ(root.GetRefCount(), 0);
    EXPECT_TRUE(root.IsUnstarted());
    EXPECT_EQ(root.steps, 0);
}

TEST_F(ProcessTree, FinishingChildHandsItsResultToTheParentWhichStepsInTheSameRun) {
    Probe root;
    Probe* child = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            child = LinkChild(p);
            child->result = 7;
            child->onStep = FinishToParent;
        }
    };
    ASSERT_EQ(root.Run(), 1);  // root starts, steps, links the child
    EXPECT_EQ(root.GetRefCount(), 1);
    EXPECT_EQ(child->GetRefCount(), 1);
    EXPECT_EQ(g_live, 2);

    ASSERT_EQ(root.Run(), 1);  // the child starts and steps (asks to finish)
    EXPECT_EQ(root.GetActiveChild(), child);
    EXPECT_EQ(child->steps, 1);
    EXPECT_EQ(root.steps, 1);

    ASSERT_EQ(root.Run(), 1);  // the child is gone, the parent steps with its result
    EXPECT_EQ(root.GetActiveChild(), nullptr);
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(root.resultsSeen.back(), 7);
}

TEST_F(ProcessTree, NewChildThatRefusesIsDeletedAndTheParentStepsInstead) {
    Probe root;
    root.onStep = [](Probe& p) {
        if (p.steps == 1) {
            LinkChild(p)->startAnswer = 0;
        }
    };
    root.Run();
    ASSERT_EQ(g_live, 2);
    root.Run();
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(root.GetActiveChild(), nullptr);
    EXPECT_EQ(root.steps, 2);
    // A refused start hands no result back.
    EXPECT_EQ(root.resultsSeen.back(), -1);
}

TEST_F(ProcessTree, SiblingReplacesTheFinishingProcessAndStepsInTheSameRun) {
    Probe root;
    Probe* first = nullptr;
    Probe* second = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            first = LinkChild(p, "first");
            first->result = 42;
            first->onStep = [&](Probe& self) {
                second = new Probe(self.GetParent(), "second");
                self.SetNextProcess(second, 1);
            };
        }
    };
    root.Run();
    root.Run();  // first steps and names its sibling
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->linked, 1);
    EXPECT_EQ(g_live, 3);

    root.Run();
    EXPECT_EQ(g_live, 2);  // first is deleted
    EXPECT_EQ(root.GetActiveChild(), second);
    EXPECT_EQ(second->steps, 1);
    EXPECT_EQ(second->resultsSeen.front(), 42);
    EXPECT_EQ(root.steps, 1);  // the root did not step
    EXPECT_EQ(second->GetRefCount(), 1);
}

TEST_F(ProcessTree, UnwindToTheRootFinishesFourLevelsInOneRun) {
    Probe root;
    Probe* levels[5] = {&root, nullptr, nullptr, nullptr, nullptr};
    // Each level links the next at its first step.
    std::function<void(Probe&)> dive = [&](Probe& p) {
        int depth = 0;
        while (levels[depth] != &p) {
            ++depth;
        }
        if (p.steps == 1 && depth < 4) {
            levels[depth + 1] = LinkChild(p, "level" + std::to_string(depth + 1));
            levels[depth + 1]->result = 100 + depth + 1;
            levels[depth + 1]->onStep = dive;
        }
    };
    root.onStep = dive;
    for (int i = 0; i < 4; ++i) {
        root.Run();
    }
    ASSERT_NE(levels[4], nullptr);
    levels[4]->onStep = [](Probe& p) { p.SetNextProcess(p.GetRoot(), 0); };
    root.Run();  // level 4 steps and asks for the unwind
    ASSERT_EQ(g_live, 5);
    EXPECT_EQ(root.GetDeepest(), levels[4]);
    EXPECT_EQ(root.linked, 0);  // the root is an ancestor: not told it was linked

    const int rootSteps = root.steps;
    EXPECT_EQ(root.Run(), 1);
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(root.GetActiveChild(), nullptr);
    EXPECT_EQ(root.steps, rootSteps + 1);
    // The level just below the root finishes last; its result is the one kept.
    EXPECT_EQ(root.resultsSeen.back(), 101);
    EXPECT_EQ(root.GetRefCount(), 1);
}

TEST_F(ProcessTree, NullTargetEndsTheWholeTreeFromAnyDepth) {
    Probe root;
    Probe* child = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            child = LinkChild(p);
            child->onStep = [](Probe& c) {
                LinkChild(c, "grandchild")->onStep = [](Probe& g) { g.SetNextProcess(nullptr, 0); };
            };
        }
    };
    root.Run();
    root.Run();
    root.Run();  // the grandchild steps and names no target
    ASSERT_EQ(g_live, 3);
    EXPECT_EQ(root.Run(), 0);
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(root.GetRefCount(), 0);
    EXPECT_TRUE(root.IsUnstarted());
}

TEST_F(ProcessTree, RootThatFinishesEndsRunToCompletion) {
    Probe root;
    root.onStep = [](Probe& p) {
        if (p.steps == 1) {
            LinkChild(p)->onStep = FinishToParent;
        } else {
            p.SetNextProcess(nullptr, 0);
        }
    };
    root.RunToCompletion();
    EXPECT_EQ(root.steps, 2);
    EXPECT_EQ(root.GetRefCount(), 0);
    EXPECT_EQ(g_live, 1);
}

TEST_F(ProcessTree, DestroyingARootReleasesItsSubtreeAndItsPendingNext) {
    {
        auto root = std::make_unique<Probe>();
        root->onStep = [](Probe& p) {
            if (p.steps == 1) {
                LinkChild(p)->onStep = [](Probe& c) {
                    if (c.steps == 1) {
                        LinkChild(c, "grandchild");
                    }
                };
            }
        };
        root->Run();
        root->Run();
        ASSERT_EQ(g_live, 3);
        // Pending but not yet started: the grandchild still has to be freed.
        EXPECT_TRUE(root->GetDeepest()->HasPendingTransition());
    }
    EXPECT_EQ(g_live, 0);

    {
        Probe root;
        LinkChild(root);  // linked before the root ever ran
        EXPECT_EQ(g_live, 2);
    }
    EXPECT_EQ(g_live, 0);
}

TEST_F(ProcessTree, OnLinkedIsCalledOnlyForProcessesOutsideTheLinkersLine) {
    Probe root;
    Probe* child = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            child = LinkChild(p);
        }
    };
    root.Run();
    root.Run();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->linked, 1);

    child->SetNextProcess(child, 0);  // itself
    child->SetNextProcess(&root, 0);  // an ancestor
    root.SetNextProcess(child, 0);    // on the root's active-child chain
    root.SetNextProcess(&root, 0);    // no transition after all
    child->SetNextProcess(child, 0);
    EXPECT_EQ(root.linked, 0);
    EXPECT_EQ(child->linked, 1);
    EXPECT_FALSE(root.HasPendingTransition());
}

TEST_F(ProcessTree, SetNextProcessAnswersThePreviousPendingNext) {
    Probe root;
    EXPECT_EQ(root.SetNextProcess(nullptr, 0), &root);  // nothing was pending
    auto* child = new Probe(&root);
    EXPECT_EQ(root.SetNextProcess(child, 1), nullptr);  // null: the root's finish
    EXPECT_EQ(root.SetNextProcess(&root, 0), child);
    // Nothing releases the re-linked child: the caller that drops it does.
    EXPECT_EQ(child->GetRefCount(), 1);
    child->Release();
    EXPECT_EQ(g_live, 1);
}

TEST_F(ProcessTree, AProcessReleasedTwiceReleasesItsPendingNextOnce) {
    Probe root;
    auto* held = new Probe(&root, "held");
    held->AddRef();
    held->AddRef();  // a second holder
    held->SetNextProcess(new Probe(held, "pending"), 1);
    EXPECT_EQ(held->Release(), 1);  // the pending next goes with the first release
    EXPECT_EQ(g_live, 2);
    EXPECT_EQ(held->Release(), 0);  // and is not reached again through a stale link
    EXPECT_EQ(g_live, 1);
}

TEST_F(ProcessTree, AProcessReleasedTwiceReleasesItsActiveChildOnce) {
    Probe root;
    auto* held = new Probe(&root, "held");
    held->AddRef();
    held->AddRef();  // a second holder
    // A child whose parent is the root: its own release does not clear the
    // held process's link to it, so only the cut link keeps it from a second
    // release.
    auto* child = new Probe(&root, "child");
    child->AddRef();
    held->SetActiveChild(child);
    EXPECT_EQ(held->Release(), 1);  // the active child goes with the first release
    EXPECT_EQ(g_live, 2);
    EXPECT_EQ(held->Release(), 0);  // and is not reached again through a stale link
    EXPECT_EQ(g_live, 1);
}

TEST_F(ProcessTree, DroppingARelinkedSiblingLeavesTheRunningChildInPlace) {
    Probe root;
    Probe* child = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            child = LinkChild(p);
            child->onStep = [](Probe& c) {
                if (c.steps == 1) {
                    // Names a sibling, then thinks better of it.
                    c.SetNextProcess(new Probe(c.GetParent(), "sibling"), 1);
                    CProcess* dropped = c.SetNextProcess(&c, 0);
                    dropped->Release();
                }
            };
        }
    };
    root.Run();
    root.Run();
    EXPECT_EQ(g_live, 2);
    EXPECT_EQ(root.GetActiveChild(), child);
    root.Run();
    EXPECT_EQ(child->steps, 2);
}

TEST_F(ProcessTree, SignalByIdReachesTheFirstCarrierOnTheActiveChain) {
    Probe root;
    Probe* resolver = nullptr;
    Probe* trigger = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            resolver = LinkChild(p, "resolver");
            resolver->SetId(22000);
            resolver->onStep = [&](Probe& r) {
                if (r.steps == 1) {
                    trigger = LinkChild(r, "trigger");
                    trigger->SetId(20000);
                }
            };
        }
    };
    root.Run();
    root.Run();
    ASSERT_NE(trigger, nullptr);

    // From any process of the tree, and before the trigger is even active.
    EXPECT_EQ(resolver->SignalById(20000, 1001), 0);
    EXPECT_EQ(trigger->GetSignal(), 0);
    root.Run();
    EXPECT_EQ(trigger->SignalById(22000, 1003), 1);
    EXPECT_EQ(resolver->GetSignal(), 1003);
    EXPECT_EQ(root.SignalById(20000, 1002), 1);
    EXPECT_EQ(trigger->GetSignal(), 1002);

    EXPECT_EQ(root.SignalById(12345, 9), 0);
    EXPECT_EQ(root.GetSignal(), 0);
    EXPECT_EQ(resolver->GetSignal(), 1003);
    EXPECT_EQ(trigger->GetSignal(), 1002);
    EXPECT_EQ(trigger->SetSignal(0), 1002);
}

TEST_F(ProcessTree, MenuCommandsAndNotificationsGoToTheDeepestProcess) {
    Probe root;
    Probe* child = nullptr;
    root.onStep = [&](Probe& p) {
        if (p.steps == 1) {
            child = LinkChild(p);
        }
    };
    EXPECT_EQ(root.DispatchMenuCommand(11000), 11001);
    root.Run();
    root.Run();
    EXPECT_EQ(root.DispatchMenuCommand(11005), 11006);
    EXPECT_EQ(child->lastMenu, 11005);
    EXPECT_EQ(root.lastMenu, 11000);
    EXPECT_EQ(root.DispatchNotify(2003, (7 << 16) | 9, 1), 1);
    EXPECT_EQ(child->lastNotify, (std::vector<int>{2003, (7 << 16) | 9, 1}));
    EXPECT_TRUE(root.lastNotify.empty());
}

// Availability with a refusal reason that IsAvailable sets.
class Refuser : public CProcess {
public:
    int messageId = -1;
    const char* text = nullptr;
    int available = 1;
    void Step() override {}
    int IsAvailable() override {
        if (messageId != -1) {
            SetRefusalMessageId(messageId);
        }
        if (text) {
            SetRefusalText(text);
        }
        return available;
    }
    void FormatReason(std::string& out, int32_t id) override {
        out = "reason " + std::to_string(id);
    }
};

TEST(ProcessAvailability, ReasonComesFromTheMessageIdElseTheText) {
    struct Case {
        int messageId;
        const char* text;
        int available;
        int expectedHasReason;
        std::string expectedText;
    };
    const Case cases[] = {
        {-1, nullptr, 1, 0, ""},
        {-1, "\xa1\xb0 no force", 0, 1, "\xa1\xb0 no force"},
        {7090, nullptr, 0, 1, "reason 7090"},
        {7090, "ignored", 0, 1, "reason 7090"},
    };
    for (const Case& c : cases) {
        Refuser p;
        p.messageId = c.messageId;
        p.text = c.text;
        p.available = c.available;
        EXPECT_EQ(p.CheckAvailable(), c.available);
        std::string reason = "stale";
        EXPECT_EQ(p.GetReasonText(reason), c.expectedHasReason);
        EXPECT_EQ(reason, c.expectedText);
    }
}

TEST(ProcessAvailability, CheckAvailableClearsAnOldReason) {
    Refuser p;
    p.messageId = 8000;
    p.available = 0;
    EXPECT_EQ(p.CheckAvailable(), 0);
    p.messageId = -1;
    p.available = 1;
    EXPECT_EQ(p.CheckAvailable(), 1);
    std::string reason;
    EXPECT_EQ(p.GetReasonText(reason), 0);
    EXPECT_EQ(p.GetRefusalMessageId(), -1);
}

class Document : public IGameDocument {
public:
    CKeldDoc* AsKeldDoc() override { return nullptr; }
    CVOWindow* GetViewById(std::int32_t id) const override {
        lastViewId = id;
        return nullptr;
    }
    int DispatchNotify(int, int, int) override { return 0; }
    int DispatchMenuCommand(int) override { return 0; }
    mutable std::int32_t lastViewId = 0;
};

TEST(ProcessDocument, ChildrenTakeTheRootsDocumentAndRootsFallBackToTheActiveOne) {
    Document given;
    Document active;
    SetActiveGameDocument(&active);
    {
        Probe fallback;
        EXPECT_EQ(fallback.GetDocument(), &active);
    }
    Refuser unused;  // made without a document
    EXPECT_EQ(unused.GetDocument(), &active);
    SetActiveGameDocument(nullptr);

    Probe root;
    EXPECT_EQ(root.GetDocument(), nullptr);

    struct DocRoot : public CProcess {
        explicit DocRoot(IGameDocument* doc) : CProcess(nullptr, doc) {}
        void Step() override {}
    } docRoot(&given);
    Probe child(&docRoot);
    EXPECT_EQ(child.GetDocument(), &given);
    EXPECT_EQ(child.GetDoc(), nullptr);
    EXPECT_EQ(child.GetView(), nullptr);
    EXPECT_EQ(given.lastViewId, kFirstPaneViewId);
}

}  // namespace
