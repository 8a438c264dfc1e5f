#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

namespace dravik {

// The drive's parameter (table 9) and panel (table 90) records read into a
// vector: header, limits and both values, then its derived properties. The
// text language parameter with another default name changes the drive
// language and re-applies the template texts.
class DravikRecordDecoder {
public:
    explicit DravikRecordDecoder(DravikParameterObjectVector& vector) : vector_(vector) {}

    bool ApplyParameterRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    bool ApplyMmiRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    // The same without the derived properties, for an object whose values an
    // edit replaces next; the object's id.
    NativeID StoreParameterRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);
    NativeID StoreMmiRecord(const ZIV::ZivParameterRecord& record, ParameterObjectObserver* observer);

private:
    // A record's properties and the texts derived from them.
    static constexpr int kRecordObjectProperties = 18;

    // The object of the id, made when missing.
    zkx::ParameterObject& CreateRecordObject(NativeID id, ParameterObjectObserver* observer);

    DravikParameterObjectVector& vector_;
};

// A vector's parameter or panel object as the record the drive takes.
class DravikRecordBuilder {
public:
    explicit DravikRecordBuilder(const DravikParameterObjectVector& vector) : vector_(vector) {}

    // False with a cleared record for an id outside group 2 (14).
    bool BuildZivParameterRecord(NativeID id, ZIV::ZivParameterRecord& record) const;
    bool BuildZivMmiRecord(NativeID id, ZIV::ZivParameterRecord& record) const;

private:
    void BuildRecordHeader(NativeID id, ZIV::ZivParameterRecord& record) const;

    const DravikParameterObjectVector& vector_;
};

} // namespace dravik
