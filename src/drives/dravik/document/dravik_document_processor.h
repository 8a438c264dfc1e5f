#pragma once

#include <memory>

namespace dravik {

class DravikDocumentCore;

// Work an add-on does on the next simulator document once its parameters
// are in place, before its feature options are set.
class DravikDocumentProcessor {
public:
    virtual ~DravikDocumentProcessor() = default;
    virtual void Process(DravikDocumentCore& document) = 0;
};

// Remembers one processor, replacing any registered before; the next
// simulator document runs it once and forgets it. GUI thread.
void RegisterDocumentProcessor(std::unique_ptr<DravikDocumentProcessor> processor);
// The registered processor, which is forgotten here; none when there is none.
std::unique_ptr<DravikDocumentProcessor> TakeDocumentProcessor();

} // namespace dravik
