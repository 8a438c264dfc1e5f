/*
 * Moves parameter objects between a vector and some list format, leaving the format to virtual
 * readers and writers. Write and Read both open with Begin, handle one object at a time through a
 * reader or writer that is released afterwards, and call End even when an object failed. A failed
 * Begin returns at once, without End. The numeric "C" locale is held for the whole run, so it
 * covers the format's own calls as well.
 */
#include "model/parameter_object_io.h"

#include "model/native_id_list.h"
#include "model/parameter_id_text.h"
#include "model/parameter_object_vector.h"
#include "zk/platform/c_locale.h"

#include <algorithm>

namespace zkx {

bool ParameterObjectVectorWriter::Write(const ParameterObjectVector& vector, const std::vector<NativeID>* ids)
{
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    if (!Begin())
        return false;
    bool written = true;
    for (int i = 0; i < vector.GetCount() && written; ++i) {
        const ParameterObject* object = vector.GetAt(i);
        // A listed id that the vector does not hold goes unnoticed: the result can still be true.
        if (ids != nullptr && std::find(ids->begin(), ids->end(), object->GetId()) == ids->end())
            continue;
        std::unique_ptr<ParameterObjectWriter> writer = CreateObjectWriter();
        written = WriteObject(object, writer.get());
        ReleaseObjectWriter(std::move(writer));
    }
    // End stands first so that it also runs after a failed object; the other order would skip it.
    return End() && written;
}

bool ParameterObjectVectorWriter::WriteObject(const ParameterObject* object, ParameterObjectWriter* writer)
{
    if (writer == nullptr || object == nullptr || !writer->IsValid())
        return false;
    const bool written =
        writer->WriteId(FormatParameterIdText(object->GetId())) && writer->WriteProperties(object->GetProperties());
    return writer->End() && written;
}

bool ParameterObjectVectorWriter::ReleaseObjectWriter(std::unique_ptr<ParameterObjectWriter>)
{
    return true;
}

bool ParameterObjectVectorReader::Read(ParameterObjectVector& vector)
{
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    // Clears what an earlier Read left, so one reader can be used again.
    status_ = {};
    if (!Begin()) {
        status_.result = ParameterListReadResult::kNoList;
        return false;
    }
    int element = 0;
    for (ParameterObjectReader* reader = NextObjectReader(); reader != nullptr; reader = NextObjectReader()) {
        const bool read = ReadObject(vector, *reader);
        // Released before the result is looked at, so the reader of a bad object is given back
        // too.
        ReleaseObjectReader(reader);
        if (!read) {
            status_.result = ParameterListReadResult::kBadId;
            // Objects the vector refused are counted as well: if the third in the list has the bad
            // id, this is 2.
            status_.element = element;
            break;
        }
        ++element;
    }
    End();
    return status_.result == ParameterListReadResult::kRead;
}

bool ParameterObjectVectorReader::ReadObject(ParameterObjectVector& vector, ParameterObjectReader& reader)
{
    std::wstring idText;
    // The result is not needed: an absent id leaves empty text, which fails to parse below.
    reader.ReadId(idText);
    const std::optional<NativeID> id = ParseParameterIdText(idText);
    if (!id) {
        status_.idText = std::move(idText);
        return false;
    }
    vector.Create(*id, nullptr);
    // Looked up separately so that a new object and one already present take the same path.
    ParameterObject* object = vector.Find(*id);
    // A family vector may refuse an id it has no template for.
    if (object == nullptr)
        return true;
    std::wstring kindName;
    reader.ReadType(kindName);
    zk::VariantError valueStatus = zk::VariantError::Ok;
    // Without a kind the text cannot be turned into a value, so a present object keeps the one it
    // has.
    if (!kindName.empty()) {
        std::wstring valueText;
        reader.ReadValue(valueText);
        zk::VariantValue value = zk::VariantValue::FromTypedText(kindName, valueText, &valueStatus);
        object->SetProperty(kValueKey, value,
                            zk::IsUnreadText(valueStatus) ? zk::PropertySetMode::kCreateOrRemove
                                                           : zk::PropertySetMode::kCreateOrStore,
                            nullptr);
    }
    const bool propertiesRead = reader.ReadProperties(object->GetProperties());
    // One entry per id, even when both the value and another property failed to read. The object
    // still counts as read, so the list goes on.
    if (zk::IsUnreadText(valueStatus) || !propertiesRead)
        AddUniqueId(status_.unreadValues, *id);
    return true;
}

} // namespace zkx
