#pragma once
// FormatNumbers: a printf format of one or two whole numbers filled in, the
// way the commands' dialogs write their values ("%d/%d", "%d日").

#include <string>

class CPersonData;

std::string FormatNumbers(const char* format, int a);
std::string FormatNumbers(const char* format, int a, int b);

// "%3d" of the person's parameter, "" without a valid person.
std::string PersonParamText(const CPersonData* person, int param);
