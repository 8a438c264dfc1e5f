/*
 * Sends the window's parameter transfers through a replaceable object. CurrentFrameTransfers
 * returns the installed one, or else a default that runs the real dialogs and the document's own
 * writing. Installations nest, so they must end in the reverse order of their making.
 */
#include "app/frame_transfers.h"

#include "shell/transfer/transfer_runners.h"

namespace {

// Not owned: the installed object has to outlive its installation. Null selects the default.
FrameTransfers* installedTransfers = nullptr;

} // namespace

int FrameTransfers::ReadParameterList(wxWindow* parent, zkx::InverterDocumentCore& document)
{
    return RunReadParameterListDialog(parent, &document);
}

int FrameTransfers::ReadParameters(wxWindow* parent, zkx::InverterDocumentCore& document)
{
    return RunReadParametersDialog(parent, &document);
}

int FrameTransfers::WriteParameters(wxWindow* parent, zkx::InverterDocumentCore& document,
                                    zkx::ParameterEditing::WhatToWrite what)
{
    return document.Editing().WriteParameters(parent, what, 0);
}

int FrameTransfers::WriteParametersListing(wxWindow* parent, zkx::InverterDocumentCore& document,
                                           zkx::ParameterEditing::WhatToWrite what,
                                           std::vector<zkx::NativeID>& writtenIds)
{
    return document.Editing().WriteParameters(parent, what, 0, &writtenIds);
}

FrameTransfers& CurrentFrameTransfers()
{
    static FrameTransfers program;
    return installedTransfers ? *installedTransfers : program;
}

// The previous pointer is saved before the body replaces it. With A installed and then B, ending B
// brings back A, and ending A brings back the default.
FrameTransfersInstallation::FrameTransfersInstallation(FrameTransfers& transfers) : previous_(installedTransfers)
{
    installedTransfers = &transfers;
}

FrameTransfersInstallation::~FrameTransfersInstallation()
{
    installedTransfers = previous_;
}
