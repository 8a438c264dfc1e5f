#pragma once

// A window of a document's parameter list whose rows depend on the drive
// type: after a write of the drive type the document requests the
// drive-type flags again, and the reply goes to the window's grid, which
// then chooses its rows anew. The document finds these windows among its
// main window's children without knowing their classes.

#include "zkx/threads/reply_target.h"

class DriveTypeFlagsReceiver {
public:
    virtual zkx::ReplyToken GetDriveTypeFlagsTarget() const = 0;

protected:
    ~DriveTypeFlagsReceiver() = default;
};
