#pragma once

// A Dravik drive's lookup table and pulse map for a developer: the header,
// the two single values and the 8 x 8 matrix as grids, the UNIVERSAL,
// UNIFLUX and pulse-map tables as comma lists, each edit straight into the
// document. "&Read" fetches everything from the drive and "&Write" sends
// it; five more buttons save and read the binary files. The panel keeps
// nothing of its own but the matrix cells it shows.

#include "drives/dravik/commands/dravik_transfer_blocks.h"
#include "zkx/threads/reply_target.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <optional>

class InverterDocument;
class wxActivityIndicator;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxSizer;
class wxTextCtrl;
namespace zkx {
class DriveResultNotice;
}

class DeveloperPanel : public wxPanel {
public:
    static constexpr int kValueEvent = 6100;
    static constexpr int kHeaderGridId = 6101;
    static constexpr int kValueGridId = 6102;
    static constexpr int kMatrixGridId = 6103;
    static constexpr int kReadButtonId = 6104;
    static constexpr int kWriteButtonId = 6105;
    static constexpr int kWriteLutBinId = 6106;
    static constexpr int kReadLutBinId = 6107;
    static constexpr int kWriteParameterBinId = 6108;
    static constexpr int kWriteMotorParameterBinId = 6109;
    static constexpr int kMergeBinFilesId = 6110;
    static constexpr int kUniversalTextId = 6111;
    static constexpr int kUnifluxTextId = 6112;
    static constexpr int kPulseMapTextId = 6113;
    static constexpr int kTimerId = 6114;
    static constexpr int kActivityId = 6115;

    // The document is required: it decides whether there is a pulse map.
    DeveloperPanel(InverterDocument* document, wxWindow* parent, const wxString& name);
    ~DeveloperPanel() override;

    // Leaves the old document's listeners; registers nothing with the new one.
    virtual void SetDocument(InverterDocument* document);
    InverterDocument* GetDocument() const { return document_; }
    // Every control filled again from the document.
    void RefreshAll();
    void UpdateRowLabels();

    wxGrid* GetHeaderGrid() const { return headerGrid_; }
    wxGrid* GetValueGrid() const { return valueGrid_; }
    wxGrid* GetMatrixGrid() const { return matrixGrid_; }
    wxTextCtrl* GetUniversalText() const { return universalText_; }
    wxTextCtrl* GetUnifluxText() const { return unifluxText_; }
    wxTextCtrl* GetPulseMapText() const { return pulseMapText_; }
    wxActivityIndicator* GetActivityIndicator() const { return activity_; }
    zkx::ReplyToken GetReplyToken() const { return replies_.GetToken(); }

private:
    void CreateControls();
    wxSizer* CreateHeaderGrid();
    wxSizer* CreateValueGrid();
    wxSizer* CreateMatrixGrid();
    wxSizer* CreateListText(const wxString& title, wxWindowID id, wxTextCtrl*& text);
    wxSizer* CreateButtons();
    void FillHeaderGrid();
    void FillValueGrid();
    void FillMatrixGrid();
    void FillLists();
    void MarkCount(int row, bool entered);

    void OnDocumentValue(wxCommandEvent& event);
    void OnHeaderGridChanging(wxGridEvent& event);
    void OnValueGridChanging(wxGridEvent& event);
    void OnMatrixGridChanging(wxGridEvent& event);
    void OnListEnter(wxCommandEvent& event);
    void OnListKillFocus(wxFocusEvent& event);
    void OnReadButton(wxCommandEvent& event);
    void OnWriteButton(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSendLutReply(zkx::DriveResultNotice& event);
    void OnSendPulseMapReply(zkx::DriveResultNotice& event);
    void StartActivity();
    void StopActivity();

    // The binary files (developer_panel_files.cpp).
    void OnWriteLutBinFileButton(wxCommandEvent& event);
    void OnReadLutBinFileButton(wxCommandEvent& event);
    void OnWriteParameterBinFileButton(wxCommandEvent& event);
    void OnWriteMotorParameterBinFileButton(wxCommandEvent& event);
    void OnMergeBinFileButton(wxCommandEvent& event);

    InverterDocument* document_ = nullptr;
    wxGrid* headerGrid_ = nullptr;
    wxGrid* valueGrid_ = nullptr;
    wxGrid* matrixGrid_ = nullptr;
    wxTextCtrl* universalText_ = nullptr;
    wxTextCtrl* unifluxText_ = nullptr;
    wxTextCtrl* pulseMapText_ = nullptr;
    wxButton* readButton_ = nullptr;
    wxButton* writeButton_ = nullptr;
    wxActivityIndicator* activity_ = nullptr;
    wxTimer timer_;
    std::array<std::optional<float>, ZIV::kMatrixCells> matrixValues_;
    // Declared last: it goes first, so no reply reaches a panel on its way out.
    zkx::ReplyTarget replies_{*this};

    wxDECLARE_ABSTRACT_CLASS(DeveloperPanel);
};
