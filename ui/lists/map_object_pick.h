#pragma once
// The player says which of several map objects on one square a click
// meant: a menu of up to five of them by name, each beside a square in its
// force's colour, and "其他" for the list of them all when there are more.

#include <string>
#include <string_view>

#include "platform/window/messages.h"

class CKeldDataList;
class CMapObjectData;

// The map object meant at the click: null for an empty list, a cancelled
// choice or a record that is no valid map object.
CMapObjectData* PickMapObjectAt(const CKeldDataList& objects, platform::Point click);

// An entry's text: 16 one-pixel tabs, the name, then a tab for each of the
// 80 pixels an 8-pixel cell a byte of the name (escapes not counted) does
// not fill.
std::string MapObjectEntryText(std::string_view name);
