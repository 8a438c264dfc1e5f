/*
 * Keeps at most one pending document processor in a process-wide slot guarded by a mutex.
 * Registering overwrites the slot, while taking moves the processor out, so a second take gets
 * null until the next registration.
 */
#include "drives/dravik/document/dravik_document_processor.h"

#include <mutex>
#include <utility>

namespace dravik {
namespace {

struct ProcessorSlot {
    std::mutex mutex;
    std::unique_ptr<DravikDocumentProcessor> processor;
};

ProcessorSlot& Slot()
{
    static ProcessorSlot slot;
    return slot;
}

} // namespace

void RegisterDocumentProcessor(std::unique_ptr<DravikDocumentProcessor> processor)
{
    ProcessorSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    slot.processor = std::move(processor);
}

std::unique_ptr<DravikDocumentProcessor> TakeDocumentProcessor()
{
    ProcessorSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    return std::move(slot.processor);
}

} // namespace dravik
