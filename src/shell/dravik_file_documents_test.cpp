/*
 * Tests the download, motor and oscilloscope documents directly, without a document manager or
 * windows. The helpers write encoded files into a temporary folder, and Open sets the access level
 * and then reads one through OnOpenDocument. Between them the tests cover the access levels for
 * saving, the modified marks after good and failed saves, recordings without parameters, and files
 * of the wrong kind.
 */
#include "shell/dravik_file_documents.h"

#include "drives/dravik/document/dravik_file_kinds.h"
#include "support/recording_app_services.h"
#include "support/recording_document_shell.h"
#include "support/temp_folder.h"
#include "zk/scope/scope_raw_data.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_xml_file.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

namespace {

using FileKind = zkx::InverterDocumentCore::FileKind;

// A parameter list of one parameter, with the writer's level in 0xF0001 when given.
std::wstring ParameterList(int writerLevel)
{
    // The text is closed only at the return, so the second parameter can be added inside the same
    // list. A level of 5 adds 0xF0001 with pwl_user 5, and 0 leaves that parameter out.
    std::wstring text = L"<Device type=\"list\"><parameterlist>"
                        L"<parameter id=\"#00020001\"><property-map>"
                        L"<property key=\"value\" type=\"double\" value=\"1.5\"/>"
                        L"<property key=\"pwl_wr\" type=\"long\" value=\"2\"/>"
                        L"</property-map></parameter>";
    if (writerLevel > 0)
        text += L"<parameter id=\"#000F0001\"><property-map><property key=\"pwl_user\" type=\"long\" value=\"" +
                std::to_wstring(writerLevel) + L"\"/></property-map></parameter>";
    return text + L"</parameterlist></Device>";
}

// The header decides which kind of file results, whatever the extension in the path says. A failed
// assertion leaves this function but not the test that called it.
void WriteEncoded(const std::wstring& path, const zkx::EncodedFileHeader& header, const std::wstring& xml)
{
    zkx::EncodedXMLFile file(header);
    zk::XmlParseResult parsed;
    file.GetRoot() = zk::ParseXmlString(xml, L"", parsed);
    ASSERT_EQ(parsed.code, zk::XmlError::kNone);
    ASSERT_TRUE(file.Write(path).Ok());
}

class DravikFileDocuments : public ::testing::Test {
protected:
    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }

    template <typename Document>
    std::unique_ptr<Document> Make(const char* className)
    {
        // The cast is unchecked, so the class name must belong to Document or to a class derived
        // from it. An unknown name gives a null pointer.
        return std::unique_ptr<Document>(static_cast<Document*>(wxCreateDynamicObject(className)));
    }

    template <typename Document>
    std::unique_ptr<Document> Open(const char* className, const std::wstring& path, int level)
    {
        // Set before opening, because the document compares the level with the required one while
        // it opens and does not look again here.
        services.SetAccessLevel(level);
        std::unique_ptr<Document> document = Make<Document>(className);
        // A failed open is recorded but the document is still returned, so the caller's own checks
        // run as well.
        EXPECT_TRUE(document->OnOpenDocument(path)) << className;
        return document;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder;
};

TEST_F(DravikFileDocuments, AreMadeByNameOverTheDravikDocument)
{
    for (const char* name : {"dravikDownloadDocument", "DravikMotorDocument", "DravikOscilloscopeDocument"}) {
        std::unique_ptr<DravikDocument> document = Make<DravikDocument>(name);
        ASSERT_NE(document, nullptr) << name;
        EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"DravikDocument") << name;
        EXPECT_TRUE(document->Core().Family().IsDravikFamily());
    }
}

TEST_F(DravikFileDocuments, SavesAreOffBelowTheLevelTheFileRequires)
{
    const std::wstring download5 = PathOf("level5.dwn");
    const std::wstring downloadPlain = PathOf("plain.dwn");
    const std::wstring motor = PathOf("motor.mot");
    WriteEncoded(download5, dravik::MakeDravikParameterUpdateFileHeader(), ParameterList(5));
    WriteEncoded(downloadPlain, dravik::MakeDravikParameterUpdateFileHeader(), ParameterList(0));
    WriteEncoded(motor, dravik::MakeDravikMotorParameterFileHeader(), ParameterList(0));
    struct Case {
        const char* what;
        const char* className;
        std::wstring path;
        int level;
        bool saves;
    };
    // The pairs sit on both sides of the limit: 3 and 5 around a recorded level of 5, and 2 and 3
    // around the level of 3 that applies when the file records none. An equal level is enough to
    // save.
    const Case cases[] = {
        {"download written at 5, opened at 3", "dravikDownloadDocument", download5, 3, false},
        {"download written at 5, opened at 5", "dravikDownloadDocument", download5, 5, true},
        {"download without 0xF0001 at 2", "dravikDownloadDocument", downloadPlain, 2, false},
        {"download without 0xF0001 at 3", "dravikDownloadDocument", downloadPlain, 3, true},
        {"motor at 2", "DravikMotorDocument", motor, 2, false},
        {"motor at 3", "DravikMotorDocument", motor, 3, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<DravikDocument> document = Open<DravikDocument>(c.className, c.path, c.level);
        EXPECT_EQ(document->IsSaveEnabled(), c.saves) << c.what;
        EXPECT_EQ(document->IsSaveAsEnabled(), c.saves) << c.what;
        // The parameter has pwl_wr 2 in all three files, so what varies between the cases is the
        // level the file requires and the level it is opened at.
        EXPECT_EQ(document->Core().Values().IsWritable(0x20001), c.saves) << c.what;
        EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kReady) << c.what;
        EXPECT_FALSE(document->IsModified()) << c.what;
        EXPECT_EQ(document->GetFilename().ToStdWstring(), c.path) << c.what;
    }
}

TEST_F(DravikFileDocuments, SavingMarksEverythingSavedAndAFailedSaveKeepsTheEdit)
{
    const std::wstring motor = PathOf("motor.mot");
    WriteEncoded(motor, dravik::MakeDravikMotorParameterFileHeader(), ParameterList(0));
    std::unique_ptr<DravikMotorDocument> document = Open<DravikMotorDocument>("DravikMotorDocument", motor, 3);
    zkx::InverterDocumentCore& core = document->Core();
    // Edits through the core, which returns 0 on success. The new 2.5 differs from the 1.5 in the
    // file, so reading it back later proves that the edit was written.
    ASSERT_EQ(core.Editing().SetParameterValue(0x20001, L"value", 2.5, false, nullptr, 0), 0);
    document->Modify(true);

    // The folder "missing" was never created, so the write fails. Both the document's flag and the
    // parameter's mark must survive, or the edit could be lost without a question.
    EXPECT_FALSE(document->OnSaveDocument(PathOf("missing/motor.mot")));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(core.Values().IsPropertyModified(0x20001, L"value"));

    EXPECT_TRUE(document->OnSaveDocument(PathOf("saved.mot")));
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(core.Values().IsPropertyModified(0x20001, L"value"));
    // Reads the saved file into a second document, so the value checked comes from disk and not
    // from the core that was edited.
    std::unique_ptr<DravikMotorDocument> reopened =
        Open<DravikMotorDocument>("DravikMotorDocument", PathOf("saved.mot"), 3);
    EXPECT_EQ(reopened->Core().Values().GetDouble(0x20001, L"value", 0), 2.5);
}

TEST_F(DravikFileDocuments, AnOscilloscopeFileFillsOnlyTheDataSetsItHolds)
{
    zktest::RecordingDocumentShell shell;
    // A bare core on a recording shell is enough to produce the file; no document is needed on the
    // writing side.
    dravik::DravikDocumentCore writer(shell, nullptr);
    zkx::ScopeData& internal = writer.Scopes().GetInternalScope(0, 0);
    zk::ScopeRawData& raw = internal.GetRawData();
    ASSERT_TRUE(raw.Create(16, 1, true));
    internal.Init();
    // Adds the values 0, 0.5, 1, 1.5 and 2 at 0 to 4000 in steps of 1000. The reopened file must
    // report the same five samples.
    for (int i = 0; i < 5; ++i) {
        std::array<double, 1> value{i * 0.5};
        ASSERT_TRUE(raw.AddSampleAt(value, 1000 * i));
    }
    internal.SetState(zkx::ScopeData::eScopePaused);
    const std::wstring path = PathOf("internal.osc");
    ASSERT_TRUE(writer.Files().WriteInternalScopeFile(path));

    std::unique_ptr<DravikOscilloscopeDocument> document =
        Open<DravikOscilloscopeDocument>("DravikOscilloscopeDocument", path, 2);
    zkx::InverterDocumentCore& core = document->Core();
    EXPECT_EQ(core.GetState(), zkx::DocumentState::kReady);
    // The file was written from an internal scope alone, so the device scope must be absent, not
    // present and empty.
    EXPECT_EQ(core.Scopes().FindDeviceScope(), nullptr);
    ASSERT_NE(core.Scopes().FindInternalScope(), nullptr);
    EXPECT_EQ(core.Scopes().FindInternalScope()->GetRawData().GetNoOfSamples(), 5u);
    EXPECT_EQ(core.GetParameters()->GetCount(), 0u);
    EXPECT_EQ(document->GetTitle(), "internal.osc");
    // Any level may save a recording.
    EXPECT_TRUE(document->IsSaveEnabled());

    const std::wstring empty = PathOf("empty.osc");
    // A container with the right header and no data sets is still valid: it opens ready, with
    // neither scope present.
    WriteEncoded(empty, dravik::MakeDravikScopeFileHeader(), L"<Device type=\"DravikScope\"/>");
    // The assignment deletes the previous document and with it the core that the reference above
    // names, so the checks below go through the new document.
    document = Open<DravikOscilloscopeDocument>("DravikOscilloscopeDocument", empty, 2);
    EXPECT_EQ(document->Core().Scopes().FindDeviceScope(), nullptr);
    EXPECT_EQ(document->Core().Scopes().FindInternalScope(), nullptr);
    EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kReady);
}

TEST_F(DravikFileDocuments, AFileThatFailedToOpenClosesWithoutAQuestion)
{
    const std::wstring motorAsDownload = PathOf("motor.dwn");
    // A motor header under a download name: the file is refused for its header, although its
    // content is well formed.
    WriteEncoded(motorAsDownload, dravik::MakeDravikMotorParameterFileHeader(), ParameterList(0));
    const std::wstring text = PathOf("text.mot");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // any document reads it.
    std::ofstream(folder.Path() / "text.mot") << "no container";
    const std::pair<const char*, std::wstring> cases[] = {
        {"dravikDownloadDocument", motorAsDownload},
        {"DravikMotorDocument", text},
        {"DravikOscilloscopeDocument", text},
    };
    for (const auto& [className, path] : cases) {
        std::unique_ptr<DravikDocument> document = Make<DravikDocument>(className);
        // Set beforehand to show that opening clears the flag even when the read then fails.
        document->Modify(true);
        services.messageBoxes.clear();
        EXPECT_FALSE(document->OnOpenDocument(path)) << className;
        // The user is told once per failed file. The list is emptied in each round, so the count
        // belongs to this file alone.
        EXPECT_EQ(services.messageBoxes.size(), 1u) << className;
        // The state stays at opening, because reading stopped before the document became ready.
        EXPECT_EQ(document->Core().GetState(), zkx::DocumentState::kOpening) << className;
        EXPECT_FALSE(document->IsModified()) << className;
        // A question would show a real dialog here and never return.
        EXPECT_TRUE(document->OnSaveModified()) << className;
    }
}

} // namespace
