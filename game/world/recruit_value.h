#pragma once
// The recruit command's success value: the percentage chance that a person
// (a captive or a free person) accepts a recruiter's offer; 0 or less means
// no chance.

class CPersonData;

// Of the recruiter's offer to the target. The scripted battle that a recruit
// attempt on one officer sets off is not counted here: the recruit command
// asks the events for it first.
int RecruitSuccessValue(const CPersonData* recruiter, const CPersonData* target);
