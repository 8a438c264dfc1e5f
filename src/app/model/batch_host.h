#pragma once

#include <string>

// What a batch run needs of the application beyond the foundation's
// services: the raw interface value and the failure that sets the exit
// status. The program's application implements it; without one (window
// tests) a run has no interface and a failure changes nothing.
class BatchHost {
public:
    // The value of -i alone.
    virtual const std::wstring& GetInterface() const = 0;
    // Exit status 1 from now on, and the run log reads "Return (1)".
    virtual void SetBatchFailed() = 0;

protected:
    ~BatchHost() = default;
};
