#pragma once
// The calendar as the processes of the game flow read it: today's date and
// the periodic day test that spreads recurring work (plans, rank reviews)
// over the days of a period.

// Year, month 1..12 and day of month 1..30 of the running game's date.
int GetCurrentYear();
int GetCurrentMonth();
int GetCurrentDay();

// True when at least `delay` days have passed since the scenario's start and
// either `period` is 10 or less (due every day) or today falls in the first
// ten days of the period, counted with `offset` added to the day counter:
// (day counter + offset) mod period < 10. The remainder is taken as a true
// modulo, so a sum below 0 is due on the same days as the sum plus a period.
bool IsPeriodDue(int delay, int period, int offset);
