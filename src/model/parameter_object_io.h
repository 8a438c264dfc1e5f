#pragma once

#include "model/native_id.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zk {
class PropertyMap;
}

namespace zkx {

class ParameterObject;
class ParameterObjectVector;

// Writes one object in some format: its id text, then its properties.
class ParameterObjectWriter {
public:
    virtual ~ParameterObjectWriter() = default;
    virtual bool IsValid() const = 0;
    virtual bool WriteId(std::wstring_view idText) = 0;
    virtual bool WriteProperties(const zk::PropertyMap& properties) = 0;
    virtual bool End() = 0;
};

// Reads one object in some format; an absent field reads as empty text.
class ParameterObjectReader {
public:
    virtual ~ParameterObjectReader() = default;
    virtual bool IsValid() const = 0;
    virtual bool ReadId(std::wstring& idText) = 0;
    virtual bool ReadValue(std::wstring& valueText) = 0;
    virtual bool ReadType(std::wstring& kindName) = 0;
    // False when a value's text did not read as its kind: that property is
    // then kept without a value.
    virtual bool ReadProperties(zk::PropertyMap& properties) = 0;
    virtual bool End() = 0;
};

// Writes a vector object by object; a format supplies the object writers.
// Numbers are written in the "C" locale whatever the thread's locale is.
class ParameterObjectVectorWriter {
public:
    virtual ~ParameterObjectVectorWriter() = default;

    // The listed objects (all for no list) in vector order; stops at the
    // first object that fails. True when every one was written.
    virtual bool Write(const ParameterObjectVector& vector, const std::vector<NativeID>* ids);
    virtual bool Begin() { return true; }
    // None in the base, so nothing can be written without a format.
    virtual std::unique_ptr<ParameterObjectWriter> CreateObjectWriter() { return nullptr; }
    virtual bool WriteObject(const ParameterObject* object, ParameterObjectWriter* writer);
    virtual bool ReleaseObjectWriter(std::unique_ptr<ParameterObjectWriter> writer);
    virtual bool End() { return true; }
};

enum class ParameterListReadResult : int {
    kRead = 0,
    kNoList = 1,  // the list element is missing
    kBadId = 2,   // an object's id is missing or no "#" and 1 to 8 hexadecimal digits
};

// What a read found, for the caller's message: a file's tree has no line
// numbers, so a bad id is named by the object's position and its text.
struct ParameterListReadStatus {
    ParameterListReadResult result = ParameterListReadResult::kRead;
    int element = -1;  // 0-based position of the failing object
    std::wstring idText;
    // The objects with a value whose text did not read as its kind (bytes
    // that were no UTF-8 in a number, say), in list order: each such
    // property is kept without a value. The read goes on past them.
    std::vector<NativeID> unreadValues;
};

// Reads objects into a vector through the virtual Create, so family vectors
// fill new objects from their templates; a present object is read into.
// The value and every property are set with the usual mode, so a changed
// property becomes modified. Numbers are read in the "C" locale.
class ParameterObjectVectorReader {
public:
    virtual ~ParameterObjectVectorReader() = default;

    // False when the list is missing or an id is bad; the objects read
    // before a bad id stay.
    virtual bool Read(ParameterObjectVector& vector);
    virtual bool Begin() { return true; }
    // The reader of the next object, owned by this reader; none at the end
    // and always none in the base.
    virtual ParameterObjectReader* NextObjectReader() { return nullptr; }
    virtual bool ReleaseObjectReader(ParameterObjectReader*) { return true; }
    virtual bool End() { return true; }

    const ParameterListReadStatus& GetStatus() const { return status_; }

private:
    bool ReadObject(ParameterObjectVector& vector, ParameterObjectReader& reader);

    ParameterListReadStatus status_;
};

} // namespace zkx
