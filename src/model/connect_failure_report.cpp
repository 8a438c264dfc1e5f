/*
 * Reports E122 in one of two ways, by what the core says was shown; the parent window matters only
 * for the box.
 */
#include "model/connect_failure_report.h"

#include "model/inverter_document_core.h"
#include "zk/restext/error_texts.h"

namespace zkx {

void ReportDocumentWithoutData(const InverterDocumentCore& core, zk::WindowHandle parent)
{
    const std::wstring text = texts::application::E122.GetText();
    if (core.WasConnectFailureShown())
        zk::CurrentAppServices().LogError(text);
    else
        zk::ShowMessageBox(parent, text, nullptr, zk::message_style::kError);
}

} // namespace zkx
