#include "zkx/container/encoded_xml_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace zkx {
namespace {

namespace fs = std::filesystem;

class EncodedXMLFileTest : public testing::Test {
protected:
    wxString PathOf(const char* name) const { return wxString((folder_ / name).string()); }

    zktest::TempFolder temp_{"encoded_xml_file_test"};
    const fs::path& folder_ = temp_.Path();
    const EncodedFileHeader motor_{"*HM*", "DravikMotorParameter", 0x3A};
};

TEST_F(EncodedXMLFileTest, ANewDocumentIsItsRootWithTheKind)
{
    const wxString path = PathOf("new.invmot");
    ASSERT_TRUE(EncodedXMLFile(EncodedFileHeader()).Write(path).Ok());
    wxString text;
    ASSERT_TRUE(ReadEncodedFile(path, EncodedFileHeader(), text).Ok());
    EXPECT_EQ(text, "<Device type=\"Unknown\"/>\n");
}

TEST_F(EncodedXMLFileTest, ATreeRoundTrips)
{
    const wxString path = PathOf("motor.invmot");
    EncodedXMLFile file(motor_);
    auto list = file.GetRoot().AddChild(L"parameterlist");
    list.AddChild(L"parameter").AddAttribute(L"id", L"#00020001");
    ASSERT_TRUE(file.Write(path).Ok());

    EncodedXMLFile back(motor_);
    ASSERT_EQ(back.Read(path), EncodedFileResult{});
    EXPECT_EQ(back.GetRoot().ToXmlText(), file.GetRoot().ToXmlText());
    EXPECT_EQ(back.GetRoot().GetAttribute(L"type"), std::optional<std::wstring_view>(L"DravikMotorParameter"));
}

TEST_F(EncodedXMLFileTest, XmlFailuresReportTheirCodeAndPosition)
{
    const struct {
        const char* what;
        const char* xml;
        uint32_t detail;
        bool keepsTree;
    } cases[] = {
        {"another root", "<Other type=\"x\"/>", 13, false},
        {"an unknown entity", "<Device>\n &nbsp;\n</Device>", 14, false},
        {"an element left open", "<Device><a>", 1, true},
    };
    for (const auto& c : cases) {
        const wxString path = PathOf("bad.invmot");
        ASSERT_TRUE(WriteEncodedFile(path, motor_, c.xml).Ok());
        EncodedXMLFile file(motor_);
        file.GetRoot().AddChild(L"stale");
        EXPECT_EQ(file.Read(path), (EncodedFileResult{EncodedFileCode::kXmlError, c.detail})) << c.what;
        EXPECT_EQ(file.GetRoot().CountChildren(L"stale"), 0) << c.what;
        EXPECT_EQ(file.GetRoot().CountChildren(L"a"), c.keepsTree ? 1 : 0) << c.what;
        if (c.detail != 13) {
            EXPECT_GT(file.GetErrorLine(), 0) << c.what;
        }
    }
}

TEST_F(EncodedXMLFileTest, AFailedReadLeavesAFreshDocument)
{
    EncodedXMLFile file(motor_);
    file.GetRoot().AddChild(L"stale");
    EXPECT_EQ(file.Read(PathOf("missing")).code, EncodedFileCode::kNotFound);
    EXPECT_EQ(file.GetRoot().ToXmlText(), L"<Device type=\"DravikMotorParameter\"/>\n");
}

} // namespace
} // namespace zkx
