/*
 * Turns the drive's software version text into one comparable number, stores the device type text
 * as a parameter and fetches error and state texts from the family's templates. Without parameters
 * the type text is dropped, and without templates the lookups return fallback texts.
 */
#include "model/device_facts.h"

#include "model/document_ids.h"
#include "model/inverter_document_core.h"
#include "zk/value/number_scan.h"

#include <limits>
#include <optional>

namespace zkx {

void DeviceFacts::UpdateFirmwareVersion()
{
    const std::wstring text = document_.Values().GetString(kSoftwareVersionId, zkx::kValueKey, std::wstring());
    // A text of another length, such as the empty default, leaves the stored version as it was.
    if (text.size() != 5)
        return;
    // "MM.mm"; a major of one digit may stand after any other character.
    const auto digits = [&text](size_t first, size_t last) {
        return zk::ScanWholeDigits(text.data() + first, text.data() + last, 10);
    };
    const std::optional<uint64_t> major = digits(zk::IsAsciiDigitChar(text[0]) ? 0 : 1, 2);
    const std::optional<uint64_t> minor = digits(3, 5);
    if (!major || !minor) {
        // Unlike a wrong length, unreadable digits replace the stored version, with a value above
        // that of every two-digit pair.
        firmwareVersion_ = std::numeric_limits<uint32_t>::max();
        return;
    }
    // The major part sits in the upper half, so numeric order follows version order: "01.23" gives
    // 65536 + 23 = 65559.
    firmwareVersion_ = static_cast<uint32_t>(*major << 16 | *minor);
}

void DeviceFacts::SetDeviceTypeText(const std::wstring& text)
{
    if (InverterParameterObjectVector* parameters = document_.GetParameters())
        parameters->CreateAndSet(kDeviceTypeTextId, zkx::kValueKey, text, zk::PropertySetMode::kCreateOrStore, nullptr);
}

std::wstring DeviceFacts::GetDeviceErrorText(uint32_t code) const
{
    InverterParameterTemplates* templates = document_.Templates().GetTemplates();
    return templates ? templates->GetErrorText(code) : std::wstring();
}

std::wstring DeviceFacts::GetDeviceStateText(uint32_t state) const
{
    InverterParameterTemplates* templates = document_.Templates().GetTemplates();
    return templates ? templates->GetStateText(state) : L"?";
}

} // namespace zkx
