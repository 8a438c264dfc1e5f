/*
 * Drives the Solvane device document through a real document manager, from opening a file to the
 * questions asked on closing. The fixture writes three small parameter files, registers one
 * template for each variant and installs recording services in place of the application's own. A
 * test opens a file silently, inspects the core behind the document, and closes it through the
 * manager with scripted dialog answers. Description sources and the brand's extension text are
 * shared by the whole process, so they are set before the first document opens and put back after
 * the last one has gone.
 */
#include "shell/solvane_documents.h"

#include "shell/inverter_view_main.h"
#include "drives/solvane/document/solvane_file_kind.h"
#include "model/description_sources.h"
#include "parameters/model/parameter_compare_file.h"
#include "support/gui_driver.h"
#include "support/message_dialog_answerer.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/encoded_xml_file.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace id = zk::message_id;
using zkx::DocumentState;

// The number behind the id "#00020001" that WriteSolvaneFile puts into its files; the two must
// change together, or the value checks read their fallback of 0.
constexpr zkx::NativeID kSolvaneEdited = 0x20001;

TEST(SolvaneDeviceDocument, IsMadeByClassNameOverTheSolvaneDocumentAndStandsForADrive)
{
    // Declared before the installation that refers to it, so it is destroyed after that
    // installation has ended.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    ASSERT_NE(CLASSINFO(SolvaneDeviceDocument), nullptr);
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("SolvaneDeviceDocument"));
    // The cast only looks at the object; ownership stays with the unique_ptr.
    auto* document = dynamic_cast<SolvaneDeviceDocument*>(object.get());
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->GetClassInfo()->GetBaseClassName1(), L"SolvaneDocument");
    EXPECT_TRUE(document->Core().Features().IsDeviceDocument());
    EXPECT_TRUE(document->Core().Family().IsSolvane());
}

// Writes a Solvane file holding one parameter with the given value. The value goes into the XML
// text unescaped, so it must be plain attribute text such as "1.5".
void WriteSolvaneFile(const fs::path& path, const wchar_t* value)
{
    zkx::EncodedXMLFile file(Solvane::MakeSolvaneFileHeader());
    zk::XmlParseResult parsed;
    file.GetRoot() = zk::ParseXmlString(
        std::wstring(L"<Device type=\"Solvane\"><parameterlist><parameter id=\"#00020001\"><property-map>"
                     L"<property key=\"value\" type=\"double\" value=\"") +
            value +
            L"\"/><property key=\"pwl_wr\" type=\"long\" value=\"0\"/></property-map></parameter></parameterlist>"
            L"</Device>",
        L"", parsed);
    // A fatal assertion leaves only this function. The caller runs on, so a failed write is
    // reported here and usually again when the file is opened.
    ASSERT_EQ(parsed.code, zk::XmlError::kNone);
    ASSERT_TRUE(file.Write(path.wstring()).Ok());
}

// Solvane documents made through the templates of both variants, whose view
// is the main view; the brand names the E variant's extension.
class SolvaneDeviceDocumentTest : public ::testing::Test {
protected:
    SolvaneDeviceDocumentTest()
    {
        zkx::SetDescriptionSources({fs::path(ZK_SOURCE_RESOURCES).wstring(), fs::path(ZK_SOURCE_DEVELOPER).wstring(),
                                    L"en_US"});
        // Must be in place before a file is opened, since the variant is judged by comparing the
        // file's extension with this text.
        zkx::texts::brand::FileExtension3.SetTranslation(L"sveset");
        WriteSolvaneFile(standardPath, L"1.5");
        WriteSolvaneFile(ePath, L"1.5");
        // Where the file system ignores case, this writes over the file at ePath. Both get the
        // same content, so the cases still hold.
        WriteSolvaneFile(eOtherCasePath, L"1.5");
    }
    ~SolvaneDeviceDocumentTest() override
    {
        // Nothing left to ask about: a case that failed half-way may leave
        // edits for a drive, and a question now would have nobody to answer it.
        services.quiet = true;
        // Two separate marks are cleared: the core's record of edited parameters and the toolkit's
        // modified flag. The static cast holds because both templates make SolvaneDeviceDocument
        // objects.
        for (wxDocument* document : manager.GetDocumentsVector()) {
            static_cast<InverterDocument*>(document)->Core().Files().MarkAllSaved();
            document->Modify(false);
        }
        manager.CloseDocuments(true);
        // Loops over a copy, because frames drop out of GetFrames() as they are destroyed.
        for (zkx::DocFrame* frame : std::vector<zkx::DocFrame*>(zkx::DocFrame::GetFrames())) {
            // Detaches the frame first, since its destruction is deferred and the manager dies
            // with the fixture.
            frame->ClearDocManager();
            frame->Destroy();
        }
        // Destroy() on a top-level window only schedules the deletion, so events must run until
        // the last frame has gone.
        zktest::PumpUntil([] { return zkx::DocFrame::GetFrames().empty(); });
        zkx::texts::brand::FileExtension3.ClearTranslation();
        zkx::SetDescriptionSources(previousSources);
    }

    // Returns null when no document was made or it is of another class. The manager owns the
    // result, so a test must not delete it.
    SolvaneDeviceDocument* Open(const fs::path& path)
    {
        return dynamic_cast<SolvaneDeviceDocument*>(manager.CreateDocument(path.wstring(), wxDOC_SILENT));
    }

    // A file's document standing for a drive in state 10 with an edited
    // parameter; no thread, so nothing reaches any drive.
    SolvaneDeviceDocument* OpenEditedDrive()
    {
        SolvaneDeviceDocument* document = Open(standardPath);
        if (!document)
            return nullptr;
        // Set after opening, so the document loads as an ordinary file and only then counts as one
        // standing for a drive.
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM3"));
        document->Core().GetParameters()->SetModified(kSolvaneEdited, L"value");
        document->Modify(true);
        return document;
    }

    // Compares the pointer without following it, so it may be asked about a document that has
    // already been deleted.
    bool IsOpen(wxDocument* document) { return manager.GetDocuments().Member(document); }

    // Members are built in this order and destroyed in reverse. The sources are saved here before
    // the constructor body replaces them, and the manager goes while the services and the folder
    // still exist.
    const zkx::DescriptionSources previousSources = zkx::GetDescriptionSources();
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder{"zktest-solvane-document"};
    const fs::path standardPath = folder.Path() / "drive.svpar";
    const fs::path ePath = folder.Path() / "drive.sveset";
    const fs::path eOtherCasePath = folder.Path() / "drive.SVESET";
    zkx::DocManager manager;
    // Owned by the manager.
    wxDocTemplate* standardTemplate =
        new wxDocTemplate(&manager, "Solvane", "*.svpar", "", "svpar", "Product2", "InverterViewMain",
                          CLASSINFO(SolvaneDeviceDocument), CLASSINFO(InverterViewMain));
    // "Product3" is the document type name by which SolvaneDocument::TakeEVariantTemplate finds
    // this template, so the two spellings must agree.
    wxDocTemplate* eTemplate = new wxDocTemplate(&manager, "Solvane E", "*.sveset", "", "sveset", "Product3",
                                                 "InverterViewMain", CLASSINFO(SolvaneDeviceDocument),
                                                 CLASSINFO(InverterViewMain));
};

// Only the E variant's extension as the brand spells it names that variant;
// the same letters in another case open with the standard catalogue.
TEST_F(SolvaneDeviceDocumentTest, AFileOpensReadyWithTheVariantItsExtensionNamesExactly)
{
    struct Case {
        fs::path path;
        bool eVariant;
    };
    for (const Case& c : {Case{standardPath, false}, Case{ePath, true}, Case{eOtherCasePath, false}}) {
        SCOPED_TRACE(c.path.string());
        SolvaneDeviceDocument* document = Open(c.path);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->Core().GetState(), DocumentState::kReady);
        EXPECT_EQ(document->SolvaneCore().Variant().IsEVariant(), c.eVariant);
        // The fallback is 0, so a parameter that was not loaded fails here instead of passing
        // unnoticed.
        EXPECT_EQ(document->Core().Values().GetDouble(kSolvaneEdited, L"value", 0), 1.5);
        EXPECT_FALSE(document->Core().Connection().HasDevicePort());
        auto* frame = dynamic_cast<zkx::DocFrame*>(document->GetDocumentWindow());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->GetTitle().StartsWith(c.path.filename().wstring() + L" - ")) << frame->GetTitle();
        // Nothing was edited, so closing needs no scripted answer, and the next case starts
        // without an open document.
        EXPECT_TRUE(manager.CloseDocument(document));
    }
}

TEST_F(SolvaneDeviceDocumentTest, ASolvaneDocumentComparesWithASolvaneFile)
{
    SolvaneDeviceDocument* document = Open(standardPath);
    ASSERT_NE(document, nullptr);
    const fs::path other = folder.Path() / "other.svpar";
    WriteSolvaneFile(other, L"2.5");
    EXPECT_EQ(zkx::CompareWithFile(document->Core(), other.wstring()), L"");
    // The other file's 2.5 is stored beside the document's own 1.5, under a second property of the
    // same parameter.
    EXPECT_EQ(document->Core().Values().GetDouble(kSolvaneEdited, L"compare_value", 0), 2.5);
}

TEST_F(SolvaneDeviceDocumentTest, TheWriteQuestionKeepsTheDocumentOpenUnlessDiscarded)
{
    SolvaneDeviceDocument* document = OpenEditedDrive();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char* name;
        int answer;
    };
    // Each of these answers must leave both the document and its edits in place, so one document
    // serves all four rounds.
    const Case staying[] = {
        {"write: no drive to write to, so nothing is written", id::kSave},
        {"abort", id::kAbort},
        {"escape", zktest::MessageDialogAnswerer::kEscape},
        {"close box", zktest::MessageDialogAnswerer::kCloseBox},
    };
    for (const Case& c : staying) {
        // Lives for one round only, so each answer is used for the question of its own close
        // attempt.
        zktest::MessageDialogAnswerer answerer({c.answer});
        EXPECT_FALSE(manager.CloseDocument(document)) << c.name;
        EXPECT_TRUE(answerer.AllAnswered()) << c.name;
        // Fatal on purpose: the next line follows the pointer, which would dangle if the document
        // had closed.
        ASSERT_TRUE(IsOpen(document)) << c.name;
        EXPECT_TRUE(document->Core().Values().HasModifiedParameters()) << c.name;
    }

    // Discard, then the save question: discard again.
    zktest::MessageDialogAnswerer answerer({id::kClose, id::kClose});
    EXPECT_TRUE(manager.CloseDocument(document));
    EXPECT_TRUE(answerer.AllAnswered());
    EXPECT_FALSE(IsOpen(document));
}

TEST_F(SolvaneDeviceDocumentTest, ADocumentStillConnectingClosesWithoutTheWriteQuestion)
{
    SolvaneDeviceDocument* document = OpenEditedDrive();
    ASSERT_NE(document, nullptr);
    // The port and the edited parameter stay as they were; only the state and the toolkit's
    // modified flag change before the close, and no message box may be recorded.
    document->Core().SetState(DocumentState::kConnecting);
    document->Modify(false);
    EXPECT_TRUE(manager.CloseDocument(document));
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(SolvaneDeviceDocumentTest, TheDocumentShowsInAMainWindow)
{
    SolvaneDeviceDocument* document = Open(standardPath);
    ASSERT_NE(document, nullptr);
    wxWindow* mainWindow = document->GetDocumentWindow();
    mainWindow->SetSize(40, 40, 800, 560);
    // Showing a window takes event processing, so the test pumps events until it is really
    // visible.
    ASSERT_TRUE(zktest::PumpUntil([&] { return mainWindow->IsShownOnScreen(); }));
    // Seconds to keep the window up for a screenshot taken from outside.
    if (const char* hold = std::getenv("ZK_SOLVANE_DOCUMENT_HOLD"))
        zktest::Pump(std::chrono::seconds(std::atoi(hold)));
    EXPECT_TRUE(manager.CloseDocument(document));
}

} // namespace
