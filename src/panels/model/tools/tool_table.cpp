/*
 * Keeps a constant table of tools, each row joining a name to a command id, an image and three
 * texts, and looks up rows by name. An entry object remembers just a row index, and its getters
 * fetch what they need from that row when called. Row 0 stands for an unknown tool and is left out
 * of the search.
 */
#include "panels/model/tools/tool_table.h"

#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/paths/combine_file_name.h"

#include <wx/defs.h>

#include <array>

namespace panels {
namespace {

namespace t = zkx::texts::application;
// Rows hold pointers to text objects, not the texts, so this object has to live as long as the
// table. Row 0 uses it for its label and both helps.
zkx::ResText kUnknown(L"ToolData", L"unknown", L"Unknown");

// Open, Save and Help send the toolkit's standard commands, as the menus do.
const std::array<ToolTableRow, 30> kRows{{
    {L"", 0, L"", &kUnknown, &kUnknown, &kUnknown},
    {L"dummy", -1, L"resources/transparent.png", nullptr, nullptr, nullptr},
    {L"open", wxID_OPEN, L"resources/open.png", &t::ToolOpen, &t::HelpToolOpen, &t::HelpFileOpen},
    {L"save", wxID_SAVE, L"resources/save.png", &t::ToolSave, &t::HelpToolSave, &t::HelpFileSave},
    {L"connect", 6001, L"resources/connect.png", &t::ToolConnect, &t::HelpToolConnect, &t::HelpDeviceConnect},
    {L"disconnect", 6002, L"resources/disconnect.png", &t::ToolDisconnect, &t::HelpToolDisconnect,
     &t::HelpDeviceDisconnect},
    {L"import", 6009, L"resources/import.png", &t::ToolImport, &t::HelpToolImport, &t::HelpFileImport},
    {L"export", 6010, L"resources/export.png", &t::ToolExport, &t::HelpToolExport, &t::HelpFileExport},
    {L"download", 6006, L"resources/download.png", &t::ToolDownload, &t::HelpToolDownload, &t::HelpDeviceDownload},
    {L"fdownload", 6007, L"resources/fdownload.png", &t::ToolDownloadFile, &t::HelpToolDownloadFile,
     &t::HelpDeviceDownloadFile},
    {L"read", 6003, L"resources/read.png", &t::ToolRead, &t::HelpToolRead, &t::HelpDeviceRead},
    {L"write", 6004, L"resources/write.png", &t::ToolWrite, &t::HelpToolWrite, &t::HelpDeviceWrite},
    {L"readPAR", 6003, L"resources/read.png", &t::ToolRead, &t::HelpToolReadParameter, &t::HelpDeviceReadParameter},
    {L"writePAR", 6004, L"resources/write.png", &t::ToolWrite, &t::HelpToolWriteParameter,
     &t::HelpDeviceWriteParameter},
    {L"readMMI", 6003, L"resources/read.png", &t::ToolRead, &t::HelpToolReadMMI, &t::HelpDeviceReadMMI},
    {L"writeMMI", 6004, L"resources/write.png", &t::ToolWrite, &t::HelpToolWriteMMI, &t::HelpDeviceWriteMMI},
    {L"help", wxID_HELP, L"resources/help.png", &t::ToolHelp, &t::HelpToolHelp, &t::HelpHelpHelp},
    {L"para", 6013, L"resources/parameter.png", &t::ToolParameter, &t::HelpToolParameter, &t::HelpTasksParameter},
    {L"actval", 6012, L"resources/actualvalues.png", &t::ToolActualValues, &t::HelpToolActualValues,
     &t::HelpTasksActualValues},
    {L"error", 6014, L"resources/error.png", &t::ToolErrorState, &t::HelpToolErrorState, &t::HelpTasksErrorState},
    {L"control", 6015, L"resources/control.png", &t::ToolControl, &t::HelpToolControl, &t::HelpTasksControl},
    {L"oscilloscope", 6016, L"resources/oscilloscope.png", &t::ToolOscilloscope, &t::HelpToolOscilloscope,
     &t::HelpTasksOscilloscope},
    {L"internal oscilloscope", 6017, L"resources/oscilloscope.png", &t::ToolInternalOscilloscope,
     &t::HelpToolInternalOscilloscope, &t::HelpTasksInternalOscilloscope},
    {L"custom1", 6040, L"resources/custom1.png", &t::ToolCustom1, &t::HelpToolCustom1, &t::HelpCustom1},
    {L"custom2", 6041, L"resources/custom2.png", &t::ToolCustom2, &t::HelpToolCustom2, &t::HelpCustom2},
    {L"custom3", 6042, L"resources/custom3.png", &t::ToolCustom3, &t::HelpToolCustom3, &t::HelpCustom3},
    {L"custom4", 6043, L"resources/custom4.png", &t::ToolCustom4, &t::HelpToolCustom4, &t::HelpCustom4},
    {L"developer", 6018, L"resources/parameter.png", &t::ToolDeveloper, &t::HelpToolDeveloper,
     &t::HelpTasksDeveloper},
    {L"deviceutilization", 6019, L"resources/parameter.png", &t::ToolDeviceutilization,
     &t::HelpToolDeviceutilization, &t::HelpTasksDeviceutilization},
    {L"multipump", 6020, L"resources/parameter.png", &t::ToolMultipump, &t::HelpToolMultipump,
     &t::HelpTasksMultipump},
}};

// The "dummy" row has null texts, which become empty strings here.
std::wstring TextOf(const zkx::ResText* text)
{
    return text ? text->GetText() : std::wstring();
}

} // namespace

// The span refers to the static table, so it stays valid after the call. It includes row 0 and
// "dummy", which a caller listing tools will meet too.
std::span<const ToolTableRow> ToolTable()
{
    return kRows;
}

// Names must match exactly, including letter case. When none does, index_ keeps its initial value.
ToolTableEntry::ToolTableEntry(std::wstring_view name)
{
    // Starting at 1 keeps an empty name from matching row 0, whose own name is empty.
    for (std::size_t row = 1; row < kRows.size(); ++row) {
        if (name == kRows[row].name_) {
            index_ = static_cast<std::int32_t>(row);
            return;
        }
    }
}

// The index is not checked against the table; the constructor stores values from 1 to 29, the last
// row.
const ToolTableRow& ToolTableEntry::Row() const
{
    return kRows[static_cast<std::size_t>(index_)];
}

std::wstring ToolTableEntry::GetName() const
{
    return Row().name_;
}

// Ids do not identify a row: "read", "readPAR" and "readMMI" share 6003 and differ in their help
// texts. "dummy" has -1.
std::int32_t ToolTableEntry::GetCommandId() const
{
    return Row().commandId_;
}

// Uses the running program's path; the other overload takes the path as an argument and does the
// work.
std::wstring ToolTableEntry::GetImageFileName() const
{
    return GetImageFileName(zk::platform::ProgramFile());
}

std::wstring ToolTableEntry::GetImageFileName(const std::filesystem::path& programFile) const
{
    // Leaves early so that the empty image name of row 0 is not combined with the program's path.
    if (!IsValid())
        return {};
    // The table holds relative names such as "resources/open.png", which need the program file to
    // become a usable path.
    const wxFileName image = zkx::CombineFileName(wxFileName(wxString(programFile.wstring())),
                                                  wxFileName(wxString(Row().imageFile_)));
    return image.GetFullPath().ToStdWstring();
}

// A missing label gives a single space, unlike the help texts, where it gives an empty string.
std::wstring ToolTableEntry::GetLabel() const
{
    const zkx::ResText* label = Row().label_;
    return label ? label->GetText() : std::wstring(L" ");
}

std::wstring ToolTableEntry::GetShortHelp() const
{
    return TextOf(Row().shortHelp_);
}

std::wstring ToolTableEntry::GetLongHelp() const
{
    return TextOf(Row().longHelp_);
}

// Decides by command id, not by name, so "readPAR" and "readMMI" answer true just as "read" does,
// while "open" answers false.
bool ToolTableEntry::NeedsDrive() const
{
    // These repeat ids from the table and must change together with its rows.
    constexpr std::int32_t kDisconnect = 6002;
    constexpr std::int32_t kRead = 6003;
    constexpr std::int32_t kControl = 6015;
    const std::int32_t command = GetCommandId();
    return IsValid() && (command == kDisconnect || command == kRead || command == kControl);
}

} // namespace panels
