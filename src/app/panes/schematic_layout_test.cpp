/*
 * Pins down what reading a schematic layout yields, and the arithmetic on scales, control
 * positions and PNG headers that goes with it. Tests that need files use the fixture, which writes
 * them into its folder and returns the wide path to hand to the reader; the others call their
 * function with plain values. Where a loop runs over a table of cases with files, one file name
 * serves the whole table, each case overwriting the last.
 */
#include "app/panes/schematic_layout.h"

#include "support/temp_folder.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace schematic {
namespace {

class SchematicLayoutTest : public testing::Test {
protected:
    std::wstring Write(const std::string& name, const std::string& text)
    {
        const auto path = folder_.Path() / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path goes back. Binary mode keeps the bytes as given, which the PNG headers with
        // their line ends and zero bytes need.
        std::ofstream(path, std::ios::binary) << text;
        return zk::Utf8ToWide(path.string());
    }

    zktest::TempFolder folder_;
};

TEST_F(SchematicLayoutTest, ReadsNameScalingPictureAndControls)
{
    Write("welcome.png", "picture");
    // Element names count whatever their case: "Description" and "CONTROL" are read like the
    // small-letter forms. The "other" element between the two controls is passed over, hence two
    // controls below.
    const std::wstring path = Write("welcome.xml",
                                    "<schematic scaling=\"auto\" minscale=\"0.3\" maxscale=\"1.5\">\n"
                                    " <Description name=\"Welcome\"/>\n"
                                    " <background src=\"welcome\"/>\n"
                                    " <control type=\"Text\" x=\"10\" Label=\"a\"/>\n"
                                    " <other/>\n"
                                    " <CONTROL type=\"Value\" valueid=\"0x60001\"/>\n"
                                    "</schematic>\n");
    const Reading reading = ReadLayout(path);
    ASSERT_EQ(reading.result, ReadResult::kRead);
    const Layout& layout = reading.layout;
    EXPECT_EQ(layout.name, L"Welcome");
    EXPECT_EQ(layout.background, (folder_.Path() / "welcome.png").wstring());
    EXPECT_TRUE(layout.autoScaling);
    EXPECT_EQ(layout.minScale, 0.3);
    EXPECT_EQ(layout.maxScale, 1.5);
    ASSERT_EQ(layout.controls.size(), 2u);
    EXPECT_EQ(layout.controls[0].GetString(L"type", L""), L"Text");
    EXPECT_EQ(layout.controls[0].GetString(L"Label", L""), L"a");
    EXPECT_EQ(layout.controls[1].GetString(L"valueid", L""), L"0x60001");
}

TEST_F(SchematicLayoutTest, RootAttributesKeepTheirDefaultsUnlessExactlyGiven)
{
    struct Case {
        std::string root;
        bool autoScaling;
        double minScale;
        double maxScale;
    };
    // An attribute that fails keeps its own default and leaves the other alone: in the third row "
    // 0.25" is refused for its leading blank while "3" is taken. The bounds 0.1 and 10 themselves
    // pass. A number beyond them, such as 0.05 or 10.5, gives way to the default 0.5 or 2.0 and is
    // not cut to the bound.
    const std::vector<Case> cases = {
        {"<schematic>", false, 0.5, 2.0},
        {"<schematic scaling=\"Auto\" minscale=\"0,3\" maxscale=\"x\">", false, 0.5, 2.0},
        {"<schematic scaling=\"auto \" minscale=\" 0.25\" maxscale=\"3\">", false, 0.5, 3.0},
        {"<schematic minscale=\"nan\" maxscale=\"1e999\">", false, 0.5, 2.0},
        {"<schematic minscale=\"0.1\" maxscale=\"10\">", false, 0.1, 10.0},
        {"<schematic minscale=\"0.05\" maxscale=\"10.5\">", false, 0.5, 2.0},
        {"<schematic minscale=\"0\" maxscale=\"-1\">", false, 0.5, 2.0},
        {"<schematic minscale=\"inf\" maxscale=\"1e308\">", false, 0.5, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // No p.jpg is written here, yet the result is kRead: a missing picture is no failure of
        // the reader, and a name with an extension is joined to the layout's folder as it stands.
        const std::wstring path =
            Write("layout.xml", c.root + "<description name=\"n\"/><background src=\"p.jpg\"/></schematic>");
        const Reading reading = ReadLayout(path);
        ASSERT_EQ(reading.result, ReadResult::kRead);
        EXPECT_EQ(reading.layout.autoScaling, c.autoScaling);
        EXPECT_EQ(reading.layout.minScale, c.minScale);
        EXPECT_EQ(reading.layout.maxScale, c.maxScale);
        EXPECT_EQ(reading.layout.background, (folder_.Path() / "p.jpg").wstring());
    }
}

TEST_F(SchematicLayoutTest, PlaceAndSizeNumbersAreCutToTheBound)
{
    struct Case {
        std::string value;
        std::wstring read;
    };
    // Unlike the scales, these numbers are cut and not dropped: 100001 becomes 100000 and -2000000
    // becomes -100000. Hexadecimal and exponent forms count as numbers too. Text that gives no
    // finite number, such as "1e999", "abc" or nothing, stays as written.
    const std::vector<Case> cases = {
        {"120", L"120"},
        {"100000", L"100000"},
        {"100001", L"100000"},
        {"-2000000", L"-100000"},
        {"99999999999999999999", L"100000"},
        {"-1e12", L"-100000"},
        {"0x7FFFFFFF", L"100000"},
        {"1e999", L"1e999"},
        {"abc", L"abc"},
        {"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string v = "\"" + c.value + "\"";
        const std::wstring path = Write("layout.xml", "<schematic><description name=\"n\"/><background src=\"p\"/>"
                                                      "<control type=\"Rect\" x=" + v + " y=" + v + " width=" + v +
                                                      " height=" + v + " X=\"200000\"/></schematic>");
        const Reading reading = ReadLayout(path);
        ASSERT_EQ(reading.layout.controls.size(), 1u);
        const zk::PropertyMap& control = reading.layout.controls[0];
        for (const wchar_t* key : {L"x", L"y", L"width", L"height"})
            EXPECT_EQ(control.GetString(key, L"-"), c.read) << key;
        // Only the keys the items read are touched.
        EXPECT_EQ(control.GetString(L"X", L""), L"200000");
    }
}

TEST_F(SchematicLayoutTest, AnAttributeWrittenTwiceKeepsItsFirstValue)
{
    // XML itself forbids an attribute given twice, but such a layout still reads as kRead. The
    // first value wins on the root, on the description and on a control alike.
    const Reading reading = ReadLayout(Write("layout.xml", "<schematic minscale=\"0.3\" minscale=\"0.4\">"
                                                           "<description name=\"n\" name=\"m\"/>"
                                                           "<background src=\"p\"/><control type=\"Rect\" x=\"1\" "
                                                           "x=\"2\" type=\"Text\"/></schematic>"));
    ASSERT_EQ(reading.result, ReadResult::kRead);
    EXPECT_EQ(reading.layout.minScale, 0.3);
    EXPECT_EQ(reading.layout.name, L"n");
    ASSERT_EQ(reading.layout.controls.size(), 1u);
    EXPECT_EQ(reading.layout.controls[0].GetString(L"type", L""), L"Rect");
    EXPECT_EQ(reading.layout.controls[0].GetString(L"x", L""), L"1");
}

TEST(SchematicControlPosition, ReadsNumbersElseMinusOne)
{
    struct Case {
        const wchar_t* x;
        const wchar_t* y;
        int readX, readY;
    };
    // x and y are judged apart, so a bad or absent value leaves the other usable. "010" is decimal
    // 10, not octal 8, and "0x10" gives -1 instead of stopping after its leading 0. A null pointer
    // stands for an attribute the control does not have.
    const std::vector<Case> cases = {
        {L"120", L"40", 120, 40},
        // Decimal only, as the items read their places.
        {L"0x10", L"010", -1, 10},
        {L"-5", L"+7", -5, 7},
        {nullptr, L"40", -1, 40},
        {L"a", nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        zk::PropertyMap control;
        if (c.x)
            control.SetString(L"x", c.x);
        if (c.y)
            control.SetString(L"y", c.y);
        const ControlPoint point = ControlPosition(control);
        EXPECT_EQ(point.x, c.readX) << (c.x ? c.x : L"-");
        EXPECT_EQ(point.y, c.readY) << (c.y ? c.y : L"-");
    }
}

TEST(SchematicControlFaults, OneBoxNamesEveryElementInOrder)
{
    // The positions 2, 5 and 9 are places in the file and stay as given, gaps included. The
    // message speaks of the first fault alone, and an empty type still leaves its blank before the
    // colon.
    const ControlFaultReport report = ReportControlFaults(
        L"/s/cockpit.xml", {{2, L"text", L"unknown type"}, {5, L"Image", L"E1003 missing"}, {9, L"", L"unknown type"}});
    EXPECT_EQ(report.message, L"E1002 Invalid control '2 text'\nin XML-File '/s/cockpit.xml':\n  unknown type");
    EXPECT_EQ(report.details,
              (std::vector<std::wstring>{L"2 text: unknown type", L"5 Image: E1003 missing", L"9 : unknown type"}));
    EXPECT_TRUE(ReportControlFaults(L"x", {}).message.empty());
}

TEST_F(SchematicLayoutTest, PictureNamesKeepTheirCase)
{
    Write("drive.png", "p");
    // Neither spelling may turn into the drive.png on disk. "Drive" has no extension and is tried
    // with ".png" added, so this case holds only on a file system that tells capital letters from
    // small ones.
    for (const char* source : {"Drive.PNG", "Drive"}) {
        SCOPED_TRACE(source);
        const std::wstring path = Write("layout.xml", std::string("<schematic><description name=\"n\"/>"
                                                                  "<background src=\"") + source +
                                                          "\"/></schematic>");
        const std::wstring background = ReadLayout(path).layout.background;
        EXPECT_EQ(background, folder_.Path().wstring() + L"/" + zk::Utf8ToWide(source));
    }
}

TEST_F(SchematicLayoutTest, PictureWithoutExtensionTriesPngThenJpg)
{
    const std::string layout = "<schematic><description name=\"n\"/><background src=\"pic\"/></schematic>";
    // The files appear one at a time, and the order matters: the bare name while neither exists,
    // then pic.jpg, then pic.png, which wins although pic.jpg is still there. Writing the PNG
    // first would hide the JPEG case.
    const std::wstring path = Write("layout.xml", layout);
    EXPECT_EQ(ReadLayout(path).layout.background, (folder_.Path() / "pic").wstring());
    Write("pic.jpg", "j");
    EXPECT_EQ(ReadLayout(path).layout.background, (folder_.Path() / "pic.jpg").wstring());
    Write("pic.png", "p");
    EXPECT_EQ(ReadLayout(path).layout.background, (folder_.Path() / "pic.png").wstring());
}

TEST_F(SchematicLayoutTest, PictureNamesBeyondAsciiAreFound)
{
    Write("bild_\xc3\xbc.png", "p");
    const std::wstring path = Write("layout.xml", "<schematic><description name=\"n\"/>"
                                                  "<background src=\"bild_\xc3\xbc\"/></schematic>");
    EXPECT_EQ(ReadLayout(path).layout.background, folder_.Path().wstring() + L"/bild_\u00fc.png");
}

TEST_F(SchematicLayoutTest, FailuresAreToldApart)
{
    struct Case {
        std::string text;
        ReadResult result;
    };
    const std::vector<Case> cases = {
        {"<schematic><description name=\"n\"/></schematic>", ReadResult::kNoBackground},
        {"<schematic><background src=\"p\"/></schematic>", ReadResult::kNoDescription},
        {"<layout><description name=\"n\"/><background src=\"p\"/></layout>", ReadResult::kBroken},
        {"<schematic>\n <description name=\"n\">\n</schematic>", ReadResult::kBroken},
        {"", ReadResult::kBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadLayout(Write("layout.xml", c.text)).result, c.result);
    }
    const Reading broken = ReadLayout(Write("layout.xml", "<schematic>\n <description name=\"n\">\n</schematic>"));
    // The description is never closed, which shows only when the root's end tag arrives on the
    // third line; lines count from 1.
    EXPECT_EQ(broken.parse.line, 3);
    EXPECT_GT(broken.parse.column, 0);
    EXPECT_EQ(ReadLayout((folder_.Path() / "none.xml").wstring()).result, ReadResult::kMissing);
}

TEST_F(SchematicLayoutTest, LanguageVariantIsReadWhereItExists)
{
    const std::wstring plain = Write("welcome.xml", "x");
    EXPECT_EQ(ChooseLanguageVariant(plain, L"de_DE"), plain);
    // The same call gives the plain path before this write and the variant after it, so the choice
    // rests on the file being there at the time of the call.
    const std::wstring german = Write("welcome.de_DE.xml", "y");
    EXPECT_EQ(ChooseLanguageVariant(plain, L"de_DE"), german);
    EXPECT_EQ(ChooseLanguageVariant(plain, L"en_US"), plain);
    EXPECT_EQ(ChooseLanguageVariant(plain, L""), plain);
}

TEST(SchematicScale, FitsInStepsOfATenthWithinTheLimits)
{
    struct Case {
        int hostWidth, hostHeight;
        double minScale, maxScale;
        double scale;
    };
    // The picture is 1000 by 600, and 20 pixels go off the host's width and height for the
    // margins. 1935 by 1200 leaves 1915 / 1000 = 1.915 and 1180 / 600 = 1.967; the smaller, cut to
    // a tenth, is 1.9. 200 by 200 gives 0.18, raised to the minimum 0.5. A host 20 wide has no
    // room left, hence 0.
    const std::vector<Case> cases = {
        {1020, 620, 0.5, 2.0, 1.0},
        {720, 620, 0.5, 2.0, 0.7},
        {200, 200, 0.5, 2.0, 0.5},
        {1935, 1200, 0.5, 2.0, 1.9},
        {4020, 2420, 0.5, 2.0, 2.0},
        {4020, 2420, 0.5, 0.4, 0.4},
        {20, 600, 0.5, 2.0, 0.0},
        {1000, 10, 0.5, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hostWidth << " x " << c.hostHeight);
        EXPECT_DOUBLE_EQ(FitScale(c.hostWidth, c.hostHeight, 1000, 600, c.minScale, c.maxScale), c.scale);
    }
}

// The cockpit's two value rows side by side, 300 units wide, 30 apart, each
// needing 219 pixels for its caption and value: below 0.67 the first would
// grow into the second. A row alone, or one above the other, may grow.
TEST(SchematicScale, TheLeastReadableScaleKeepsGrownRowsOffTheirNeighbours)
{
    struct Case {
        const char* what;
        std::vector<ItemNeed> items;
        double scale;
    };
    const ItemNeed left{80, 446, 300, 44, 219, 21};
    const ItemNeed right{410, 446, 300, 44, 219, 21};
    // The two rows start 410 - 80 = 330 units apart and the left one needs 219 pixels, so the
    // scale must reach 219 / 330 = 0.664, in hundredths 0.67. A need of 700 would ask for 700 /
    // 330 = 2.12, beyond the maximum, so 2.0 comes back. In the stacked case the least height of
    // 21 fits into 44 * 0.5 = 22, so nothing grows downwards.
    const std::vector<Case> cases = {
        {"no items", {}, 0.5},
        {"a row alone", {left}, 0.5},
        {"rows side by side", {left, right}, 0.67},
        {"rows one above the other", {left, {80, 520, 300, 44, 219, 21}}, 0.5},
        {"an item without a box", {left, {400, 446, 0, 0, 60, 60}}, 0.5},
        {"boxes that overlap in the layout", {left, {300, 446, 300, 44, 0, 0}}, 0.5},
        {"a row that needs more than the largest scale", {{80, 446, 300, 44, 700, 21}, right}, 2.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeastReadableScale(c.items, 0.5, 2.0), c.scale) << c.what;
}

// A PNG file's first 24 bytes: signature, IHDR length, name, width, height.
std::string PngHeader(uint32_t width, uint32_t height, const std::string& chunk = "IHDR")
{
    // The length 12 is needed: the literal holds zero bytes, and without it the string would end
    // at the first of them.
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12);
    bytes += chunk;
    for (const uint32_t word : {width, height}) {
        // The highest byte goes first, as PNG stores its numbers: 900 is 0x384 and becomes 00 00
        // 03 84.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(word >> shift & 0xFF);
    }
    return bytes;
}

TEST_F(SchematicLayoutTest, PngSizeComesFromTheHeaderAlone)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    const std::string body = "rest of the file that no decoder would take";
    // The 24 bytes of the header suffice, whatever follows. 0x7FFFFFFF is the largest int and
    // passes; 0x80000000 is one more and gives nothing. Cutting to 23 bytes takes the last byte of
    // the height, and "BM" replaces just the first two bytes of the signature.
    const std::vector<Case> cases = {
        {"plain", PngHeader(900, 540) + body, std::pair{900, 540}},
        {"header only", PngHeader(1, 65536), std::pair{1, 65536}},
        {"largest", PngHeader(0x7FFFFFFF, 2) + body, std::pair{0x7FFFFFFF, 2}},
        {"too wide", PngHeader(0x80000000, 2) + body, std::nullopt},
        {"no width", PngHeader(0, 540) + body, std::nullopt},
        {"no height", PngHeader(900, 0) + body, std::nullopt},
        {"other first chunk", PngHeader(900, 540, "IDAT") + body, std::nullopt},
        {"cut in the height", PngHeader(900, 540).substr(0, 23), std::nullopt},
        {"not a PNG", "BM" + PngHeader(900, 540).substr(2) + body, std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PictureSize> size = ReadPngSize(Write("picture.png", c.bytes));
        // Ends the test when the two disagree, so a value in size below means one in c.size as
        // well.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size);
        }
    }
    EXPECT_FALSE(ReadPngSize((folder_.Path() / "none.png").wstring()));
}

} // namespace
} // namespace schematic
