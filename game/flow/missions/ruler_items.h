#pragma once
// Items that pass from one realm to another's ruler.

class CForceData;
class CItemData;

// The item moves to the ruler of the receiving force. With report, when
// either force is a player's and the item is valid, the giver's ruler
// handing it to the receiver's ruler is told (message 6283).
void GiveItemToRuler(CForceData* giver, CForceData* receiver, CItemData* item, bool report);
