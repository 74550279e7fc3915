#pragma once
// A dialog that only holds visual objects, in a list of its own, as a
// list dialog's frame pieces stand in its dialog's list: the frame
// builders' tests build into it and read the objects back.

#include "framework/dialog.h"
#include "framework/visual_object_list.h"

class ObjectsDialog : public CDialog {
public:
    ObjectsDialog() : CDialog(nullptr) {}
    ~ObjectsDialog() override { objects.RemoveAll(true); }
    CVisualObjectList* GetVisualObjectList() override { return &objects; }

    CVisualObjectList objects;
};
