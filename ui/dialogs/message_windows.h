#pragma once
// The modal windows that the message API opens when a text is shown at once:
// the narration, the person's and the named message, the still narration,
// the list choice and the yes/no question. CToolkitServices installs the
// toolkit's windows for the application's run; with none installed nothing
// is shown, a question is answered no and a choice is cancelled (-1).
//
// Texts are code page 950 bytes, already formatted.

#include <functional>
#include <string>
#include <vector>

#include "platform/service.h"

class CPersonData;

// The music index that leaves the music as it is.
inline constexpr int kKeepMusic = 27;

// The list choice's check: called with the chosen button's command and the
// chosen value (which it may change); 0 keeps the dialog open.
using SelectCheck = std::function<int(int command, int* value)>;

class IMessageWindows {
public:
    virtual ~IMessageWindows() = default;
    // A centred narration with its sound; its own music unless kKeepMusic.
    virtual void RunNarration(const std::string& text, int sound, int music) = 0;
    // The person's name, force label and face beside the text.
    virtual void RunPersonMessage(const std::string& text, CPersonData* person, int sound,
                                  int position, int forceFlag) = 0;
    // The same from a name, a face number and a second name.
    virtual void RunNamedMessage(const std::string& name, int face, const std::string& text,
                                 int sound, int position, const std::string& secondName) = 0;
    // A narration under a picture of the kind (0, 1 face forms, 2 event
    // still, 3 still).
    virtual void RunStillNarration(int picture, int kind, const std::string& text, int sound,
                                   int music) = 0;
    // The list choice over at least one item: its end code.
    virtual int RunSelectDlg(const std::vector<std::string>& items, const std::string& caption,
                             const SelectCheck& check) = 0;
    // The application's yes/no message box; true for yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

template <>
IMessageWindows& platform::Service<IMessageWindows>::Null();
