#pragma once

#include "drives/solvane/link/solvane_records.h"
#include "model/native_id.h"

#include <string>

namespace zkx {
class ParameterObjectObserver;
}

namespace Solvane {

class SolvaneParameterObjectVector;

// Turns the drive's value records into properties of the vector. Rules that
// depend on single parameter numbers (packed fields, times, serial numbers,
// error history, speed scaling) differ between the two variants. Every store
// tells the observer what it changed.
class SolvaneValueDecoder {
public:
    explicit SolvaneValueDecoder(SolvaneParameterObjectVector& vector) : vector_(vector) {}

    // A parameter or actual value: the variant's own rule for the id, else
    // the generic conversion. Answers true.
    bool ApplyValueRecord(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    // The variant's rules by parameter number; true when they handled the id.
    bool ApplyStandardSpecialValue(zkx::NativeID id, const SolvaneValueRecord& record,
                                   zkx::ParameterObjectObserver* observer);
    bool ApplyESpecialValue(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);

private:
    // The conversion of a value record without a rule of its own.
    void StoreValueRecord(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    // Either variant's rules that both share.
    bool ApplySharedSpecialValue(zkx::NativeID id, const SolvaneValueRecord& record,
                                 zkx::ParameterObjectObserver* observer);
    void StorePackedFields(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    void StoreTimeText(zkx::NativeID id, const std::wstring& text, zkx::ParameterObjectObserver* observer);
    void StoreErrorHistory(const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    void StoreErrorHistoryTime(zkx::NativeID id, const SolvaneValueRecord& record,
                               zkx::ParameterObjectObserver* observer);
    void StoreFourWords(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    void StoreSerialNumber(zkx::NativeID id, const SolvaneValueRecord& record, zkx::ParameterObjectObserver* observer);
    // The first record under id + 1000, the second under id + 2000.
    void StorePair(zkx::NativeID id, const SolvaneValueRecord& first, const SolvaneValueRecord& second,
                   zkx::ParameterObjectObserver* observer);

    SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
