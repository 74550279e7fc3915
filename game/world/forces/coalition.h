#pragma once
// The coalition: a league of realms against one strong realm. The force
// flags mark its leader, members and target; the scenario information
// counts its time.

class CForceData;

// Every realm leaves the coalition; its counter becomes 0.
void EndCoalition();
// The news of the coalition's end by type: 0 and 1 its leader's (alive,
// dead), 2 too few members, 3, 4 and 5 its target's; then the list text,
// EndCoalition and the units stepping out of buildings now hostile.
void ShowCoalitionNews(int type);
// The coalition ends for the change of this realm, when it ends the
// coalition: its leader's or target's end, or too few members left.
void AnnounceCoalitionChange(CForceData* force);
// While a coalition lasts: when the fallen realm is its target and the
// conqueror one of its side, the victory is announced, the conqueror gains
// 15 base standing and the coalition ends. 1 then, else 0.
int CoalitionTargetFalls(CForceData* conqueror, CForceData* fallen);
// While a coalition lasts and both realms are of it: the member's defeat at
// the hands of the other is announced, the member loses 50 base standing,
// every other member's relation toward it falls to min(relation - 30, 35),
// and its serving persons besides the ruler lose loyalty by their honour.
// The coalition ends when the member led it or fewer than three members
// were left; otherwise the member leaves it.
void CoalitionMemberDefeated(CForceData* member, CForceData* other);
