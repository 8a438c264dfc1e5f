/*
 * Checks port strings in both directions: hand-written strings with their expected fields, a
 * generated grid of field combinations, the number getters, the setters and a type outside the
 * enumeration. Two of the tests rest on the round trip, in which a port is printed, parsed again
 * and compared with the first. That comparison covers every member of DevicePort, so a field lost
 * on the way fails the test.
 */
#include "model/device_port.h"

#include "support/recording_app_services.h"

#include <gtest/gtest.h>

namespace zkx {
namespace {

using Type = DevicePort::DeviceType;

// One port string, the fields it must parse to and the text it must print as.
struct PortCase {
    const wchar_t* text;
    Type type;
    int tcp;
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* parameter;
    bool bluetooth;
    const wchar_t* extra;
    const wchar_t* printed;  // nullptr: the text itself
};

// Rows with a printed text of their own are those ToString does not give back letter for letter:
// an unclosed bracket, marks out of order, empty parts or an incomplete Bluetooth mark.
// "COM4[]|9[6]", for one, loses its empty brackets and the second pair and prints as "COM4|9".
const PortCase kPortCases[] = {
    {L"serial.ziv:COM3", Type::Ziv, 0, L"COM3", L"", L"", false, L"", nullptr},
    {L"serial.ziv:COM3[2]|115200#bluetooth", Type::Ziv, 0, L"COM3", L"2", L"115200", true, L"", nullptr},
    {L"tcp.ziv:drive?192.168.0.10", Type::Ziv, 1, L"drive", L"", L"", false, L"192.168.0.10", nullptr},
    {L"simulator.ziv:SIM", Type::Simulator, 0, L"SIM", L"", L"", false, L"", nullptr},
    {L"C:\\data\\drive.inv", Type::None, 0, L"C:\\data\\drive.inv", L"", L"", false, L"", nullptr},
    {L"serial.auto:COM1", Type::SerialAuto, 0, L"COM1", L"", L"", false, L"", nullptr},
    {L"serial.drivesupport:COM2[7]", Type::DriveSupport, 0, L"COM2", L"7", L"", false, L"", nullptr},
    {L"serial.ziv:COM3|38400?x", Type::Ziv, 0, L"COM3", L"", L"38400", false, L"x", nullptr},
    // The marks count only before the extra text, which is kept whole.
    {L"serial.ziv:COM1?a|b", Type::Ziv, 0, L"COM1", L"", L"", false, L"a|b", nullptr},
    {L"serial.ziv:COM1?x#bluetooth[1]", Type::Ziv, 0, L"COM1", L"", L"", false, L"x#bluetooth[1]", nullptr},
    {L"tcp.ziv:d?[fe80::1]", Type::Ziv, 1, L"d", L"", L"", false, L"[fe80::1]", nullptr},
    {L"tcp.ziv:d?h\u00f6st.example", Type::Ziv, 1, L"d", L"", L"", false, L"h\u00f6st.example", nullptr},
    {L"tcp.ziv:d??a?b", Type::Ziv, 1, L"d", L"", L"", false, L"?a?b", nullptr},
    // A "|" or "#" inside the brackets belongs to the description.
    {L"serial.ziv:COM4[a|b]", Type::Ziv, 0, L"COM4", L"a|b", L"", false, L"", nullptr},
    {L"serial.ziv:COM4[#bluetooth]", Type::Ziv, 0, L"COM4", L"#bluetooth", L"", false, L"", nullptr},
    {L"serial.ziv:COM4[3", Type::Ziv, 0, L"COM4", L"3", L"", false, L"", L"serial.ziv:COM4[3]"},
    {L"serial.ziv:COM4[3|9600", Type::Ziv, 0, L"COM4", L"3|9600", L"", false, L"", L"serial.ziv:COM4[3|9600]"},
    {L"serial.ziv:COM4|9600[3]", Type::Ziv, 0, L"COM4", L"3", L"9600", false, L"", L"serial.ziv:COM4[3]|9600"},
    {L"serial.ziv:COM4[]|9[6]", Type::Ziv, 0, L"COM4", L"", L"9", false, L"", L"serial.ziv:COM4|9"},
    {L"serial.ziv:COM5|#bluetooth", Type::Ziv, 0, L"COM5", L"", L"", true, L"", L"serial.ziv:COM5#bluetooth"},
    {L"serial.ziv:COM5#bluetooth|4800", Type::Ziv, 0, L"COM5", L"", L"4800", true, L"",
     L"serial.ziv:COM5|4800#bluetooth"},
    {L"serial.ziv:COM5#blue", Type::Ziv, 0, L"COM5", L"", L"", false, L"", L"serial.ziv:COM5"},
    {L"serial.ziv:", Type::Ziv, 0, L"", L"", L"", false, L"", nullptr},
    {L"serial.ziv:COM123", Type::Ziv, 0, L"COM123", L"", L"", false, L"", nullptr},
    {L"serial.ziv:/dev/ttyUSB0", Type::Ziv, 0, L"/dev/ttyUSB0", L"", L"", false, L"", nullptr},
    {L"serial.ziv:a:b", Type::Ziv, 0, L"a:b", L"", L"", false, L"", nullptr},
    // No known scheme: a plain name, printed back as it came.
    {L"Serial.ziv:COM1", Type::None, 0, L"Serial.ziv:COM1", L"", L"", false, L"", nullptr},
    {L"usb:COM1", Type::None, 0, L"usb:COM1", L"", L"", false, L"", nullptr},
    {L"@SIMULATOR@", Type::None, 0, L"@SIMULATOR@", L"", L"", false, L"", nullptr},
    {L"[::1]", Type::None, 0, L"[::1]", L"", L"", false, L"", nullptr},
    {L"/dev/ttyUSB0", Type::None, 0, L"/dev/ttyUSB0", L"", L"", false, L"", nullptr},
    {L"", Type::None, 0, L"", L"", L"", false, L"", nullptr},
};

TEST(DevicePort, ParsesAndPrintsPortStrings)
{
    for (const PortCase& c : kPortCases) {
        SCOPED_TRACE(testing::Message() << "port string: " << c.text);
        const DevicePort port(c.text);
        EXPECT_EQ(port.GetType(), c.type);
        EXPECT_EQ(port.GetTcp(), c.tcp);
        EXPECT_EQ(port.GetName(), c.name);
        EXPECT_EQ(port.GetDescription(), c.description);
        EXPECT_EQ(port.GetParameter(), c.parameter);
        EXPECT_EQ(port.IsBluetooth(), c.bluetooth);
        EXPECT_EQ(port.GetExtra(), c.extra);
        const std::wstring printed = port.ToString();
        EXPECT_EQ(printed, c.printed ? c.printed : c.text);
        // Parses the printed text, not the original, so the round trip is also checked for rows
        // where the two differ.
        EXPECT_EQ(DevicePort(printed), port) << "the printed string reads back as the same port";
    }
}

TEST(DevicePort, GeneratedPortsPrintAndParseBack)
{
    // None is left out because such a port prints only its name and would lose the other fields.
    const Type types[] = {Type::SerialAuto, Type::Ziv, Type::DriveSupport, Type::Simulator};
    // A second colon and a lone "]" are allowed in a name. A "[", "|", "#" or "?" would end it
    // when parsed, so no name here has one.
    const wchar_t* names[] = {L"COM1", L"", L"drive:1", L"x]y"};
    // The first "]" ends a description and the first "?" starts the extra text, so neither appears
    // here, while "|", "#" and another "[" must survive.
    const wchar_t* descriptions[] = {L"", L"2", L"a|b#bluetooth", L"[x"};
    // Only the first bar separates, so a parameter may itself hold "|" or "]". It could not hold
    // "#", "[" or "?" and come back whole.
    const wchar_t* parameters[] = {L"", L"115200", L"|]"};
    const wchar_t* extras[] = {L"", L"10.0.0.1", L"[fe80::1]|x#bluetooth?"};
    // The loops make 4 * 4 * 4 * 3 * 3 * 2 = 1152 ports.
    for (const Type type : types)
        for (const wchar_t* name : names)
            for (const wchar_t* description : descriptions)
                for (const wchar_t* parameter : parameters)
                    for (const wchar_t* extra : extras)
                        for (const bool flag : {false, true}) {
                            DevicePort port(type, name, description, parameter, extra);
                            port.SetBluetooth(flag);
                            // Only Ziv has a scheme that tells of TCP, so the value set on another
                            // type would be lost in printing and the comparison would fail.
                            port.SetTcp(flag && type == Type::Ziv ? 1 : 0);
                            EXPECT_EQ(DevicePort(port.ToString()), port) << port.ToString();
                        }
}

TEST(DevicePort, ReadsNumbersOnlyFromWholeDecimalTexts)
{
    struct Case {
        const wchar_t* text;
        int32_t baud;
        int32_t address;
        uint32_t comPort;
    };
    // 38400, 1 and 0 are the fallbacks for rate, address and port number, so they show where a
    // text was refused. Blanks, trailing letters and a plus sign are refused, but a minus sign is
    // read: "[-3]|-1" gives -3 and -1. In "COM1x" the digit is not at the end, so the port number
    // is 0.
    const Case cases[] = {
        {L"serial.ziv:COM3[2]|115200", 115200, 2, 3},
        {L"serial.ziv:COM12", 38400, 1, 12},
        {L"serial.ziv:COM123", 38400, 1, 123},
        {L"serial.ziv:COM65535", 38400, 1, 65535},
        {L"serial.ziv:COM65536", 38400, 1, 0},
        {L"serial.ziv:COM0", 38400, 1, 0},
        {L"serial.ziv:COM", 38400, 1, 0},
        {L"serial.ziv:COMx", 38400, 1, 0},
        {L"serial.ziv:COM1x[ 2]|9600 ", 38400, 1, 0},
        {L"serial.ziv:COM1[2x]|96k", 38400, 1, 1},
        {L"serial.ziv:COM1[]|", 38400, 1, 1},
        {L"serial.ziv:COM1[-3]|-1", -1, -3, 1},
        {L"serial.ziv:COM1[+3]|+9600", 38400, 1, 1},
        {L"serial.ziv:COM1|99999999999", 38400, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "port string: " << c.text);
        const DevicePort port(c.text);
        // The default must be the 38400 used in the table, or the rows that expect a fallback
        // would fail.
        EXPECT_EQ(port.GetBaudRate(38400), c.baud);
        EXPECT_EQ(port.GetAddress(), c.address);
        EXPECT_EQ(port.GetComPortNumber(), c.comPort);
    }
}

TEST(DevicePort, DisplayNamePredicatesAndSetters)
{
    // One port is changed step by step, so each later expectation includes the changes made before
    // it.
    DevicePort port(L"serial.ziv:COM3[2]");
    EXPECT_EQ(port.GetDisplayName(), L"COM3[2]");
    EXPECT_EQ(DevicePort(L"serial.ziv:COM3").GetDisplayName(), L"COM3");
    EXPECT_TRUE(port.IsValid());
    EXPECT_TRUE(port.IsZiv());
    EXPECT_FALSE(port.IsTcp());
    EXPECT_FALSE(port.IsSimulator() || port.IsSerialAuto() || port.IsDriveSupport());

    port.SetBaudRate(19200);
    port.SetBluetooth(true);
    port.SetExtra(L"x");
    EXPECT_EQ(port.ToString(), L"serial.ziv:COM3[2]|19200#bluetooth?x");
    // Only the scheme changes, from serial.ziv to tcp.ziv; the rest of the string stays the same.
    port.SetTcp(1);
    EXPECT_TRUE(port.IsTcp());
    EXPECT_EQ(port.ToString(), L"tcp.ziv:COM3[2]|19200#bluetooth?x");
    port.SetType(DevicePort::Simulator);
    EXPECT_TRUE(port.IsSimulator());

    // Assign replaces the whole port, so the simulator type, the rate, the Bluetooth mark and the
    // old extra text must all be gone.
    port.Assign(L"tcp.ziv:d?10.0.0.1");
    EXPECT_EQ(port, DevicePort(L"tcp.ziv:d?10.0.0.1"));
    port.Clear();
    EXPECT_EQ(port, DevicePort());
    EXPECT_FALSE(port.IsValid());
}

TEST(DevicePort, AnImpossibleTypeIsReportedOnceAndPrintingGoesOn)
{
    // The recorder is made before the installation, so it is still there when the installation
    // ends.
    zktest::RecordingAppServices services;
    const zk::AppServicesInstallation installation(services);
    // The enumeration has a fixed underlying type, so the cast to 9 is well defined and leads
    // ToString to its default branch. No scheme is written there, so the text starts with the
    // colon.
    DevicePort port(static_cast<Type>(9), L"COM1", L"2", L"", L"");
    EXPECT_EQ(port.ToString(), L":COM1[2]");
    // Printing again has the same cause, so the text must be the same but no second box may
    // appear.
    EXPECT_EQ(port.ToString(), L":COM1[2]");
    // An assertion that stops the test, because the lines below read the first box.
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E99998 ")) << services.messageBoxes[0].message;
    EXPECT_NE(services.messageBoxes[0].message.find(L"value=9"), std::wstring::npos);
    EXPECT_NE(services.messageBoxes[0].message.find(L"device_port.cpp"), std::wstring::npos);
}

} // namespace
} // namespace zkx
