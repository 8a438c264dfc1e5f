#pragma once

#include "model/native_id.h"

#include <string_view>

namespace zkx {

class ParameterObject;

// What happens to parameter objects. The model itself sends only OnCreated
// (a vector made a new object) and OnPropertyChanged (a property was created
// or took another value); the other notifications belong to the documents.
// Every answer is true by default and no sender looks at it.
class ParameterObjectObserver {
public:
    virtual ~ParameterObjectObserver() = default;

    virtual bool OnNotifyA(NativeID, ParameterObject*) { return true; }
    virtual bool OnNotifyB(NativeID, ParameterObject*) { return true; }
    virtual bool OnCreated(NativeID, ParameterObject*) { return true; }
    virtual bool OnPropertyChanged(NativeID, ParameterObject*, std::wstring_view) { return true; }
    virtual bool OnChanged(NativeID, ParameterObject*) { return true; }
    virtual bool OnNotifyC(NativeID, ParameterObject*) { return true; }
    virtual bool OnNotifyD(NativeID, ParameterObject*) { return true; }
};

} // namespace zkx
