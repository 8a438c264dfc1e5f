/*
 * Offers the payback combinations read from an XML file in three linked lists and opens the
 * document of the chosen one. The constructor builds the controls, reads the choices and fills the
 * lists from load down to power; a new selection refills the lists below it. OK looks up the row
 * for the three texts and hands its files to ApplyChoice. That method passes the overlays to the
 * new document through a processor registered just for that call, then posts the side bar commands
 * to the document's frame.
 */
#include "panels/payback/amortisation_dialog.h"

#include "documents/amortisation_custom_init.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_processor.h"
#include "panels/model/payback/amortisation_texts.h"
#include "zk/language/language_tables.h"
#include "zk/message/message_style.h"
#include "zk/platform/program_file.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zk/restext/res_text_registry.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/widgets/command_event.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

namespace {

namespace payback = zkx::texts::amortisation;

constexpr int kPaybackBorder = 10;
constexpr int kGridGap = 5;
constexpr int kMaximumWidth = 1000;

wxString PaybackText(const zkx::ResText& text)
{
    return zkx::FindRegisteredText(text.GetType(), payback::kDomain, text.GetKey());
}

// The registration lasts for one call: a document that did not take it
// (not created, or no simulator) leaves nothing behind for the next one.
class PendingProcessor {
public:
    explicit PendingProcessor(std::unique_ptr<dravik::DravikDocumentProcessor> processor)
    {
        dravik::RegisterDocumentProcessor(std::move(processor));
    }
    // Runs on each way out of the scope, an exception included, and removes the processor if the
    // document left it in place.
    ~PendingProcessor() { dravik::TakeDocumentProcessor(); }
    // A copy's destructor would end the registration while the original still counts on it.
    PendingProcessor(const PendingProcessor&) = delete;
    PendingProcessor& operator=(const PendingProcessor&) = delete;
};

// Selecting the first entry gives the box a value by which the next list can be filtered at once.
// SetSelection sends no wxEVT_COMBOBOX, so callers have to refill the dependent lists themselves.
void SetItems(wxComboBox* box, const std::vector<std::wstring>& items)
{
    box->Clear();
    for (const std::wstring& item : items)
        box->Append(item);
    if (!items.empty())
        box->SetSelection(0);
}

} // namespace

ATBAmortisationDialog::ATBAmortisationDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
                                             const wxSize&, long, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN, name)
{
    CreateControls();
    // Replaces the title passed in, and comes before WidenToTitle so that the width suits the
    // final text.
    SetTitle(PaybackText(payback::Title));
    zkx::SetAppIcon(this);
    zkx::WidenToTitle(this);
    zkx::PlaceDialogNearParent(this);
    // Comes after the controls exist and the dialog has its place, since a broken choices file
    // shows a message box with this dialog as its parent.
    InitChoices();

    Bind(wxEVT_BUTTON, &ATBAmortisationDialog::OnHelp, this, wxID_HELP);
    // This replaces wxDialog's own handling of OK, which would close the dialog even when no
    // document can be opened. Cancel has no handler here and keeps the built-in one.
    Bind(wxEVT_BUTTON, &ATBAmortisationDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_COMBOBOX, &ATBAmortisationDialog::OnLoadSelected, this, kLoadId);
    Bind(wxEVT_COMBOBOX, &ATBAmortisationDialog::OnMachineSelected, this, kMachineId);
}

void ATBAmortisationDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, kGridGap, kGridGap);
    // Columns may differ in width, while the rows share one height.
    grid->SetFlexibleDirection(wxHORIZONTAL);
    grid->AddGrowableCol(1);
    const auto addRow = [&](const zkx::ResText& label, int id) {
        grid->Add(new wxStaticText(this, wxID_ANY, PaybackText(label), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText"),
                  0, wxALIGN_RIGHT | wxALIGN_CENTRE_VERTICAL | wxALL, kPaybackBorder);
        // Without wxCB_READONLY the boxes accept typed text, so OnOK has to cope with values that
        // are in no list.
        auto* box = new wxComboBox(this, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                   wxDefaultValidator, "comboBox");
        grid->Add(box, 1, wxEXPAND | wxALL, kPaybackBorder);
        return box;
    };
    loadChoice_ = addRow(payback::Load, kLoadId);
    machineChoice_ = addRow(payback::Machine, kMachineId);
    powerChoice_ = addRow(payback::Power, kPowerId);
    sizer->Add(grid, 1, wxEXPAND | wxALL, kPaybackBorder);

    namespace app = zkx::texts::application;
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The first entry spells out the pair type; the other two are bare braces that take it over.
    for (const auto& [id, text] : {std::pair<int, const zkx::ResText*>{wxID_HELP, &payback::HelpButton},
                                   {wxID_OK, &app::Ok},
                                   {wxID_CANCEL, &app::Cancel}}) {
        buttons->Add(new wxButton(this, id, text->GetText(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "button"),
                     0, wxALL, kPaybackBorder);
    }
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, kPaybackBorder);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    // Equal minimum and maximum heights leave just the width to grow, up to 1000 pixels. This has
    // to follow SetSizeHints, which sets the minimum read here.
    SetMaxSize(wxSize(kMaximumWidth, GetMinSize().y));
}

std::filesystem::path ATBAmortisationDialog::ProgramFolder() const
{
    return zk::platform::ProgramFile().parent_path();
}

void ATBAmortisationDialog::ShowError(const std::wstring& text)
{
    zk::ShowMessageBox(static_cast<wxWindow*>(this), text, nullptr, zk::message_style::kError);
}

void ATBAmortisationDialog::InitChoices()
{
    if (!loadChoice_ || !machineChoice_ || !powerChoice_)
        return;
    // The order is fixed: the lists are drawn from choices_, and the machine list is filtered by
    // the load that SetItems has just selected.
    LoadChoices();
    SetItems(loadChoice_, zkx::AmortisationLoads(choices_));
    UpdateMachineChoices();
}

void ATBAmortisationDialog::LoadChoices()
{
    const zkx::AmortisationChoices read =
        zkx::ReadAmortisationChoices((ProgramFolder() / zkx::kAmortisationChoicesFile).wstring());
    // A missing file brings up no message: the lists simply stay empty. Just a file that cannot be
    // parsed is reported.
    if (read.status == zkx::AmortisationChoicesStatus::kXmlError)
        ShowError(read.errorText);
    choices_ = read.choices;
}

void ATBAmortisationDialog::UpdateMachineChoices()
{
    // The filter is the text now shown in the load box. The powers depend on both boxes above
    // them, so they are refilled after the machine list.
    SetItems(machineChoice_, zkx::AmortisationMachines(choices_, loadChoice_->GetValue().ToStdWstring()));
    UpdatePowerChoices();
}

void ATBAmortisationDialog::UpdatePowerChoices()
{
    SetItems(powerChoice_, zkx::AmortisationPowers(choices_, loadChoice_->GetValue().ToStdWstring(),
                                                   machineChoice_->GetValue().ToStdWstring()));
}

void ATBAmortisationDialog::OnLoadSelected(wxCommandEvent&)
{
    UpdateMachineChoices();
}

void ATBAmortisationDialog::OnMachineSelected(wxCommandEvent&)
{
    UpdatePowerChoices();
}

// One document per OK: the first choice with the three texts.
void ATBAmortisationDialog::OnOK(wxCommandEvent&)
{
    // The lookup uses the displayed texts, so a typed "9.99 kW" that matches no row finds nothing,
    // and the dialog stays open without a message.
    const zkx::AmortisationChoice* choice = zkx::FindAmortisationChoice(
        choices_, loadChoice_->GetValue().ToStdWstring(), machineChoice_->GetValue().ToStdWstring(),
        powerChoice_->GetValue().ToStdWstring());
    if (choice && ApplyChoice(choice->file, choice->machineParameter, choice->loadParameter))
        EndModal(wxID_OK);
}

bool ATBAmortisationDialog::CheckCustomFile(const wxString& name)
{
    // The parameter files are optional in a choice, so an absent name is no error.
    if (name.empty())
        return true;
    const std::filesystem::path path = ProgramFolder() / zkx::kAmortisationFolder / name.ToStdWstring();
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    if (std::filesystem::exists(path, error))
        return true;
    ShowError(zkx::texts::application::E1003.Format1(path.wstring()));
    return false;
}

// The result speaks for the main file alone: it is also true when there is no document manager or
// no document comes back.
bool ATBAmortisationDialog::ApplyChoice(const wxString& file, const wxString& machineParameter,
                                        const wxString& loadParameter)
{
    if (!CheckCustomFile(file))
        return false;
    // A missing overlay shows its error but does not stop the opening. The three are handed on in
    // a fixed order: common parameters, machine, load.
    if (CheckCustomFile(zkx::kAmortisationCustomParameters))
        overlay1_ = zkx::kAmortisationCustomParameters;
    if (CheckCustomFile(machineParameter))
        overlay2_ = machineParameter.ToStdWstring();
    if (CheckCustomFile(loadParameter))
        overlay3_ = loadParameter.ToStdWstring();

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return true;
    wxDocument* created = nullptr;
    {
        // The inner scope ends the registration as soon as CreateDocument returns, before any
        // command is posted.
        const PendingProcessor pending(std::make_unique<AmortisationCustomInit>(
            std::vector<std::wstring>{overlay1_, overlay2_, overlay3_}, static_cast<wxWindow*>(this)));
        const std::filesystem::path path = ProgramFolder() / zkx::kAmortisationFolder / file.ToStdWstring();
        created = manager->CreateDocument(path.wstring(), wxDOC_SILENT);
    }
    // Null stays null through the cast, and another document type becomes null, so in both cases
    // no side bar command is posted.
    auto* document = dynamic_cast<InverterDocument*>(created);
    wxView* view = document ? document->GetFirstView() : nullptr;
    if (wxWindow* frame = view ? view->GetFrame() : nullptr) {
        // Posted events wait in the frame's queue until this handler has returned and keep their
        // order, so the side bar is named before values are added to it.
        for (const std::wstring& command : zkx::AmortisationSideBarCommands())
            wxPostEvent(frame, zkxCommandEvent(command));
    }
    return true;
}

void ATBAmortisationDialog::OnHelp(wxCommandEvent&)
{
    ShowHelp();
}

void ATBAmortisationDialog::ShowHelp()
{
    const std::filesystem::path page =
        zkx::FindAmortisationHelpPage(ProgramFolder(), zk::TheLanguageTables().GetCurrentLanguage());
    // Without a page in the current language or in English the button does nothing.
    if (!page.empty())
        CurrentFrameDialogs().OpenInDefaultApplication(zkx::MakeFileUrl(page.wstring()));
}
