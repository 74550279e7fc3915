#pragma once
// The preparation of a help page's text: its colour escapes rewritten into
// the ones the text control draws, then padded to a whole page of lines.

#include <string>
#include <string_view>

// Copies |source| into |out| with each escape's number and terminator
// rewritten: number 1 becomes 28, number 4 becomes 27, and a 'b' or 's'
// terminator becomes 'm' followed by the escape that ends the colour. A
// text that ends inside an escape ends the conversion there.
void ConvertHelpEscapes(std::string_view source, std::string* out);
// |text| followed by as many newlines as it lacks to hold |lines| of them.
void PadToLines(std::string* out, std::string_view text, int lines);
