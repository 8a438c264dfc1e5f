/*
 * Runs the payback preparation on a document core without a window, with a temporary folder as its
 * program folder. One document goes through the whole test: first no files exist, then the
 * overlays are read in both orders, and last comes a broken one. What an earlier run has set is
 * still there for the next.
 */
#include "documents/amortisation_custom_init.h"

#include "drives/dravik/document/dravik_document_core.h"
#include "model/detached_document_shell.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The same id stands as "#00020147" in the text that Overlay builds; the two must change together.
constexpr zkx::NativeID kRatedPower = 0x20147;

void WriteFile(const fs::path& path, const std::string& text)
{
    // An ofstream creates no folders. The temporary stream closes at the end of its statement, so
    // the file is complete when the document reads it.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// An overlay that gives the rated power a label.
std::string Overlay(const std::string& label)
{
    // The label goes into the XML unescaped, so it must not contain quotes, "<" or "&".
    return "<CustomParameterVector><parameterlist><parameter id=\"#00020147\"><property-map>"
           "<property key=\"label\" type=\"string\" value=\"" +
           label + "\"/><property key=\"usr_name\" type=\"string\" value=\"" + label +
           "\"/></property-map></parameter></parameterlist></CustomParameterVector>";
}

TEST(AmortisationCustomInitTest, SetsTheSchematicThenReadsTheOverlaysInOrder)
{
    // Installed before the document exists, so that its message boxes are recorded from the start.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation(services);
    zktest::TempFolder folder{"payback-init"};
    zkx::DetachedDocumentShell shell;
    dravik::DravikDocumentCore document(shell, nullptr);
    document.Files().SetProgramFolder(folder.Path());

    // Without the schematic or any overlay file nothing changes and nothing is said.
    AmortisationCustomInit({L"machine.xml", L"", L"load.xml"}, nullptr).Process(document);
    EXPECT_EQ(document.Files().GetSchematicFile(), L"");
    EXPECT_FALSE(document.Values().HasParameter(kRatedPower));
    EXPECT_TRUE(services.messageBoxes.empty());

    WriteFile(folder.Path() / "schematics" / "amortisation.xml", "<Schematic/>");
    WriteFile(folder.Path() / "custom1" / "machine.xml", Overlay("Machine"));
    WriteFile(folder.Path() / "custom1" / "load.xml", Overlay("Load"));
    // The empty name between the two must not keep load.xml from being read.
    AmortisationCustomInit({L"machine.xml", L"", L"load.xml"}, nullptr).Process(document);
    EXPECT_EQ(document.Files().GetSchematicFile(), L"schematics/amortisation.xml");
    EXPECT_EQ(document.Values().GetLabel(kRatedPower), L"Load");
    // With the order reversed the label changes from "Load" to "Machine": the overlay read last
    // decides.
    AmortisationCustomInit({L"load.xml", L"machine.xml"}, nullptr).Process(document);
    EXPECT_EQ(document.Values().GetLabel(kRatedPower), L"Machine");

    // The elements are never closed, so this is not well-formed XML.
    WriteFile(folder.Path() / "custom1" / "broken.xml", "<CustomParameterVector><parameterlist>");
    AmortisationCustomInit({L"broken.xml"}, nullptr).Process(document);
    // Exactly one box also proves that the earlier runs stayed silent, and the next line needs an
    // element 0.
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E1001")) << services.messageBoxes[0].message;
}

} // namespace
