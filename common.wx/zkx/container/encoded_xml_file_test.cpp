/*
 * Tests XML documents kept in containers: fresh documents, round trips, XML failures and text with
 * bytes that are no UTF-8. Malformed documents are stored through the lower-level write functions,
 * since a tree would only produce well-formed text, and are then opened with EncodedXMLFile. Two
 * tests compare against a second path through the code: parsing the wide text of the same
 * container, and reading the same bytes from a plain XML file. Log lines are counted from before
 * each read, so one read's warning is not taken for another's.
 */
#include "zkx/container/encoded_xml_file.h"

#include "zk/log/run_log.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_file.h"
#include "zk/xml/xml_parser.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zkx {
namespace {

namespace fs = std::filesystem;

class EncodedXMLFileTest : public testing::Test {
protected:
    wxString PathOf(const char* name) const { return wxString((folder_ / name).string()); }

    zktest::TempFolder temp_{"encoded_xml_file_test"};
    // A reference into temp_, so temp_ has to stay declared before it.
    const fs::path& folder_ = temp_.Path();
    const EncodedFileHeader motor_{"*HM*", "DravikMotorParameter", 0x3A};
};

TEST_F(EncodedXMLFileTest, ANewDocumentIsItsRootWithTheKind)
{
    const wxString path = PathOf("new.invmot");
    // The default descriptor supplies the root name, the attribute name and the kind "Unknown".
    // Reading back needs the same descriptor, because it also holds the key and the magic.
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
    // The kind attribute was not added by the test; it comes from the descriptor when the document
    // is created and must survive the round trip.
    EXPECT_EQ(back.GetRoot().GetAttribute(L"type"), std::optional<std::wstring_view>(L"DravikMotorParameter"));
}

TEST_F(EncodedXMLFileTest, XmlFailuresReportTheirCodeAndPosition)
{
    // Detail 1 is the unmatched end tag, the one XML error after which Read keeps the parsed tree,
    // so the open <a> is still found under the root. After the other two the document is a fresh
    // root without children.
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
        // The child shows whether old content survives a failed read; it must be gone both when
        // the parsed tree is kept and when the document is reset.
        file.GetRoot().AddChild(L"stale");
        EXPECT_EQ(file.Read(path), (EncodedFileResult{EncodedFileCode::kXmlError, c.detail})) << c.what;
        EXPECT_EQ(file.GetRoot().CountChildren(L"stale"), 0) << c.what;
        EXPECT_EQ(file.GetRoot().CountChildren(L"a"), c.keepsTree ? 1 : 0) << c.what;
        // A wrong root name is not tied to a position here; the other errors must give a line
        // above 0.
        if (c.detail != 13) {
            EXPECT_GT(file.GetErrorLine(), 0) << c.what;
        }
    }
}

// A document is read as UTF-8 and parsed from that; it must come out as its
// wide text parses: the same tree, code and error place, whatever the
// characters and wherever the reader's pieces split them.
TEST_F(EncodedXMLFileTest, ADocumentReadsAsItsWideTextParses)
{
    const std::wstring longValue(16383, L'x');
    const struct {
        const char* what;
        std::wstring text;  // written as the program writes, UTF-16LE
        std::string bytes;  // else these bytes as the entry, made elsewhere
    } cases[] = {
        {"umlauts in names, values and text",
         L"<Device type=\"x\"><Gr\u00F6\u00DFe wert=\"\u00C4 \u00F6 \u00FC \u00DF\">\u00DCbersicht</Gr\u00F6\u00DFe></Device>",
         ""},
        {"controls and their pictures stay as they are",
         L"<Device type=\"x\"><v a=\"1\u001F2\u241F3\u2401\" b=\"\u0001\"/></Device>", ""},
        {"a character beyond the BMP split between the reader's pieces",
         L"<Device><v a=\"" + longValue + L"\U0001F600\"/></Device>", ""},
        {"entities, sections and comments",
         L"<Device><!-- \u00E4 --><v a=\"&lt;&#228;&amp;\"><![CDATA[<\u00FC>]]></v></Device>", ""},
        {"an unknown entity after umlauts", L"<Device>\n <v a=\"\u00E4\u00F6\u00FC\"/> &nbsp;\n</Device>", ""},
        {"an unmatched end tag keeps the tree", L"<Device><\u00E4/></b></Device>", ""},
        {"an element left open", L"<Device><\u00E4>", ""},
        {"UTF-8 with a bad byte", L"", "<Device><v a=\"Gr\xC3\xB6\xC3\x9F" "e\x80\"/></Device>"},
        {"Windows-1252", L"", "<Device><v a=\"\xE4\x80\"/></Device>"},
    };
    for (const auto& c : cases) {
        const wxString path = PathOf("same.invmot");
        // A row with bytes is stored exactly as given, so it can hold invalid UTF-8 or
        // Windows-1252; the others go through the writer, which encodes the text as UTF-16.
        const EncodedFileResult written = c.bytes.empty() ? WriteEncodedFile(path, motor_, wxString(c.text))
                                                          : WriteEncodedEntry(path, motor_, {c.bytes});
        ASSERT_TRUE(written.Ok()) << c.what;

        std::wstring wide;
        size_t wideMalformed = 0;
        // Builds the reference: the same container read as wide text and parsed with the wide
        // parser, without EncodedXMLFile.
        ASSERT_TRUE(ReadEncodedFileText(path, motor_, wide, &wideMalformed).Ok()) << c.what;
        zk::XmlParseResult expected;
        const zk::XmlTreeNode expectedRoot = zk::ParseXmlString(wide, L"Device", expected);

        EncodedXMLFile file(motor_);
        const EncodedFileResult read = file.Read(path);
        // The detail is an XML error code only for kXmlError, and 0 stands for a parse without
        // errors.
        EXPECT_EQ(read.code == EncodedFileCode::kXmlError ? read.detail : 0, static_cast<uint32_t>(expected.code))
            << c.what;
        EXPECT_EQ(file.GetErrorLine(), expected.line) << c.what;
        EXPECT_EQ(file.GetErrorColumn(), expected.column) << c.what;
        EXPECT_EQ(file.GetFirstMalformedByte(), wideMalformed) << c.what;
        // Where the reference parse yields no tree, Read has put a fresh root in its place, so
        // there is nothing to compare.
        if (!expectedRoot.IsEmpty()) {
            EXPECT_EQ(file.GetRoot().ToXmlText(), expectedRoot.ToXmlText()) << c.what;
        }
    }
}

TEST_F(EncodedXMLFileTest, AFailedReadLeavesAFreshDocument)
{
    EncodedXMLFile file(motor_);
    file.GetRoot().AddChild(L"stale");
    EXPECT_EQ(file.Read(PathOf("missing")).code, EncodedFileCode::kNotFound);
    // The document is usable again after the failure: the root with its kind is back and the old
    // child is gone.
    EXPECT_EQ(file.GetRoot().ToXmlText(), L"<Device type=\"DravikMotorParameter\"/>\n");
}

// Bytes that are no UTF-8 keep a file readable, plain or in a container
// alike: in text meant as UTF-8 (it holds a well-formed UTF-8 character or
// its declaration names UTF-8) each bad sequence reads as U+FFFD, the log names the first one's offset, and a
// save of what was read reads back clean and the same. Text without any UTF-8
// character is taken as the Windows-1252 of older files.
TEST_F(EncodedXMLFileTest, BytesThatAreNoUtf8ReadAsReplacementsWithAWarningInPlainFilesAndContainers)
{
    // The literal is split after \x9F because the following 'e' is a hex digit and would be read
    // as part of the escape. The well-formed characters in this head mark the whole text as UTF-8.
    const std::string utf8 = "<Device type=\"DravikMotorParameter\"><w a=\"Gr\xC3\xB6\xC3\x9F" "e\"/><v a=\"";
    const std::string ansi = "<Device type=\"DravikMotorParameter\"><v a=\"";
    // Has no UTF-8 character before the value, so the declaration alone has to decide. Its spaces,
    // single quotes and lower-case name are part of the test.
    const std::string declared = "<?xml version=\"1.0\" encoding = 'utf-8'?>\n" + ansi;
    // Puts the value's byte at `at` on the boundary of the container
    // reader's 32 KiB pieces.
    const auto padTo = [&](size_t at) { return std::string(at - utf8.size(), 'p'); };
    // In the padded row the three bytes of the euro sign start at 32767, so one byte ends the
    // first 32 KiB piece and two begin the next. The bad byte follows at 32767 + 3 = 32770, and
    // the offset must still count from the start of the entry. The heads are held by reference and
    // must outlive the table.
    const struct {
        const char* what;
        const std::string& head;
        std::string value;
        std::wstring expected;
        size_t firstBad;  // in the value
    } cases[] = {
        {"a lone continuation byte", utf8, "a\x80" "b", L"a\uFFFDb", 1},
        {"an overlong form", utf8, "a\xC0\xAF" "b", L"a\uFFFDb", 1},
        {"an encoded surrogate", utf8, "\xED\xA0\x80" "b", L"\uFFFDb", 0},
        {"a sequence cut short", utf8, "ab\xE2\x82", L"ab\uFFFD", 2},
        {"a bad byte after a character split between pieces", utf8, padTo(32767) + "\xE2\x82\xAC" "\xFF",
         std::wstring(32767 - utf8.size(), L'p') + L"\u20AC\uFFFD", 32767 - utf8.size() + 3},
        {"a lone continuation byte where the declaration names UTF-8", declared, "a\x80" "b", L"a\uFFFDb", 1},
        {"Windows-1252 without a UTF-8 character", ansi, "a\x80" "b\xE4", L"a\u20ACb\u00E4", zk::kNoMalformedByte},
    };
    for (const auto& c : cases) {
        const std::string bytes = c.head + c.value + "\"/></Device>";
        // Turns the position in the value into one in the entry. The utf8 head has 58 bytes, so
        // the lone continuation byte at 1 is expected at 59. The marker for "none" is passed on as
        // it is, since adding to it would make it a false offset.
        const size_t offset = c.firstBad == zk::kNoMalformedByte ? c.firstBad : c.head.size() + c.firstBad;
        const std::wstring warning = L"holds bytes that are no UTF-8, the first at byte " + std::to_wstring(offset);

        const fs::path plain = folder_ / "plain.xml";
        std::ofstream(plain, std::ios::binary) << bytes;
        const wxString container = PathOf("doc.invmot");
        ASSERT_TRUE(WriteEncodedEntry(container, motor_, {bytes}).Ok()) << c.what;

        const auto readPlain = [&](zk::XmlTreeNode& root) {
            zk::XmlParseResult result;
            root = zk::ParseXmlFile(plain.wstring(), L"Device", result);
            EXPECT_EQ(result.code, zk::XmlError::kNone) << c.what;
            return result.firstMalformedByte;
        };
        // Bad bytes alone are no failure: the read has to return success and report them only
        // through the offset and the log.
        const auto readContainer = [&](zk::XmlTreeNode& root) {
            EncodedXMLFile file(motor_);
            EXPECT_EQ(file.Read(container), EncodedFileResult{}) << c.what;
            root = file.GetRoot();
            return file.GetFirstMalformedByte();
        };
        const auto savePlain = [&](const zk::XmlTreeNode& root) {
            return zk::SaveXmlDocument(plain.wstring(), root) == zk::XmlError::kNone;
        };
        const auto saveContainer = [&](const zk::XmlTreeNode& root) {
            EncodedXMLFile file(motor_);
            file.GetRoot() = root;
            return file.Write(container).Ok();
        };
        // Wraps both ways of reading and saving in the same signatures, so the loop below puts the
        // same demands on plain files and containers.
        const struct {
            const char* kind;
            std::function<size_t(zk::XmlTreeNode&)> read;
            std::function<bool(const zk::XmlTreeNode&)> save;
        } kinds[] = {{"plain file", readPlain, savePlain}, {"container", readContainer, saveContainer}};
        for (const auto& kind : kinds) {
            // Remembers how many lines have been logged so far, so that the later query returns
            // only what this read adds.
            const uint64_t seen = zk::GetLogLinesAfter(0).logged;
            zk::XmlTreeNode root;
            EXPECT_EQ(kind.read(root), offset) << c.what << " in a " << kind.kind;
            EXPECT_EQ(root.GetChildAt(L"v", 0).GetAttribute(L"a"), std::optional<std::wstring_view>(c.expected))
                << c.what << " in a " << kind.kind;
            const std::vector<std::wstring> lines = zk::GetLogLinesAfter(seen).lines;
            if (offset == zk::kNoMalformedByte) {
                EXPECT_TRUE(lines.empty()) << c.what << " in a " << kind.kind;
            } else {
                // Must stop here on a mismatch, since the next line reads the first element.
                // Exactly one line is expected, however many bad bytes the text holds.
                ASSERT_EQ(lines.size(), 1u) << c.what << " in a " << kind.kind;
                EXPECT_NE(lines[0].find(warning), std::wstring::npos) << c.what << " in a " << kind.kind;
            }

            // Overwrites the file just read. The replacement characters are now stored as proper
            // UTF-8, so the second read must find no malformed byte and give the same tree.
            ASSERT_TRUE(kind.save(root)) << c.what << " in a " << kind.kind;
            zk::XmlTreeNode again;
            EXPECT_EQ(kind.read(again), zk::kNoMalformedByte) << c.what << " saved from a " << kind.kind;
            EXPECT_EQ(again.ToXmlText(), root.ToXmlText()) << c.what << " saved from a " << kind.kind;
        }
    }
}

} // namespace
} // namespace zkx
