#pragma once

#include "app/model/batch_host.h"
#include "app/model/command_line.h"
#include "app/program_app_services.h"
#include "app/program_frame_factory.h"
#include "app/program_main_window_requests.h"
#include "app/program_window_makers.h"
#include "app/template_host.h"
#include "zk/app/app_services.h"

#include <wx/app.h>

#include <atomic>
#include <memory>
#include <optional>

class ProgramTemplates;
class wxDocManager;
class wxDocTemplate;
class wxLocale;

// The application object: start-up (console, brand texts, settings store,
// language, command line, document manager and templates, access level,
// main window, the files and ports named on the command line), the access
// level, and shutdown with the process's exit status.
class DRAVIKpc : public wxApp, public BatchHost, public TemplateHost {
public:
    DRAVIKpc();
    ~DRAVIKpc() override;

    // A command line that opens no window (help, the version, a refused
    // one, a language to store) answers without the toolkit's display, so
    // it works in a terminal that has none.
    bool Initialize(int& argc, wxChar** argv) override;
    void CleanUp() override;
    bool OnInit() override;
    // The exit status: 0, 1 after a failed batch job, or that of an early
    // end (help 0, language 0, a refused command line 255).
    int OnRun() override;
    int OnExit() override;

    bool IsBatchMode() const { return options_.batch_; }
    // -q, or -b: nobody answers boxes in a batch run; nor without a display.
    bool IsQuiet() const { return options_.quiet_ || options_.batch_ || withoutDisplay_; }
    bool IsWarningsOnly() const { return options_.warnings_; }
    std::wstring GetBatchInterface() const { return options_.GetBatchInterface(); }
    const std::wstring& GetInterface() const override { return options_.interface_; }
    const app::BatchOptions& GetBatchOptions() const { return options_.batchOptions_; }
    void SetBatchFailed() override;
    // A failed assertion stops on the toolkit's box only in a debug build
    // that someone watches; any other run logs it as an error and goes on.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* function, const wxChar* condition,
                         const wxChar* message) override;

    int GetAccessLevel() const { return accessLevel_; }
    int GetMaxAccessLevel() const { return maxAccessLevel_; }
    bool HasAccessLevel(int level) const { return accessLevel_ >= level; }
    // Takes a level from 2 to the maximum: the Download template and the
    // all-files filter follow, and the level is stored at once. False, and
    // nothing changed or written, for any other.
    bool SetAccessLevel(int level);

    // "/LastRun/App": "AccessLevel" and "FilePath" (the last folder).
    void LoadSettings();
    void SaveSettings();

    // Application and vendor names and every template's texts from the brand.
    void BuildFileFilters() override;
    wxDocManager* GetDocManager() const { return docManager_; }
    wxDocTemplate* GetDravikTemplate() const override;
    // Null when the brand does not define them.
    wxDocTemplate* GetProduct2Template() const;
    wxDocTemplate* GetProduct3Template() const;

private:
    // False when start-up ends here; the exit status is set.
    bool ReadCommandLine();
    void OpenFileArguments();

    bool withoutDisplay_ = false;
    app::CommandLineOptions options_;
    std::optional<int> earlyExitStatus_;
    wxDocManager* docManager_ = nullptr;
    std::unique_ptr<ProgramTemplates> templates_;
    int exitStatus_ = 0;
    int maxAccessLevel_ = zk::kAccessDeveloper;
    std::atomic<int> accessLevel_{zk::kStartAccessLevel};
    std::unique_ptr<wxLocale> locale_;
    ProgramAppServices services_{*this};
    zk::AppServicesInstallation servicesInstallation_{services_};
    ProgramFrameFactory frameFactory_;
    MainFrameFactoryInstallation frameFactoryInstallation_{frameFactory_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    ProgramMainWindowRequests windowRequests_;
    zkx::MainWindowRequestsInstallation windowRequestsInstallation_{windowRequests_};
};

wxDECLARE_APP(DRAVIKpc);

// The application's document manager; null before start-up made it and
// after shutdown deleted it.
wxDocManager* GetDocManager();
// The current access level is at least the level.
bool HasAccessLevel(int level);
// The automatic serial port kind is switched off in the whole program.
bool IsSerialAutoEnabled();
