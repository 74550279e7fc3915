#pragma once
// The demo archive's help texts: the glossary's categories and terms, and
// the tutorial's categories and lessons with their pages, each teaching what
// it names, in UTF-8.

#include <map>
#include <string>

namespace demo {

// Message id -> text, for the help tables' glossary and tutorial messages
// (a lesson titled by a term or a topic gives that message its title).
std::map<int, std::string> DemoHelpTexts();

}  // namespace demo
