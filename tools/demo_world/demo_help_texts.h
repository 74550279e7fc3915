#pragma once
// The demo archive's help texts: the glossary's categories and terms, the
// tutorial's categories and lessons with their pages, and the dialogs'
// context-help topics with their pages, each teaching what it names, in
// UTF-8.

#include <map>
#include <string>

namespace demo {

// Message id -> text, for every message the help tables name (a lesson
// titled by a term keeps the term's title; a topic titled by a lesson keeps
// the lesson's).
std::map<int, std::string> DemoHelpTexts();

}  // namespace demo
