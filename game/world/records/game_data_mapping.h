#pragma once
// Route and reach maps: a graph of map places (regional buildings, squares or
// fifths of a square) searched once from a start node by uniform cost. With
// a target the map answers the cheapest route from its source to the target;
// without one, every place within the cost limit of the source. A map is a
// short-lived object built on the stack, searched once and read out as a
// list of records.
//
// The search runs from the target toward the source, so the route is read
// from the source by walking down the cost field. Subclasses decide what a
// node is, what entering it costs and which nodes are neighbours.

#include <cstdint>
#include <vector>

#include "game/world/records/geometry.h"

class CGameData;
class CKeldDataList;

// The largest cost a map reports; a node that the search never reached; a
// node that can never be entered.
inline constexpr int kMappingMaxCost = 60000;
inline constexpr uint16_t kMappingUnreached = 60001;
inline constexpr uint16_t kMappingImpassable = 60002;
// The step of a node that can never be entered.
inline constexpr uint8_t kImpassableStep = 255;
// The window (all -1) of a map over part of the map that covers nothing.
inline constexpr CIntRect kNoMappingWindow(-1, -1, -1, -1);

struct MappingNode {
    static constexpr uint8_t kSourceMark = 0x01;
    static constexpr uint8_t kTargetMark = 0x02;
    // Scratch mark of the route being read out.
    static constexpr uint8_t kOnRoute = 0x04;
    static constexpr uint8_t kInUse = 0x80;

    // Node numbers and keys are 32-bit: a square map holds up to 40,000
    // nodes.
    int32_t index = -1;
    int32_t key = -1;
    // From the search's start node; kMappingUnreached or kMappingImpassable.
    uint16_t cost = kMappingUnreached;
    // What entering the node costs; kImpassableStep never.
    uint8_t step = kImpassableStep;
    uint8_t flags = 0;
};

// Node numbers, in the order a subclass gives them.
using MappingNodeList = std::vector<int32_t>;

class CGameDataMapping {
public:
    CGameDataMapping(int count, CGameData* source, CGameData* target, int limit);
    virtual ~CGameDataMapping();
    CGameDataMapping(const CGameDataMapping&) = delete;
    CGameDataMapping& operator=(const CGameDataMapping&) = delete;

    // Empties the list, searches and fills it: with a target the route from
    // the source to the target (source first), else every node within the
    // limit in node order. A source or target without nodes gives an empty
    // list. Returns the count.
    int GetResultList(CKeldDataList& list);
    // cost <= min(max(limit, 1), 60000).
    bool IsWithinLimit(int cost) const;

    int GetNodeCount() const { return nodeCount_; }
    int GetCostLimit() const { return costLimit_; }
    CGameData* GetSource() const { return source_; }
    CGameData* GetTarget() const { return target_; }
    // Node i after a search; null outside the array or before a search.
    const MappingNode* GetNode(int i) const;

protected:
    // Every node: its index, its key and the in-use mark.
    virtual void InitNodes(MappingNode* nodes, int count);
    // The nodes of an object into the list and its first node (-1 with no
    // nodes). Base: the one node of the object's key.
    virtual void FindNodes(MappingNodeList& list, int& first, const CGameData* object);
    // The nodes next to node i that can be entered, in the order the search
    // and the route reader take them.
    virtual void GetNeighbours(MappingNodeList& list, int i) = 0;
    // The node of least cost; the first of equal ones. -1 for an empty list.
    virtual int PickBest(const MappingNodeList& list);
    virtual CGameData* ObjectOfKey(int key) const = 0;
    // -1 for an object that has no key here.
    virtual int KeyOfObject(const CGameData* object) const = 0;
    virtual int KeyOfNode(int i) const { return i; }
    virtual int NodeOfKey(int key) const { return key; }

    // The enterable four neighbours of node i in a grid of nodes `width`
    // wide: right, down, left, up, the order ties are broken in.
    void GetGridNeighbours(MappingNodeList& list, int i, int width) const;
    // The node, or null outside the array.
    MappingNode* NodeAt(int i);
    const MappingNode* NodeAt(int i) const;
    void SetTarget(CGameData* target) { target_ = target; }
    void SetCostLimit(int limit) { costLimit_ = limit; }
    void SetNodeCount(int count) { nodeCount_ = count; }

    // The steps of the search, for the subclasses that read their own way.
    // Prepare: allocate, initialise and mark; false when the start, source
    // or target has no nodes (then nothing is searched).
    bool Prepare();
    void Run();
    // The route from the source's first node down the cost field to the
    // target.
    void FindPath(MappingNodeList& route);

private:
    // Marks the first node of the object and lets its other nodes be
    // entered; false (nothing written) when it has no nodes.
    bool MarkObject(const CGameData* object, uint8_t mark, int& first);

    std::vector<MappingNode> nodes_;
    int nodeCount_;
    CGameData* source_;
    CGameData* target_;
    int costLimit_;
    int start_ = -1;
    int sourceFirst_ = -1;
    MappingNodeList scratch_;
};
