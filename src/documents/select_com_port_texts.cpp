/*
 * Defines the port chooser's labels as global ResText objects, each built from a domain, a key and
 * an English text, in which an ampersand marks the next letter as keyboard mnemonic.
 */
#include "documents/select_com_port_texts.h"

namespace zkx::texts {

namespace select_com_port {

constexpr wchar_t kDomain[] = L"SelectComPortDialog";

ResText Type(kDomain, L"type", L"&Type");
ResText Interface(kDomain, L"interface", L"&Interface");
ResText IpAddress(kDomain, L"ipaddress", L"IP Address");
ResText Address(kDomain, L"address", L"&Address");
ResText Bt(kDomain, L"bt", L"&Bluetooth");
ResText Bth(kDomain, L"bth", L"Connect via bluetooth");

} // namespace select_com_port

namespace com_port_type {

ResText Auto(L"ComPortType", L"auto", L"Auto");

} // namespace com_port_type

} // namespace zkx::texts
