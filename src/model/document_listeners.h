#pragma once

#include "model/document_shell.h"
#include "model/native_id.h"
#include "model/parameter_error.h"
#include "model/value_listener_index.h"
#include "model/write_token.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zkx {

// Who hears of a document's changes: the value listeners of each id, the
// oscilloscope's listeners, and the writes a window waits for, each under
// its write's token. Notifications are posted through the shell, never
// called, so a handler may call back into the document. GUI thread only.
class DocumentListeners {
public:
    explicit DocumentListeners(DocumentShell& shell) : shell_(shell) {}
    DocumentListeners(const DocumentListeners&) = delete;
    DocumentListeners& operator=(const DocumentListeners&) = delete;

    // A value listener is added once per (handler, event id, id). Appends;
    // a repeat is dropped when the list is next read. Inline, since a grid
    // registers each of thousands of rows in one go.
    void AddValueListener(ListenerHandle handler, int32_t eventId, NativeID id)
    {
        valueListeners_.Add({handler, eventId, id});
        indexValid_ = false;
    }
    // Room for count more value listeners, for one who is about to add many.
    void ReserveValueListeners(size_t count);
    void AddScopeListener(ListenerHandle handler, int32_t eventId);
    // Every entry of the handler in all three lists; the rest keep their order.
    void RemoveListener(ListenerHandle handler);
    // Family write hooks number each write a window may wait for, whether
    // or not one waits for it, and register who waits for its result under
    // the write's token.
    WriteToken NextWriteToken() { return ++lastWriteToken_; }
    void AddPendingWrite(ListenerHandle handler, int32_t eventId, NativeID id, WriteToken token);
    const std::vector<ValueListenerEntry>& GetValueListeners() const { return valueListeners_.Entries(); }
    const std::vector<PendingWrite>& GetPendingWrites() const { return pendingWrites_; }
    const std::vector<ValueListenerEntry>& GetScopeListeners() const { return scopeListeners_; }

    void NotifyValueListeners(NativeID id);
    void NotifyValueListenersForIds(const std::vector<NativeID>& ids);
    // Every listener of a group-2 id, with its own id.
    void NotifyParameterListeners();
    // Each pending entry of the id that the reply of the write with the
    // token answers gets the error once and is removed.
    void NotifyPendingWrite(NativeID id, WriteToken token, ParameterError error, WriteMatch match = WriteMatch::kOwn);
    void NotifyWriteResult(NativeID id, WriteToken token, int32_t resultCode, WriteMatch match = WriteMatch::kOwn);
    void NotifyScopeListeners(int32_t value);
    void NotifyScopeResult(int32_t resultCode);

private:
    void Post(ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra);
    ValueListenerIndex& Index();

    DocumentShell& shell_;
    ValueListenerList valueListeners_;
    // Rebuilt after a change of the list, so bulk notifications do not scan
    // it per id.
    ValueListenerIndex index_;
    bool indexValid_ = false;
    std::vector<PendingWrite> pendingWrites_;
    WriteToken lastWriteToken_ = kNoWriteToken;
    std::vector<ValueListenerEntry> scopeListeners_;
};

} // namespace zkx
