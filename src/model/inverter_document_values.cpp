// Values derived from the document's parameters (options) and who may read
// and write a parameter.

#include "model/document_ids.h"
#include "model/document_texts.h"
#include "model/inverter_document_core.h"
#include "model/parameter_attribute_names.h"
#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"

#include <algorithm>
#include <cstdio>

namespace zkx {
namespace {

namespace names = zkx::ParameterAttributeNames;

} // namespace

bool InverterDocumentCore::SetOption(std::wstring_view key, const zk::VariantValue& value)
{
    return options_.Set(key, value, zk::PropertySetMode::kCreateOrStore);
}

std::wstring InverterDocumentCore::DescribeParameter(NativeID id) const
{
    const std::wstring index = std::to_wstring(static_cast<int16_t>(id & 0xFFFF));
    switch (NativeIdGroup(id)) {
    case kParameterGroup:
        return texts::application::Parameter.Format2(GetString(id, names::kDravikId, index),
                                                     GetString(id, zkx::kLabelKey, L"???"));
    case kMmiGroup:
        return texts::application::MMIData.Format1(index);
    default: {
        wchar_t text[16];
        std::swprintf(text, std::size(text), L"#%08X", id);
        return text;
    }
    }
}

int32_t InverterDocumentCore::GetWriteAccessLevel() const
{
    return std::max<int32_t>(zk::CurrentAppServices().GetAccessLevel(), Features().GetRequiredWriteLevel());
}

bool InverterDocumentCore::IsWritable(NativeID id) const
{
    const int32_t level = zk::CurrentAppServices().GetAccessLevel();
    return level >= Features().GetRequiredWriteLevel() && level >= GetLong(id, names::kPwlWr, 10);
}

bool InverterDocumentCore::IsReadable(NativeID id) const
{
    return zk::CurrentAppServices().GetAccessLevel() >= GetLong(id, names::kPwlRd, 0);
}

} // namespace zkx
