#pragma once

// The modal transfers the main window starts for its document: the reads
// of the read command and the write of modified values that AutoWrite
// sends. The program runs the transfer dialogs; tests install a recorder,
// so the window's rules run without a dialog.

#include "model/inverter_document_core.h"
#include "zk/message/message_style.h"

class wxWindow;

// The end code of a transfer dialog whose transfer was done.

class FrameTransfers {
public:
    virtual ~FrameTransfers() = default;
    // Each answers the dialog's end code (zk::message_id::kOk when done).
    virtual int ReadParameterList(wxWindow* parent, zkx::InverterDocumentCore& document);
    virtual int ReadParameters(wxWindow* parent, zkx::InverterDocumentCore& document);
    virtual int WriteParameters(wxWindow* parent, zkx::InverterDocumentCore& document,
                                zkx::ParameterEditing::WhatToWrite what);
    // The same, with the ids the drive received listed in writtenIds.
    virtual int WriteParametersListing(wxWindow* parent, zkx::InverterDocumentCore& document,
                                       zkx::ParameterEditing::WhatToWrite what,
                                       std::vector<zkx::NativeID>& writtenIds);
};

// The installed transfers, else the program's.
FrameTransfers& CurrentFrameTransfers();

// Installs transfers for its lifetime; the previous ones come back after.
class FrameTransfersInstallation {
public:
    explicit FrameTransfersInstallation(FrameTransfers& transfers);
    FrameTransfersInstallation(const FrameTransfersInstallation&) = delete;
    FrameTransfersInstallation& operator=(const FrameTransfersInstallation&) = delete;
    ~FrameTransfersInstallation();

private:
    FrameTransfers* previous_;
};
