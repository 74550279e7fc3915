#pragma once
// Announcements that only format and show: none changes a record.

class CHeihouData;
class CPersonData;

// A person has learned a tactic: a player's person's in a narration window
// (or the list), another's only on the map's list.
void AnnounceTacticLearned(CPersonData* person, const CHeihouData* tactic);
