/*
 * Sends recordings through the document's parameter and scope files and checks which data sets
 * come back, with how many samples. Record makes a finished recording in a data set, Element turns
 * one into XML for files built by hand, and FileText decodes a written file for searching. Reading
 * is done by a fresh document with its own shell, so nothing of the writing document can pass for
 * file content. Failures are checked by message, by the files left on disk and by the data sets
 * still held.
 */
#include "inverter_document_file_test_support.h"
#include "support/file_bytes.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/container/encoded_file.h"
#include "zkx/scope/scope_data_xml.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using zktest::ReadBytes;
using zkx::ScopeData;
using zktest::FileDocument;
using zktest::RecordingDocumentShell;

// Only its address is used, as the window the message boxes must name as their parent.
int window;

// A finished recording of count samples on channel 0 of two or more.
void Record(ScopeData& scope, int count, std::uint32_t channels = 2)
{
    zk::ScopeRawData& raw = scope.GetRawData();
    ASSERT_TRUE(raw.Create(16, channels, true));
    raw.SetChannelID(0, 3);
    scope.Init();
    // Sample i has the value i * 0.5 at time 1000 * i: a count of 3 gives 0, 0.5 and 1 at 0, 1000
    // and 2000. The array has one entry, so channel 0 alone gets values however many channels
    // there are.
    for (int i = 0; i < count; ++i) {
        std::array<double, 1> value{i * 0.5};
        ASSERT_TRUE(raw.AddSampleAt(value, 1000 * i));
    }
    // A parameter file takes paused recordings only, so without this state the set would be left
    // out of it.
    scope.SetState(ScopeData::eScopePaused);
}

// Services and shell stand before the document because it is built on them and must be destroyed
// first.
struct ScopeFiles : ::testing::Test {
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::TempFolder folder;
    RecordingDocumentShell shell;
    FileDocument document{shell};

    ScopeFiles() { document.Files().SetProgramFolder(folder.Path()); }

    std::wstring PathOf(const char* name) const { return (folder.Path() / name).wstring(); }

    // The element of a recording of count samples, as its writer makes it.
    static std::wstring Element(bool internal, int count, std::uint32_t channels = 2)
    {
        // Declared before the scope that is built on it, so it is destroyed after it.
        zk::ScopeRawData raw(0, 0, false);
        ScopeData scope(raw);
        Record(scope, count, channels);
        // Only a holder for the writer to append to; the text returned is that of its first child.
        zk::XmlTreeNode parent = zk::XmlTreeNode::CreateElement(L"Device");
        internal ? zkx::WriteInternalScopeData(parent, scope) : zkx::WriteScopeData(parent, scope);
        return parent.GetChildByIndex(0).ToXmlText();
    }

    std::wstring FileText(const std::wstring& path, const zkx::EncodedFileHeader& header) const
    {
        std::wstring text;
        EXPECT_TRUE(zkx::ReadEncodedFileText(path, header, text).Ok());
        return text;
    }
};

TEST_F(ScopeFiles, ReadFileFillsTheDataSetsOfItsElements)
{
    // The parameter list is the same in all cases, and its value 4 must arrive even where the
    // scope elements fail.
    const std::wstring list =
        L"<parameterlist><parameter id=\"#00020001\"><property-map><property key=\"value\" type=\"long\" "
        L"value=\"4\"/></property-map></parameter></parameterlist>";
    // A ScopeRoot that is found by its name but whose RawData is empty, so the read starts and
    // then fails.
    const std::wstring broken = L"<ScopeRoot><RawData/></ScopeRoot>";
    struct Case {
        const char* what;
        std::wstring elements;
        bool read;
        int deviceSamples;    // -1: no data set
        int internalSamples;  // -1: no data set
    };
    // In the counts, 0 and -1 differ: 0 is a data set made for an element that then failed, -1 one
    // that was never asked for. With the broken ScopeRoot the device set is 0 and the internal one
    // -1, because reading stops at the first failure.
    const Case cases[] = {
        {"neither", L"", true, -1, -1},
        {"both", Element(false, 3) + Element(true, 5), true, 3, 5},
        {"only the internal one", Element(true, 2), true, -1, 2},
        {"a broken ScopeRoot", broken + Element(true, 2), false, 0, -1},
        // The oscilloscope windows have rows for 20 channels.
        {"20 channels", Element(false, 1, 20) + Element(true, 2, 20), true, 1, 2},
        {"a device recording of 21 channels", Element(false, 1, 21) + Element(true, 2), false, 0, -1},
        {"an internal recording of 21 channels", Element(false, 1) + Element(true, 2, 21), false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = PathOf("scope.par");
        ASSERT_TRUE(
            zkx::WriteEncodedFile(path, zktest::DeviceFileHeader(), L"<Device type=\"Dravik\">" + list + c.elements +
                                                                        L"</Device>")
                .Ok());
        // A new document for each case, as data sets left from the case before would spoil the -1
        // counts.
        RecordingDocumentShell readShell;
        FileDocument reader{readShell};
        reader.Files().SetProgramFolder(folder.Path());
        // Set by hand so that the state tells the outcome: a good read moves on to kReady, a
        // failed one stays at kOpening.
        reader.SetState(zkx::DocumentState::kOpening);
        services.messageBoxes.clear();
        EXPECT_EQ(reader.Files().ReadFile(path, zktest::DeviceFileHeader()), c.read);
        EXPECT_EQ(reader.Values().GetLong(0x20001, L"value", 0), 4);
        const ScopeData* device = reader.Scopes().FindDeviceScope();
        const ScopeData* internal = reader.Scopes().FindInternalScope();
        EXPECT_EQ(device ? static_cast<int>(device->GetSampleCount()) : -1, c.deviceSamples);
        EXPECT_EQ(internal ? static_cast<int>(internal->GetSampleCount()) : -1, c.internalSamples);
        if (internal != nullptr && c.read) {
            EXPECT_EQ(internal->GetState(), ScopeData::eScopePaused);
        }
        if (c.read) {
            EXPECT_EQ(reader.GetState(), zkx::DocumentState::kReady);
            EXPECT_TRUE(services.messageBoxes.empty());
        } else {
            EXPECT_EQ(reader.GetState(), zkx::DocumentState::kOpening);
            ASSERT_EQ(services.messageBoxes.size(), 1u);
            EXPECT_EQ(services.messageBoxes[0].message, L"E1302 Unable to get scope data from file!");
            EXPECT_EQ(services.messageBoxes[0].style, 0x20400u);
        }
    }
}

TEST_F(ScopeFiles, ParameterFilesKeepFinishedRecordingsOnly)
{
    document.Put(0x20001, L"value", 1);
    Record(document.Scopes().GetDeviceScope(0, 0), 4);
    Record(document.Scopes().GetInternalScope(0, 0), 2);
    // Two samples are there, but the state alone keeps this recording out of the file.
    document.Scopes().GetInternalScope(0, 0).SetState(ScopeData::eScopeRunning);
    const std::wstring path = PathOf("device.par");
    ASSERT_TRUE(document.Files().WriteParameterFile(path, zktest::DeviceFileHeader()));
    const std::wstring text = FileText(path, zktest::DeviceFileHeader());
    // The leading bracket keeps this search from matching inside InternalScopeRoot.
    EXPECT_NE(text.find(L"<ScopeRoot "), std::wstring::npos);
    EXPECT_EQ(text.find(L"<InternalScopeRoot "), std::wstring::npos);

    const std::wstring all = PathOf("all.xml");
    const std::wstring parameters = PathOf("parameters.xml");
    ASSERT_TRUE(document.Files().WriteParameterVectorXml(all, true));
    ASSERT_TRUE(document.Files().WriteParameterVectorXml(parameters, false));
    EXPECT_NE(ReadBytes(all).find("<ScopeRoot "), std::string::npos);
    // Without the bracket the search covers both element names, and neither may appear when only
    // parameters are asked for.
    EXPECT_EQ(ReadBytes(parameters).find("ScopeRoot"), std::string::npos);
}

TEST_F(ScopeFiles, ScopeFilesHoldTheDataSetsThatExist)
{
    document.Put(0x20001, L"value", 1);
    Record(document.Scopes().GetInternalScope(0, 0), 3);
    // The header the family makes for scope files, which the reader below must be given to open
    // them.
    const zkx::EncodedFileHeader header = [this] {
        zkx::EncodedFileHeader made;
        document.Features().MakeFileHeader(FileDocument::FileKind::kScope, made);
        return made;
    }();
    const std::wstring internalOnly = PathOf("internal.scope");
    // No device set exists yet, so the full scope file holds the internal recording only and reads
    // back as -1 for the device.
    ASSERT_TRUE(document.Files().WriteScopeFile(internalOnly));

    // A running recording is written too.
    Record(document.Scopes().GetDeviceScope(0, 0), 5);
    document.Scopes().GetDeviceScope(0, 0).SetState(ScopeData::eScopeRunning);
    const std::wstring both = PathOf("both.scope");
    ASSERT_TRUE(document.Files().WriteScopeFile(both));
    const std::wstring internal = PathOf("internal-file.scope");
    ASSERT_TRUE(document.Files().WriteInternalScopeFile(internal));
    // The document has a parameter, yet a scope file carries no parameter list.
    EXPECT_EQ(FileText(both, header).find(L"parameterlist"), std::wstring::npos);

    struct Case {
        std::wstring path;
        int deviceSamples;
    };
    // The last file gives -1 although the document had a device set of 5 samples by then: the
    // internal file leaves it out.
    for (const Case& c : {Case{internalOnly, -1}, Case{both, 5}, Case{internal, -1}}) {
        RecordingDocumentShell readShell;
        FileDocument reader{readShell};
        // A parameter the files do not hold; it must survive, since reading a scope file adds data
        // sets and does not clear the document.
        reader.Put(0x20099, L"value", 1);
        ASSERT_TRUE(reader.Files().ReadScopeFile(c.path, header));
        EXPECT_TRUE(reader.Values().HasParameter(0x20099));
        EXPECT_EQ(reader.GetState(), zkx::DocumentState::kReady);
        EXPECT_EQ(readShell.filePath, c.path);
        EXPECT_EQ(reader.Scopes().FindDeviceScope() ? static_cast<int>(reader.Scopes().FindDeviceScope()->GetSampleCount()) : -1,
                  c.deviceSamples);
        ASSERT_NE(reader.Scopes().FindInternalScope(), nullptr);
        EXPECT_EQ(reader.Scopes().FindInternalScope()->GetSampleCount(), 3u);
    }
    EXPECT_TRUE(services.messageBoxes.empty());

    // A file of another kind is not read.
    RecordingDocumentShell readShell;
    FileDocument reader{readShell};
    // The header asks for a device file and the file is a scope file, so the read fails before a
    // data set is made.
    EXPECT_FALSE(reader.Files().ReadScopeFile(both, zktest::DeviceFileHeader()));
    EXPECT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(reader.Scopes().FindInternalScope(), nullptr);
}

TEST_F(ScopeFiles, FailedScopeSavesKeepTheOldFileAndTheDataSets)
{
    Record(document.Scopes().GetDeviceScope(0, 0), 4);
    shell.hasView = true;
    shell.documentWindow = &window;
    const std::filesystem::path readOnly = folder.Path() / "read-only.scope";
    std::ofstream(readOnly) << "old file";
    ::chmod(readOnly.c_str(), 0444);
    const std::filesystem::path directory = folder.Path() / "a folder.scope";
    std::filesystem::create_directory(directory);
    // The document has no internal set, so the internal file would have an empty root; the save
    // must fail at the target all the same.
    for (const bool internal : {false, true}) {
        for (const std::filesystem::path& target : {readOnly, directory}) {
            SCOPED_TRACE(target.filename().string());
            services.messageBoxes.clear();
            EXPECT_FALSE(internal ? document.Files().WriteInternalScopeFile(target.wstring())
                                  : document.Files().WriteScopeFile(target.wstring()));
            EXPECT_EQ(ReadBytes(readOnly), "old file");
            EXPECT_TRUE(std::filesystem::is_directory(directory));
            // The read-only file and the folder; a third entry would be a temporary file left
            // behind.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
            ASSERT_EQ(services.messageBoxes.size(), 1u);
            EXPECT_TRUE(services.messageBoxes[0].message.starts_with(L"E10205")) << services.messageBoxes[0].message;
            EXPECT_EQ(services.messageBoxes[0].parent, &window);
            // A failed save must not cost the recording: its samples and its state stay, so it can
            // be saved elsewhere.
            EXPECT_EQ(document.Scopes().FindDeviceScope()->GetSampleCount(), 4u);
            EXPECT_EQ(document.Scopes().FindDeviceScope()->GetState(), ScopeData::eScopePaused);
        }
    }
}

TEST_F(ScopeFiles, AFamilyWithoutScopeFilesWritesNothing)
{
    // Without file kinds no header can be made, and WriteScopes returns before it builds or writes
    // anything.
    document.hasFileKinds = false;
    const std::wstring path = PathOf("none.scope");
    EXPECT_FALSE(document.Files().WriteScopeFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
