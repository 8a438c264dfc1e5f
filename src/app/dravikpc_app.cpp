/*
 * Carries the program from process start to its exit status. Initialize parses the arguments once
 * to choose between console and windowed start-up; OnInit sets up locale, brand texts and
 * settings, has ReadCommandLine parse them again, then builds the document manager, templates and
 * main window. A value in earlyExitStatus_ marks a run that built none of these: OnRun returns it
 * without an event loop, and OnExit skips the saving and teardown. The access level is held here,
 * passed to the templates on each accepted change and kept in the settings store.
 */
#include "app/dravikpc_app.h"

#include "app/main_frame.h"
#include "app/model/access_level_rules.h"
#include "app/model/brand_file_texts.h"
#include "app/model/file_argument.h"
#include "app/port_history.h"
#include "app/program_templates.h"
#include "shell/main_frame_factory.h"
#include "model/device_port.h"
#include "zk/app/version_text.h"
#include "zk/log/run_log.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/docview/doc_frame.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/language/language_setting.h"
#include "zkx/language_ui/language_loading.h"
#include "zkx/log/console_attach.h"
#include "zkx/settings/settings_file.h"

#include <wx/confbase.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgout.h>

#include <climits>

namespace {

namespace brand = zkx::texts::brand;

constexpr char kAppGroup[] = "/LastRun/App";
constexpr char kAccessLevelKey[] = "AccessLevel";
constexpr char kFilePathKey[] = "FilePath";
// A refused command line: what the toolkit's -1 is to a shell.
constexpr int kRefusedExitStatus = 255;
#ifdef NDEBUG
constexpr bool kAssertionBoxes = false;
#else
constexpr bool kAssertionBoxes = true;
#endif

// SetPath changes the shared settings object for everyone, so each reader or writer comes through
// here instead of relying on the path left by an earlier call.
wxConfigBase* SettingsAt(const char* group)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings)
        settings->SetPath(group);
    return settings;
}

} // namespace

DRAVIKpc::DRAVIKpc() = default;

DRAVIKpc::~DRAVIKpc() = default;

bool DRAVIKpc::Initialize(int& argc, wxChar** argv)
{
    // Read once more after the language is loaded; here the switches only
    // decide, so that the boxes of start-up already know a quiet run.
    const app::CommandLineResult parsed =
        app::ParseCommandLine(wxArrayString(static_cast<size_t>(argc), const_cast<const wxChar**>(argv)));
    options_ = parsed.options_;
    withoutDisplay_ = parsed.end_ != app::CommandLineEnd::kRun;
    return withoutDisplay_ ? wxAppConsole::Initialize(argc, argv) : wxApp::Initialize(argc, argv);
}

void DRAVIKpc::CleanUp()
{
    // Has to mirror the choice made in Initialize: the windowed clean-up would take down parts
    // that a console start never set up.
    if (withoutDisplay_)
        wxAppConsole::CleanUp();
    else
        wxApp::CleanUp();
}

bool DRAVIKpc::OnInit()
{
    wxLog::EnableLogging(false);
    exitStatus_ = 0;
    // Comes before ReadCommandLine, which may write the usage, the version or a complaint to
    // stdout or stderr.
    zkx::AttachParentConsole();
    // Until the command line says the run works from the console.
    zk::TheRunLog().SetFileKept(false);
    locale_ = std::make_unique<wxLocale>();
    locale_->Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
    zkx::LoadBrandTexts();
    // The brand name picks the settings file, so the brand texts are loaded first. Set takes
    // ownership of the new store and returns the previous one, which is deleted here.
    delete wxConfigBase::Set(zkx::OpenSettingsFile(brand::Name.GetText()).release());
    zkx::SelectStartupLanguage(nullptr);
    // An early end still runs OnRun, which hands the exit status over, and
    // OnExit, which then saves nothing.
    if (!ReadCommandLine())
        return true;

    wxInitAllImageHandlers();
    docManager_ = new zkx::DocManager;
    maxAccessLevel_ = zk::kAccessDeveloper;
    // The templates are built with this level, so it is set first; LoadSettings may then replace
    // it with the stored one.
    accessLevel_ = zk::kStartAccessLevel;
    templates_ = std::make_unique<ProgramTemplates>(*docManager_, accessLevel_);
    // Needs the document manager and the templates in place, since it hands the last folder to one
    // and the access level to the other. BuildFileFilters follows so that it works with the loaded
    // level.
    LoadSettings();
    BuildFileFilters();

    // The batch jobs wait for the main window's batch runner.
    zkx::DocFrame* frame = CurrentMainFrameFactory().CreateMainFrame(docManager_);
    // The cast gives null when the installed factory makes some other kind of frame; the batch
    // options are then not passed on.
    if (auto* mainFrame = dynamic_cast<MainFrame*>(frame); mainFrame && !options_.batchOptions_.IsEmpty())
        mainFrame->GetBatchJobs().SetBatchOptions(options_.batchOptions_);
    OpenFileArguments();
    return true;
}

bool DRAVIKpc::ReadCommandLine()
{
    const app::CommandLineResult result = app::ParseCommandLine(argv.GetArguments());
    options_ = result.options_;
    zk::TheRunLog().SetFileKept(options_.KeepsLogFile());
    switch (result.end_) {
    case app::CommandLineEnd::kRun:
        return true;
    case app::CommandLineEnd::kHelp:
        // Despite its name, the class writes to whichever stream it is given, here stdout, so the
        // help can be piped.
        wxMessageOutputStderr(stdout).Output(result.usage_);
        earlyExitStatus_ = 0;
        return false;
    case app::CommandLineEnd::kVersion: {
        // One line, as a shell script reads it.
        wxString version = zk::ProgramVersionText(brand::Name.GetText());
        version.Replace("\n", " ");
        wxMessageOutputStderr(stdout).Output(version + "\n");
        earlyExitStatus_ = 0;
        return false;
    }
    case app::CommandLineEnd::kError:
        wxMessageOutputStderr(stderr).Output(result.complaint_ + "\n" + result.usage_);
        earlyExitStatus_ = kRefusedExitStatus;
        return false;
    case app::CommandLineEnd::kLanguage:
        zkx::StoreLanguage(options_.language_);
        zk::LogMessage(brand::Name.GetText() + L": " + options_.language_);
        earlyExitStatus_ = 0;
        return false;
    }
    // Reached only for an end the switch does not name, which counts as refused. A status must be
    // set before each return of false: without one, OnExit would go on to use templates_, which
    // does not exist yet.
    earlyExitStatus_ = kRefusedExitStatus;
    return false;
}

void DRAVIKpc::OpenFileArguments()
{
    // Each step reads the count again.
    for (std::size_t i = 0; i < options_.fileArguments_.size(); ++i) {
        const std::optional<app::FileArgument> argument = app::ClassifyFileArgument(options_.fileArguments_[i]);
        if (!argument)
            continue;
        // Only a file argument is turned into a whole path; any other target, such as a port, goes
        // to the document manager as it stands. wxDOC_SILENT keeps the manager from asking for a
        // file.
        const bool file = argument->kind_ == app::FileArgument::Kind::kFile;
        docManager_->CreateDocument(file ? app::WholePathOfExistingFile(argument->target_) : argument->target_,
                                    wxDOC_SILENT);
        if (argument->kind_ == app::FileArgument::Kind::kPort)
            RemovePortStringsFromHistory(*docManager_);
    }
}

int DRAVIKpc::OnRun()
{
    // Tests whether a status is present, not its value: help sets 0 and still ends here.
    if (earlyExitStatus_)
        return *earlyExitStatus_;
    wxApp::OnRun();
    return exitStatus_;
}

int DRAVIKpc::OnExit()
{
    // The order matters: SaveSettings reads the last folder from the manager, the frames let go of
    // it, and the templates do their handover while it still exists. Only then is it deleted.
    if (!earlyExitStatus_) {
        SaveSettings();
        for (zkx::DocFrame* frame : zkx::DocFrame::GetFrames())
            frame->ClearDocManager();
        templates_->HandDownloadToManager();
        delete docManager_;
        docManager_ = nullptr;
        templates_.reset();
    }
    // The toolkit deletes the global settings object in here, so nothing may save settings after
    // this call.
    wxApp::OnExit();
    if (!earlyExitStatus_)
        zk::WriteExitLine();
    // The toolkit ignores this value; the process's status comes from OnRun.
    return 0;
}

void DRAVIKpc::SetBatchFailed()
{
    // Nothing sets this back during the run, so one failed job decides the status even if later
    // jobs succeed.
    exitStatus_ = 1;
    zk::TheRunLog().MarkRunFailed();
}

void DRAVIKpc::OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                               const wxChar* message)
{
    if (kAssertionBoxes && !IsQuiet()) {
        wxApp::OnAssertFailure(file, line, function, condition, message);
        return;
    }
    // The toolkit's own wording, so the line reads as its box would.
    zk::LogError(wxString::Format("%s(%d): assert \"%s\" failed in %s(): %s", file, line, condition, function,
                                  message)
                     .ToStdWstring());
}

bool DRAVIKpc::SetAccessLevel(int level)
{
    const std::optional<app::AccessLevelChange> change =
        app::ChangeAccessLevel(level, app::BrandFileTexts::FromCurrentTexts());
    if (!change)
        return false;
    accessLevel_ = change->level_;
    if (templates_)
        templates_->ApplyAccessLevel(*change);
    SaveSettings();
    return true;
}

void DRAVIKpc::LoadSettings()
{
    wxConfigBase* settings = SettingsAt(kAppGroup);
    if (!settings)
        return;
    long level = 0;
    const bool hasLevel = settings->Read(kAccessLevelKey, &level);
    // The folder is restored before the level because SetAccessLevel calls SaveSettings, which
    // writes the manager's folder back. In the other order the stored folder would be overwritten
    // before it was read.
    if (docManager_)
        docManager_->SetLastDirectory(settings->Read(kFilePathKey, wxString()));
    // Where long has 64 bits, a stored 4294967298 would be cut to 2 by the cast and pass as a
    // valid level, so the range is checked first.
    if (hasLevel && level >= INT_MIN && level <= INT_MAX)
        SetAccessLevel(static_cast<int>(level));
}

void DRAVIKpc::SaveSettings()
{
    wxConfigBase* settings = SettingsAt(kAppGroup);
    if (!settings)
        return;
    settings->Write(kAccessLevelKey, static_cast<long>(accessLevel_));
    if (docManager_)
        settings->Write(kFilePathKey, docManager_->GetLastDirectory());
    // Writes the values out at once, so a changed level does not depend on an orderly exit.
    settings->Flush();
}

void DRAVIKpc::BuildFileFilters()
{
    SetAppName(brand::Name.GetText());
    SetVendorName(brand::Vendor.GetText());
    if (templates_)
        templates_->BuildFileFilters(accessLevel_);
}

wxDocTemplate* DRAVIKpc::GetDravikTemplate() const
{
    return templates_ ? templates_->Get(app::TemplateKind::kDravik) : nullptr;
}

wxDocTemplate* DRAVIKpc::GetProduct2Template() const
{
    return templates_ ? templates_->Get(app::TemplateKind::kProduct2) : nullptr;
}

wxDocTemplate* DRAVIKpc::GetProduct3Template() const
{
    return templates_ ? templates_->Get(app::TemplateKind::kProduct3) : nullptr;
}

wxDocManager* GetDocManager()
{
    return wxGetApp().GetDocManager();
}

bool HasAccessLevel(int level)
{
    return wxGetApp().HasAccessLevel(level);
}

bool IsSerialAutoEnabled()
{
    return false;
}
