#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zkx {

// The endpoint through which a document reaches a drive, and its text form,
// the port string that documents store, the command line passes and
// connections compare:
//   scheme ":" name [ "[" description "]" ] [ "|" parameter ] [ "#bluetooth" ] [ "?" extra ]
// A string with no known scheme (a file path) is a plain name. The marks
// "[", "|" and "#bluetooth" count only before the first "?", so the extra
// text (a host, an IPv6 address) is kept whole, and a "|" or "#" inside the
// brackets belongs to the description. Every string ToString makes parses
// back to the same fields.
class DevicePort {
public:
    enum DeviceType : int32_t {
        None = 0,
        SerialAuto = 1,
        Ziv = 2,
        DriveSupport = 3,
        Simulator = 4,
    };

    DevicePort() = default;
    explicit DevicePort(std::wstring_view portString);
    DevicePort(DeviceType type, std::wstring name, std::wstring description, std::wstring parameter,
               std::wstring extra);

    void Assign(std::wstring_view portString);
    void Clear();

    bool IsValid() const { return type_ != None; }
    bool IsSerialAuto() const { return type_ == SerialAuto; }
    bool IsZiv() const { return type_ == Ziv; }
    bool IsDriveSupport() const { return type_ == DriveSupport; }
    bool IsSimulator() const { return type_ == Simulator; }
    bool IsTcp() const { return tcp_ != 0; }
    bool IsBluetooth() const { return bluetooth_; }

    DeviceType GetType() const { return type_; }
    int32_t GetTcp() const { return tcp_; }
    const std::wstring& GetName() const { return name_; }
    const std::wstring& GetDescription() const { return description_; }
    const std::wstring& GetParameter() const { return parameter_; }
    const std::wstring& GetExtra() const { return extra_; }

    // The name, with the description in brackets when there is one: COM3[2].
    std::wstring GetDisplayName() const;
    // The parameter when it is wholly a decimal number, else the caller's
    // default: the port stores no rate of its own.
    int32_t GetBaudRate(int32_t defaultRate) const;
    // The description when it is wholly a decimal number, else 1.
    int32_t GetAddress() const;
    // The number the name ends with (COM12 gives 12) when it is 1 to 65535,
    // else 0: the same numbers the serial port list gives names to.
    uint32_t GetComPortNumber() const;

    void SetType(DeviceType type) { type_ = type; }
    void SetTcp(int32_t tcp) { tcp_ = tcp; }
    void SetBluetooth(bool bluetooth) { bluetooth_ = bluetooth; }
    void SetExtra(std::wstring extra) { extra_ = std::move(extra); }
    void SetBaudRate(int32_t rate) { parameter_ = std::to_wstring(rate); }

    std::wstring ToString() const;

    friend bool operator==(const DevicePort&, const DevicePort&) = default;

private:
    DeviceType type_ = None;
    int32_t tcp_ = 0;
    std::wstring name_;
    std::wstring description_;
    std::wstring parameter_;
    bool bluetooth_ = false;
    std::wstring extra_;
};

} // namespace zkx
