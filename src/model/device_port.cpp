/*
 * Converts between a port string and the fields of a drive's endpoint. The parsing constructor
 * takes off the scheme, then the extra text, then the bracketed description, and looks for the
 * parameter and the Bluetooth mark in what is left. ToString writes the parts in one fixed order,
 * so a string with its marks in another order comes out rearranged. The numeric getters read the
 * text fields at each call and fall back to a default when the text does not fit.
 */
#include "model/device_port.h"

#include "zk/app/software_errors.h"
#include "zk/value/decimal_digits.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_scan.h"

#include <cstdint>
#include <limits>

namespace zkx {
namespace {

constexpr std::wstring_view kSerialAuto = L"serial.auto";
constexpr std::wstring_view kSerialZiv = L"serial.ziv";
constexpr std::wstring_view kTcpZiv = L"tcp.ziv";
constexpr std::wstring_view kSerialDriveSupport = L"serial.drivesupport";
constexpr std::wstring_view kSimulatorZiv = L"simulator.ziv";
constexpr std::wstring_view kBluetoothMark = L"#bluetooth";

// A text that is a decimal integer as a whole: no blanks, no other sign.
bool ReadWholeDecimal(const std::wstring& text, int32_t& value)
{
    if (text.empty() || !(text[0] == L'-' || zk::IsDecimalDigit(text.c_str())))
        return false;
    const zk::Int64ParseResult r = zk::ParseInt64Text(text, 10, 0);
    // The whole text must be used up, so "96k" fails, and 99999999999 fits 64 bits but not
    // int32_t. On failure value keeps what the caller put there.
    if (r.error || !r.complete || !r.digits || r.value < std::numeric_limits<int32_t>::min() ||
        r.value > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(r.value);
    return true;
}

std::wstring_view Before(std::wstring_view text, std::wstring_view stops)
{
    // When no stop is found, find_first_of gives npos and substr returns the whole text.
    return text.substr(0, text.find_first_of(stops));
}

} // namespace

DevicePort::DevicePort(std::wstring_view portString)
{
    const size_t colon = portString.find(L':');
    const std::wstring_view scheme = portString.substr(0, colon);
    // Without a colon, scheme is the whole string, so a bare "serial.ziv" would pass for a scheme
    // if this test came later.
    if (colon == std::wstring_view::npos) {
        name_ = portString;
        return;
    }
    if (scheme == kSerialAuto) {
        type_ = SerialAuto;
    } else if (scheme == kSerialZiv) {
        type_ = Ziv;
    } else if (scheme == kTcpZiv) {
        type_ = Ziv;
        tcp_ = 1;
    } else if (scheme == kSerialDriveSupport) {
        type_ = DriveSupport;
    } else if (scheme == kSimulatorZiv) {
        type_ = Simulator;
    } else {
        // The name keeps the text before the colon as well, so a path such as "C:\data\drive.inv"
        // prints back unchanged. Schemes are compared with case, so "Serial.ziv:COM1" ends here
        // too.
        name_ = portString;
        return;
    }

    std::wstring_view head = portString.substr(colon + 1);
    const size_t question = head.find(L'?');
    if (question != std::wstring_view::npos) {
        extra_ = head.substr(question + 1);
        head = head.substr(0, question);
    }
    name_ = Before(head, L"[|#");

    // What stands outside the description's brackets holds the parameter
    // and the Bluetooth mark.
    std::wstring outside(head);
    const size_t open = head.find(L'[');
    if (open != std::wstring_view::npos) {
        const size_t close = head.find(L']', open + 1);
        // In "COM3[2]" the brackets stand at 4 and 6, giving a length of 6 - 4 - 1 = 1. Without a
        // closing bracket the length is npos and the description runs to the end of head.
        description_ = head.substr(open + 1, close == std::wstring_view::npos ? close : close - open - 1);
        outside = std::wstring(head.substr(0, open));
        if (close != std::wstring_view::npos)
            outside += head.substr(close + 1);
    }
    const size_t bar = outside.find(L'|');
    // A second bracket pair can remain in outside: "COM4[]|9[6]" leaves "COM4|9[6]", and stopping
    // at "[" gives the parameter "9".
    if (bar != std::wstring::npos)
        parameter_ = Before(std::wstring_view(outside).substr(bar + 1), L"#[");
    // The mark counts on either side of the bar, so "COM5#bluetooth|4800" has both a mark and a
    // parameter.
    bluetooth_ = outside.find(kBluetoothMark) != std::wstring::npos;
}

// Takes the texts as they are, without parsing. tcp_ and bluetooth_ keep their defaults and have
// to be set afterwards.
DevicePort::DevicePort(DeviceType type, std::wstring name, std::wstring description, std::wstring parameter,
                       std::wstring extra)
    : type_(type), name_(std::move(name)), description_(std::move(description)), parameter_(std::move(parameter)),
      extra_(std::move(extra))
{
}

void DevicePort::Assign(std::wstring_view portString)
{
    *this = DevicePort(portString);
}

void DevicePort::Clear()
{
    *this = DevicePort();
}

std::wstring DevicePort::GetDisplayName() const
{
    if (description_.empty())
        return name_;
    return name_ + L"[" + description_ + L"]";
}

int32_t DevicePort::GetBaudRate(int32_t defaultRate) const
{
    int32_t rate = defaultRate;
    return ReadWholeDecimal(parameter_, rate) ? rate : defaultRate;
}

int32_t DevicePort::GetAddress() const
{
    int32_t address = 1;
    return ReadWholeDecimal(description_, address) ? address : 1;
}

uint32_t DevicePort::GetComPortNumber() const
{
    size_t start = name_.size();
    while (start > 0 && zk::IsAsciiDigitChar(name_[start - 1]))
        --start;
    // For "COM12" start stops at 3 and "12" is read. A name without digits at its end leaves an
    // empty text and 65536 is over the limit; both give 0.
    return static_cast<uint32_t>(zk::ParseDecimalDigits(std::wstring_view(name_).substr(start), 65535).value_or(0));
}

std::wstring DevicePort::ToString() const
{
    std::wstring text;
    switch (type_) {
    case None:
        // Only the name is printed, so other fields set on a port without a type do not reach the
        // text.
        return name_;
    case SerialAuto:
        text = kSerialAuto;
        break;
    case Ziv:
        // Ziv is the one type with two schemes; for the others tcp_ leaves no trace in the string.
        text = tcp_ ? kTcpZiv : kSerialZiv;
        break;
    case DriveSupport:
        text = kSerialDriveSupport;
        break;
    case Simulator:
        text = kSimulatorZiv;
        break;
    default:
        // A type no scheme stands for: reported once, the rest still printed.
        zk::ReportUnexpectedCase(type_, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
        break;
    }
    text += L':';
    text += name_;
    if (!description_.empty())
        text += L"[" + description_ + L"]";
    if (!parameter_.empty())
        text += L"|" + parameter_;
    if (bluetooth_)
        text += kBluetoothMark;
    // The extra text must come last, because the parser takes everything after the first "?" as
    // part of it.
    if (!extra_.empty())
        text += L"?" + extra_;
    return text;
}

} // namespace zkx
