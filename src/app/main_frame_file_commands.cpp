// Writing a document's values to a drive, and the main window's file
// dialogs: the document files it saves, the download from a file, the
// developer's decode of an encoded file and the parameter import dialog.

#include "app/frame_commands.h"

#include "app/error_box.h"
#include "app/file_command_texts.h"
#include "app/frame_transfers.h"
#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/model/brand_file_texts.h"
#include "app/template_host.h"
#include "documents/port_choice_rules.h"
#include "shell/dravik_device_document.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_view_main.h"
#include "drives/dravik/document/dravik_file_kinds.h"
#include "zk/app/app_services.h"
#include "zk/message/message_style.h"
#include "zk/platform/atomic_file.h"
#include "zk/restext/failure_causes.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/message_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/container/encoded_file.h"
#include "zkx/container/encoded_file_errors.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <cerrno>

namespace {

namespace file_texts = app::texts::file_commands;
using WhatToWrite = zkx::ParameterEditing::WhatToWrite;

// Each key is handed to ChooseCommandFile, which both reads the dialog's start folder from it and
// stores the chosen folder under it. Separate keys keep the commands from moving each other's
// start folder, and the decode command has one for reading and one for saving. Renaming a string
// makes the folder stored under the old one unreachable.
constexpr char kMotorFolderKey[] = "PathMotorParameter";
constexpr char kUpdateFolderKey[] = "PathParameterUpdate";
constexpr char kDownloadFolderKey[] = "PathParameter";
constexpr char kEtherCatFolderKey[] = "PathEtherCATFile";
constexpr char kXmlFolderKey[] = "PathDebugXMLFile";
constexpr char kImportFolderKey[] = "PathImportParameter";
constexpr char kDecodeLoadKey[] = "PathDebugDecodeFileLoad";
constexpr char kDecodeSaveKey[] = "PathDebugDecodeFileSave";
// The plain dump of an encoded file is named after it.
constexpr wchar_t kRawDumpSuffix[] = L"_Raw";

wxString Text(const zkx::ResText& text)
{
    return wxString(text.GetText());
}

// "All download files", then the document, motor and download files one by one.
wxString DownloadFilesWildcard()
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    zkx::WildcardBuilder builder;
    builder.Add(Text(file_texts::AllDownloadFileType), brand.fileExtension_, brand.motorFileExtension_,
                brand.downloadFileExtension_);
    builder.Add(brand.files_, brand.fileExtension_, 0);
    builder.Add(brand.motorFiles_, brand.motorFileExtension_, 0);
    builder.Add(brand.downloadFiles_, brand.downloadFileExtension_, 0);
    return builder.GetWildcard();
}

wxString XmlWildcard()
{
    zkx::WildcardBuilder builder;
    builder.AddXml();
    return builder.GetWildcard();
}

wxString SingleWildcard(const std::wstring& description, const std::wstring& extension)
{
    zkx::WildcardBuilder builder;
    builder.Add(description, extension, 0);
    return builder.GetWildcard();
}

// Asks the running application for its Dravik template through TemplateHost. When the application
// is no TemplateHost, or has no such template yet, the template of the replaced document serves
// instead, so that document must still exist at the time of the call.
wxDocTemplate* DravikTemplate(const InverterDocument& replaced)
{
    if (const auto* app = dynamic_cast<const TemplateHost*>(wxApp::GetInstance()); app && app->GetDravikTemplate())
        return app->GetDravikTemplate();
    return replaced.GetDocumentTemplate();
}


// The chosen path, its folder stored under the key; "" when cancelled.
wxString ChooseCommandFile(MainFrame& frame, bool save, const wxString& title, const wxString& wildcard,
                          const wxString& folderKey, const wxString& fileName = wxString())
{
    FileChoice choice;
    choice.save = save;
    choice.title = title;
    choice.wildcard = wildcard;
    choice.fileName = fileName;
    zkx::ReadWindowString(&frame, folderKey, choice.folder);
    // A proposed name may arrive with a full path. Once a folder is stored, only the name part is
    // kept, so the path cannot compete with that folder; without a stored folder the proposal
    // stays as given. DecodeFile relies on this: its proposal is the whole source path plus a
    // suffix.
    if (!choice.folder.empty() && !fileName.empty())
        choice.fileName = wxFileName(fileName).GetFullName();
    const wxString path = CurrentFrameDialogs().ChooseFile(&frame, choice);
    // A cancelled dialog returns an empty path and leaves the stored folder as it was.
    if (!path.empty())
        zkx::WriteWindowString(&frame, folderKey, wxFileName(path).GetPath());
    return path;
}

// The port chooser of the family, starting at the last port chosen.
bool ChooseTargetPort(MainFrame& frame, zkx::PortFamily family, wxString& portString)
{
    // portString carries the start value in and the choice out. Callers may use it only when the
    // result is true, because after a cancel it can still hold the last port read here.
    zkx::ReadWindowString(&frame, zkx::kLastPortKey, portString);
    return CurrentFrameDialogs().ChoosePort(&frame, portString, static_cast<int>(family)) == wxID_OK;
}

// The file document goes; a new device document of the chosen port,
// holding the written values, takes its place in the window.
void ReplaceByDeviceDocument(MainFrame& frame, InverterDocument& file, const std::vector<zkx::NativeID>& written,
                             const std::wstring& portString)
{
    // The order of the steps below matters: the window first lets go of the file, then the new
    // document and view are wired up and shown, and only then is the file closed. The cast selects
    // the frame's wxEvtHandler base as the pointer to remove from the list.
    file.Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(&frame));
    CloseDocumentWindows(frame);
    // The file's view stays with it, without this window, and goes when
    // the file closes.
    if (wxView* fileView = frame.GetView())
        fileView->SetFrame(nullptr);
    frame.SetView(nullptr);

    // Plain new is the wxWidgets convention here: SetDocument enters the view in the document's
    // list of views, and the framework deletes documents and their views when they are closed.
    auto* device = new DravikDeviceDocument;
    auto* view = new InverterViewMain;
    view->SetDocument(device);
    // The values come out of the file's core, so this has to happen before CloseDocument below
    // destroys the file document.
    device->Core().Editing().TakeParametersFrom(&file.Core(), written);
    if (wxDocManager* manager = frame.GetDocumentManager())
        manager->AddDocument(device);
    // DravikTemplate may fall back to the file's own template, another reason why the file is
    // still open here.
    device->SetDocumentTemplate(DravikTemplate(file));
    view->SetFrame(&frame);
    frame.SetView(view);
    frame.SetDocument(device);
    view->Activate(true);
    // The panes and bars let go of the file before it closes.
    frame.ShowDocumentPanes();

    // DownloadDocument has already offered to save the file. Clearing the modified flag keeps the
    // close from asking again, and the forced close goes ahead in any case. After it the file
    // reference is dangling, so neither this function nor its caller may use the document again.
    file.Modify(false);
    if (wxDocManager* manager = frame.GetDocumentManager())
        manager->CloseDocument(&file, true);

    // Connecting comes last, when the device document has its values, view, frame and template.
    device->Core().Connection().ConnectTo(portString);
}

// With a device port the values are written directly and the document stays. Without one, the file
// document borrows the chosen port for a single transfer and, if that succeeds, is replaced by a
// device document.
void DownloadDocument(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    FrameTransfers& transfers = CurrentFrameTransfers();
    if (core.Connection().HasDevicePort()) {
        transfers.WriteParameters(&frame, core, WhatToWrite::kAllData);
        return;
    }
    // Asked before anything is sent, since a successful download closes this document. If the user
    // cancels the question, nothing has happened yet.
    if (!document->OnSaveModified())
        return;
    wxString port;
    if (!ChooseTargetPort(frame, zkx::PortFamily::kDravik, port))
        return;
    core.Connection().SetDevicePort(zkx::DevicePort(port.ToStdWstring()));
    std::vector<zkx::NativeID> written;
    const int result = transfers.WriteParametersListing(&frame, core, WhatToWrite::kAllData, written);
    // Disconnecting comes before the result is examined, so the file document gives up the port on
    // success and on failure alike. ReplaceByDeviceDocument then connects the new document to the
    // same port.
    core.Connection().Disconnect();
    if (result != zk::message_id::kOk)
        return;
    ReplaceByDeviceDocument(frame, *document, written, port.ToStdWstring());
}

// Unlike DownloadDocument, this keeps the same document object and turns it into the drive's
// document after a successful write. An existing device port again means a direct write, here with
// kModifiedDataSetsOrAll.
void WriteDocument(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    FrameTransfers& transfers = CurrentFrameTransfers();
    if (core.Connection().HasDevicePort()) {
        transfers.WriteParameters(&frame, core, WhatToWrite::kModifiedDataSetsOrAll);
        return;
    }
    // The port chooser follows the family of the document, whereas DownloadDocument always offers
    // Dravik ports.
    const zkx::PortFamily family = core.Family().IsSolvane() ? zkx::PortFamily::kSolvane : zkx::PortFamily::kDravik;
    wxString port;
    if (!ChooseTargetPort(frame, family, port))
        return;
    core.Connection().SetDevicePort(zkx::DevicePort(port.ToStdWstring()));
    std::vector<zkx::NativeID> written;
    // On failure the document gives up the port but keeps its file name and all its parameters. On
    // success the port stays set for the connection made at the end.
    if (transfers.WriteParametersListing(&frame, core, WhatToWrite::kAllParameters, written) != zk::message_id::kOk) {
        core.Connection().Disconnect();
        return;
    }
    // The document now holds only what the drive received: it goes on as
    // the drive's document and forgets the file, so a later save cannot
    // write the subset over the whole file.
    CloseDocumentWindows(frame);
    core.Editing().RetainParameters(written);
    // With no file name and the saved flag off, wxWidgets treats the next save as a save under a
    // new name. The true argument notifies the views of the changed name.
    document->SetFilename(wxString(), true);
    document->SetDocumentSaved(false);
    // No Disconnect has come in between, so the core still has the port given to SetDevicePort
    // above; ReplaceByDeviceDocument has to pass the port because its core is new.
    core.Connection().ConnectTo(std::wstring());
}

void SwitchAutoWrite(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    wxMenuBar* menus = frame.GetMenuBar();
    wxMenuItem* item = menus ? menus->FindItem(app::menu_id::kAutoWrite) : nullptr;
    if (!document || !item || !item->IsEnabled())
        return;
    // wxWidgets toggles a check item before it sends the command, so IsChecked already gives the
    // new state.
    document->Core().SetAutoWrite(item->IsChecked());
    // Switching on also sends the data sets modified up to now, so earlier edits do not wait for
    // the next change. Switching off sends nothing.
    if (item->IsChecked())
        CurrentFrameTransfers().WriteParameters(&frame, document->Core(), WhatToWrite::kModifiedDataSets);
}

// A file of one kind made from the document's values: the save dialog of
// the kind, then the document writes the chosen file.
void SaveValuesFile(MainFrame& frame, const zkx::ResText& title, const std::wstring& files,
                    const std::wstring& extension, const char* folderKey,
                    bool (zkx::DocumentFiles::*write)(const std::wstring&))
{
    // The wildcard only filters the dialog, while the member function passed as write determines
    // the content. Callers must therefore pass a description, extension and writer of the same
    // kind.
    const wxString path = ChooseCommandFile(frame, true, Text(title), SingleWildcard(files, extension), folderKey);
    if (InverterDocument* document = frame.GetInverterDocument(); document && !path.empty())
        (document->Core().Files().*write)(path.ToStdWstring());
}

void SaveMotorFile(MainFrame& frame)
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    SaveValuesFile(frame, file_texts::TitleMotorParaDlg, brand.motorFiles_, brand.motorFileExtension_, kMotorFolderKey,
                   &zkx::DocumentFiles::WriteMotorParameterFile);
}

void SaveDownloadFile(MainFrame& frame)
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    SaveValuesFile(frame, file_texts::TitleParaUpdateDlg, brand.downloadFiles_, brand.downloadFileExtension_,
                   kUpdateFolderKey, &zkx::DocumentFiles::WriteDownloadFile);
}

void DownloadFromFile(MainFrame& frame)
{
    // A connected drive that is not limited to the program's own kinds takes any file.
    const InverterDocument* document = frame.GetInverterDocument();
    // Without a document, or without a connection, this is false and the dialog lists the
    // program's own kinds. It is also false for a connected drive with downloadsOwnFilesOnly set;
    // only a connected drive without that flag gets the all-files filter. The null test must stay
    // first.
    const bool otherFamily =
        document && document->Core().Link().IsConnected() && !document->Core().Family().Capabilities().downloadsOwnFilesOnly;
    zkx::WildcardBuilder allFiles;
    allFiles.AddAllFiles();
    const wxString path = ChooseCommandFile(frame, false, Text(file_texts::TitleDownloadDlg),
                                            otherFamily ? allFiles.GetWildcard() : DownloadFilesWildcard(),
                                            kDownloadFolderKey);
    if (!path.empty())
        frame.GetBatchJobs().DownloadFile(path, wxString());
}

void SaveEtherCatFile(MainFrame& frame)
{
    const wxString path = ChooseCommandFile(frame, true, Text(file_texts::TitleEtherCatDlg), XmlWildcard(), kEtherCatFolderKey);
    InverterDocument* document = frame.GetInverterDocument();
    if (!document || path.empty())
        return;
    document->Core().Drive().ExportEtherCatFile(path.ToStdWstring());
}

// everything false: parameters and panel data only.
void SaveParameterXml(MainFrame& frame, bool everything)
{
    // Tested before the dialog, so that no file name is asked for when there is nothing to write.
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    const wxString path =
        ChooseCommandFile(frame, true, Text(zkx::texts::application::MessageSaveAs), XmlWildcard(), kXmlFolderKey);
    if (!path.empty())
        document->Core().Files().WriteParameterVectorXml(path.ToStdWstring(), everything);
}

// The command table takes functions of the frame alone, so this function and the next one each fix
// the flag for one menu entry.
void SaveParameterXmlOfValues(MainFrame& frame)
{
    SaveParameterXml(frame, false);
}

void SaveParameterXmlOfAll(MainFrame& frame)
{
    SaveParameterXml(frame, true);
}

// Works on files only and needs no open document. Each failed step shows its error and ends the
// command, and a cancelled dialog ends it silently.
void DecodeFile(MainFrame& frame)
{
    const wxString source =
        ChooseCommandFile(frame, false, Text(zkx::texts::application::MessageOpen), DownloadFilesWildcard(), kDecodeLoadKey);
    if (source.empty())
        return;
    zkx::EncodedFileHeader header;
    wxString errorText;
    // Detection must run first: it receives the header that ReadEncodedFile is given afterwards.
    if (!dravik::DetectFileKind(source, header, &errorText)) {
        ShowErrorBox(&frame, errorText);
        return;
    }
    wxString xml;
    if (const zkx::EncodedFileResult result = zkx::ReadEncodedFile(source, header, xml); !result.Ok()) {
        ShowErrorBox(&frame, zkx::FormatEncodedFileError(source, result));
        return;
    }
    // The suffix follows the extension: a source named a.xyz is proposed as a.xyz_Raw.
    const wxString target = ChooseCommandFile(frame, true, Text(zkx::texts::application::MessageSaveAs), XmlWildcard(),
                                              kDecodeSaveKey, source + kRawDumpSuffix);
    if (target.empty())
        return;
    // One line with a CR LF end; written beside the target and renamed over
    // it, so a failure leaves an old dump as it was.
    const wxString line = xml + "\r\n";
    // The buffer may point into the string it came from, and the string_view below points into the
    // buffer, so both need names that live until the write is done.
    const wxScopedCharBuffer utf8 = line.utf8_str();
    if (zk::WriteFileAtomically(target.ToStdWstring(), std::string_view(utf8.data(), utf8.length())) !=
        zk::AtomicWriteResult::kWritten)
        ShowErrorBox(&frame, zkx::WithSaveFailureCause(zkx::texts::application::ErrorFileCreate.Format1(target.ToStdWstring()),
                                                       target.ToStdWstring(), errno));
}

void ImportParameters(MainFrame& frame)
{
    const app::BrandFileTexts brand = app::BrandFileTexts::FromCurrentTexts();
    zkx::WildcardBuilder builder;
    // The same kinds as in DownloadFilesWildcard, but without the download files.
    builder.Add(Text(file_texts::AllParamFileType), brand.fileExtension_, brand.motorFileExtension_);
    builder.Add(brand.files_, brand.fileExtension_, 0);
    builder.Add(brand.motorFiles_, brand.motorFileExtension_, 0);
    // Nothing is read from the chosen file, so nothing changed that
    // AutoWrite would send.
    ChooseCommandFile(frame, false, Text(file_texts::TitleImportParaDlg), builder.GetWildcard(), kImportFolderKey);
}

} // namespace

// Connects the menu ids to the functions above. SwitchAutoWrite looks up its menu item by
// kAutoWrite itself, so its registration must keep the same id.
void AddFileCommands(FrameCommands& commands)
{
    namespace id = app::menu_id;
    commands.Add(id::kDownload, DownloadDocument);
    commands.Add(id::kWrite, WriteDocument);
    commands.Add(id::kAutoWrite, SwitchAutoWrite);
    commands.Add(id::kSaveMotorData, SaveMotorFile);
    commands.Add(id::kSaveParaUpdate, SaveDownloadFile);
    commands.Add(id::kFileDownload, DownloadFromFile);
    commands.Add(id::kSaveEthercatFile, SaveEtherCatFile);
    commands.Add(MainFrame::kSaveParameterXmlId, SaveParameterXmlOfValues, HasInverterDocument);
    commands.Add(MainFrame::kSaveParameterXmlAllId, SaveParameterXmlOfAll, HasInverterDocument);
    commands.Add(MainFrame::kDecodeFileId, DecodeFile);
    commands.Add(id::kImportParameter, ImportParameters);
}
