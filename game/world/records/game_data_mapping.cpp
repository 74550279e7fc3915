/*
 * Finds the cheapest way between two map objects, or the reach of one, and turns it into a list of
 * records. GetResultList drives it: Prepare sets up the node array and picks the start, Run
 * spreads costs outward from there, and then either FindPath walks from source to target or a scan
 * collects the nodes within the limit. The steps share nodes_, start_ and sourceFirst_, so Prepare
 * must succeed before the other two have anything to work on. Node arrays pass from a finished map
 * to a later one on the same thread.
 */
#include "game/world/records/game_data_mapping.h"

#include <algorithm>

#include "game/world/records/bucket_queue.h"
#include "game/world/records/data_list.h"

namespace {

// Route searches run many times a day, each over a node array up to the size
// of the map. The arrays of finished searches are kept for the next ones: a
// fresh array of that size costs the allocator new pages each time, more
// than the search itself.
constexpr size_t kSpareNodeArrays = 4;

// One list per thread, so taking and returning an array needs no lock.
std::vector<std::vector<MappingNode>>& SpareNodeArrays() {
    thread_local std::vector<std::vector<MappingNode>> spare;
    return spare;
}

}  // namespace

CGameDataMapping::CGameDataMapping(int count, CGameData* source, CGameData* target, int limit)
    : nodeCount_(std::max(count, 0)), source_(source), target_(target), costLimit_(limit) {}

CGameDataMapping::~CGameDataMapping() {
    std::vector<std::vector<MappingNode>>& spare = SpareNodeArrays();
    // A map that never allocated has nothing to give back; with four arrays already waiting, this
    // one is freed with the map.
    if (nodes_.capacity() > 0 && spare.size() < kSpareNodeArrays) {
        spare.push_back(std::move(nodes_));
    }
}

bool CGameDataMapping::IsWithinLimit(int cost) const {
    // The upper bound keeps unreached nodes out: a limit of 100000 becomes 60000, still below
    // their cost of 60001. A limit of 0 or less counts as 1.
    return cost <= std::min(std::max(costLimit_, 1), kMappingMaxCost);
}

const MappingNode* CGameDataMapping::GetNode(int i) const {
    return NodeAt(i);
}

MappingNode* CGameDataMapping::NodeAt(int i) {
    if (i < 0 || i >= nodeCount_ || static_cast<size_t>(i) >= nodes_.size()) {
        return nullptr;
    }
    return &nodes_[static_cast<size_t>(i)];
}

void CGameDataMapping::GetGridNeighbours(MappingNodeList& list, int i, int width) const {
    auto add = [&](int n) {
        const MappingNode* node = NodeAt(n);
        if (node != nullptr && node->step != kImpassableStep) {
            list.push_back(n);
        }
    };
    // The column test stops a step from wrapping into the next row: with width 10, node 9 has 9 %
    // 10 + 1 = 10, so node 10 is not its right neighbour.
    if (i % width + 1 < width) {
        add(i + 1);
    }
    if (i + width < nodeCount_) {
        add(i + width);
    }
    if (i % width > 0) {
        add(i - 1);
    }
    if (i - width >= 0) {
        add(i - width);
    }
}

const MappingNode* CGameDataMapping::NodeAt(int i) const {
    if (i < 0 || i >= nodeCount_ || static_cast<size_t>(i) >= nodes_.size()) {
        return nullptr;
    }
    return &nodes_[static_cast<size_t>(i)];
}

void CGameDataMapping::InitNodes(MappingNode* nodes, int count) {
    for (int i = 0; i < count; ++i) {
        nodes[i].index = i;
        nodes[i].key = KeyOfNode(i);
        nodes[i].flags |= MappingNode::kInUse;
    }
}

void CGameDataMapping::FindNodes(MappingNodeList& list, int& first, const CGameData* object) {
    first = -1;
    if (object == nullptr) {
        return;
    }
    const int node = NodeOfKey(KeyOfObject(object));
    if (NodeAt(node) != nullptr) {
        list.push_back(node);
        first = node;
    }
}

int CGameDataMapping::PickBest(const MappingNodeList& list) {
    int best = -1;
    int bestCost = 0;
    for (int32_t n : list) {
        const MappingNode* node = NodeAt(n);
        // The strict comparison keeps the earlier of two equal nodes, so the order of the
        // neighbour list decides which of several equally cheap routes is read out.
        if (node != nullptr && (best < 0 || node->cost < bestCost)) {
            best = n;
            bestCost = node->cost;
        }
    }
    return best;
}

bool CGameDataMapping::MarkObject(const CGameData* object, uint8_t mark, int& first) {
    scratch_.clear();
    FindNodes(scratch_, first, object);
    MappingNode* head = NodeAt(first);
    // An object without nodes marks nothing: there is no node to write, and
    // the route it asks for is empty.
    if (head == nullptr) {
        first = -1;
        return false;
    }
    head->flags |= mark;
    // Grid neighbour lists leave out nodes of step 255. Without this the search could not meet the
    // source's first node, nor the route step onto the target's.
    if (head->step == kImpassableStep) {
        head->step = 1;
    }
    // The object's own places can be entered, dearly.
    for (int32_t n : scratch_) {
        MappingNode* node = NodeAt(n);
        if (node != nullptr && node->step == kImpassableStep) {
            // 251 is below 255, so these nodes appear in neighbour lists, yet a way around them
            // wins unless it costs more.
            node->step = 251;
        }
    }
    return true;
}

bool CGameDataMapping::Prepare() {
    start_ = -1;
    sourceFirst_ = -1;
    if (nodes_.empty() && nodeCount_ > 0) {
        std::vector<std::vector<MappingNode>>& spare = SpareNodeArrays();
        if (!spare.empty()) {
            nodes_ = std::move(spare.back());
            spare.pop_back();
        }
        // A reused array still holds the nodes of an earlier search; assign overwrites them with
        // fresh ones and reuses the memory. It happens only while nodes_ is empty, so one map
        // object serves one search.
        nodes_.assign(static_cast<size_t>(nodeCount_), MappingNode());
    }
    if (nodes_.empty()) {
        return false;
    }
    // Must come before the marking, which looks at the step each node has been given and changes
    // the impassable ones.
    InitNodes(nodes_.data(), nodeCount_);
    if (target_ != nullptr) {
        int targetFirst = -1;
        if (!MarkObject(source_, MappingNode::kSourceMark, sourceFirst_) ||
            !MarkObject(target_, MappingNode::kTargetMark, targetFirst)) {
            return false;
        }
        start_ = targetFirst;
    } else {
        scratch_.clear();
        FindNodes(scratch_, sourceFirst_, source_);
        for (int32_t n : scratch_) {
            if (MappingNode* node = NodeAt(n)) {
                // Moving between the source's own places is free, so the reach is measured from
                // the object as a whole although the search starts at its first node. No source
                // mark is set here, so Run has no early stop in this mode.
                node->step = 0;
            }
        }
        start_ = sourceFirst_;
    }
    MappingNode* start = NodeAt(start_);
    if (start == nullptr) {
        return false;
    }
    start->cost = 0;
    return true;
}

void CGameDataMapping::Run() {
    MappingNode* start = NodeAt(start_);
    if (start == nullptr) {
        return;
    }
    // A reach map needs no node beyond the limit: nothing past it can lead
    // back under it.
    const bool reach = target_ == nullptr;
    BucketQueue open;
    open.Push(0, start_);
    MappingNodeList neighbours;
    open.Drain(0, [&](int32_t n, int cost) {
        const MappingNode& node = nodes_[static_cast<size_t>(n)];
        // A node is pushed again when a cheaper way to it turns up. An entry whose cost differs
        // from the node's present cost is out of date: if a node was pushed at 9 and then at 6,
        // the entry of 9 is skipped.
        if (node.cost != cost || (reach && !IsWithinLimit(cost))) {
            return true;
        }
        neighbours.clear();
        GetNeighbours(neighbours, n);
        for (int32_t m : neighbours) {
            MappingNode* next = NodeAt(m);
            if (next == nullptr) {
                continue;
            }
            // Tested before the cost is updated, so the source's first node keeps its unreached
            // cost. FindPath does not need it, as it starts there and compares neighbours only.
            if ((next->flags & MappingNode::kSourceMark) != 0) {
                return false;
            }
            const int c = cost + next->step;
            // The cap keeps real costs apart from the unreached mark of 60001 and within 16 bits.
            // In a reach map a node just past the limit still gets its cost: with limit 5, a step
            // of 3 from cost 4 writes 7, which is neither expanded nor listed.
            if (c < next->cost && c <= kMappingMaxCost) {
                next->cost = static_cast<uint16_t>(c);
                open.Push(c, m);
            }
        }
        return true;
    });
}

void CGameDataMapping::FindPath(MappingNodeList& route) {
    route.clear();
    MappingNode* node = NodeAt(sourceFirst_);
    if (node == nullptr) {
        return;
    }
    route.push_back(sourceFirst_);
    node->flags |= MappingNode::kOnRoute;
    MappingNodeList neighbours;
    while ((node->flags & MappingNode::kTargetMark) == 0) {
        neighbours.clear();
        GetNeighbours(neighbours, route.back());
        const int best = PickBest(neighbours);
        MappingNode* next = NodeAt(best);
        // The mark prevents an endless walk between nodes that point at each other, as can happen
        // where no costs were spread. The route then ends early and keeps what was collected, at
        // least the source.
        if (next == nullptr || (next->flags & MappingNode::kOnRoute) != 0) {
            break;
        }
        next->flags |= MappingNode::kOnRoute;
        route.push_back(best);
        node = next;
    }
    // Clears the scratch bit again, leaving the other flags as the search set them.
    for (int32_t n : route) {
        nodes_[static_cast<size_t>(n)].flags &= static_cast<uint8_t>(~MappingNode::kOnRoute);
    }
}

int CGameDataMapping::GetResultList(CKeldDataList& list) {
    list.RemoveAll();
    if (!Prepare()) {
        return 0;
    }
    Run();
    if (target_ != nullptr) {
        MappingNodeList route;
        FindPath(route);
        for (int32_t n : route) {
            list.AddTail(ObjectOfKey(nodes_[static_cast<size_t>(n)].key));
        }
    } else {
        for (const MappingNode& node : nodes_) {
            if (IsWithinLimit(node.cost)) {
                list.AddTail(ObjectOfKey(node.key));
            }
        }
    }
    return list.GetCount();
}
