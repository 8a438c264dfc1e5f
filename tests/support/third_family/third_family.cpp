/*
 * Plays a drive held in memory behind a document core. Opening the port marks the core connected,
 * makes a link over the same value table and requests each value, so single reads and edits work
 * only after that. Values read singly or brought by a bulk transfer's reply meet in one storing
 * step, which updates the parameter and tells its listeners.
 */
#include "support/third_family/third_family.h"

#include "model/parameter_object_vector.h"

#include <memory>

namespace third_family {

namespace {

// The port string of the family's drive; the port kind is one of no family,
// so the document has a drive to write to.
constexpr std::wstring_view kDrivePort = L"serial.auto:COM1";

zkx::FamilyCapabilities ThirdCapabilities()
{
    zkx::FamilyCapabilities c;
    c.transfersParameters = true;
    c.fixedParameterDefinitions = true;
    return c;
}

} // namespace

ThirdFamily::ThirdFamily() : DriveFamily(ThirdCapabilities()) {}

const ThirdFamily& ThirdFamily::Get()
{
    static const ThirdFamily family;
    return family;
}

ThirdFamilyCore::ThirdFamilyCore(zkx::DocumentShell& shell)
    : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr),
      DriveLink(static_cast<zkx::InverterDocumentCore&>(*this))
{
    UseDriveOperations(operations_);
    UseDriveLink(*this);
    UseFamilyFeatures(features_);
    // Both parameters start at 0.0; the drive's 50.0 and 2.5 replace it only when the port is
    // opened.
    PutParameter(kSpeedId, L"Speed", L"Hz", 1);
    PutParameter(kRampId, L"Ramp", L"s", 2);
}

void ThirdFamilyCore::PutParameter(zkx::NativeID id, const wchar_t* label, const wchar_t* unit, int32_t groupIndex)
{
    const std::pair<const wchar_t*, zk::VariantValue> properties[] = {
        {L"label", label},   {L"unit", unit},   {L"value", 0.0}, {L"prec", 1},    {L"group", 1},
        {L"group_index", groupIndex}, {L"filter_group", 1}, {L"pwl_rd", 1}, {L"pwl_wr", 1}, {L"status", 2},
    };
    for (const auto& [key, value] : properties) {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
        GetParameters()->Mark(id, key);
    }
}

bool ThirdFamilyCore::OpenDevicePath(const std::wstring& portString)
{
    if (portString != kDrivePort)
        return false;
    Connection().SetDevicePort(zkx::DevicePort(portString));
    // Must precede the loop: RequestValue refuses while the core is not connected. Each request
    // also notes its id in the drive's reads.
    connected_ = true;
    link_ = std::make_shared<ThirdLink>(drive_);
    for (const auto& [id, value] : drive_.values)
        Drive().RequestValue(id);
    return true;
}

// Answers within the call: when it returns true the parameter already holds the value. A refused
// request is not noted in the drive's reads.
bool ThirdDriveOperations::RequestValue(zkx::NativeID id)
{
    const auto found = core_.drive_.values.find(id);
    if (!core_.connected_ || found == core_.drive_.values.end())
        return false;
    core_.drive_.reads.push_back(id);
    core_.StoreValue(id, found->second);
    return true;
}

std::vector<zkx::NativeID> ThirdDriveOperations::GetReadIds() const
{
    std::vector<zkx::NativeID> ids;
    for (const auto& [id, value] : core_.drive_.values)
        ids.push_back(id);
    return ids;
}

void ThirdFamilyCore::StoreValue(zkx::NativeID id, double value)
{
    GetParameters()->CreateAndSet(id, zkx::kValueKey, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    GetParameters()->Mark(id, zkx::kValueKey);
    // Last, so that a listener finds the new value in place.
    Listeners().NotifyValueListeners(id);
}

void ThirdFamilyCore::OnValueReply(const ThirdReply& reply)
{
    if (reply.result == 0)
        StoreValue(reply.id, reply.value);
}

void ThirdFamilyCore::OnWriteReply(const ThirdReply& reply)
{
    // The drive holds the value now: it is no longer a change of the document's own.
    if (reply.result == 0 && GetParameters()->Find(reply.id))
        StoreValue(reply.id, reply.value);
}

// Sends the value the parameter already holds, so an edit must be stored first. With 4.0 stored
// for the ramp, the drive's table and its list of writes both take 4.0 and the result is 0; a
// closed drive, another key or an unknown id gives 1 and writes nothing.
zkx::ParameterError ThirdFamilyFeatures::WriteParameterValue(zkx::NativeID id, std::wstring_view key,
                                                             zkx::ListenerHandle handler, int32_t eventId)
{
    const zkx::ParameterObject* object = core_.GetParameters()->Find(id);
    if (!core_.connected_ || key != zkx::kValueKey || !object || !core_.drive_.values.contains(id))
        return 1;
    const double value = object->GetProperties().GetDouble(zkx::kValueKey, 0.0);
    core_.drive_.values[id] = value;
    core_.drive_.writes.emplace_back(id, value);
    const zkx::WriteToken token = core_.Listeners().NextWriteToken();
    // The pending entry has to exist before the notification below, which answers it by the same
    // token within this call.
    if (handler)
        core_.Listeners().AddPendingWrite(handler, eventId, id, token);
    core_.GetParameters()->Mark(id, key);
    core_.Listeners().NotifyPendingWrite(id, token, 0);
    return 0;
}

} // namespace third_family
