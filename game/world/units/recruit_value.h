#pragma once
// The recruit command's success value: the percentage chance that a person
// (a captive or a free person) accepts a recruiter's offer; 0 or less means
// no chance.

class CPersonData;

// Of the recruiter's offer to the target. One officer (key 177) has a
// scripted recruit event of his own: when the caller found it ready for
// this pair (`scriptedEventReady`), the offer always succeeds (100).
int RecruitSuccessValue(const CPersonData* recruiter, const CPersonData* target,
                        bool scriptedEventReady = false);
