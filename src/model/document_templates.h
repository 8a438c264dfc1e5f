#pragma once

#include "model/document_shell.h"
#include "model/inverter_parameter_templates.h"
#include "model/parameter_object_rpn_calc_var.h"

#include <memory>
#include <string>
#include <vector>

namespace zk {
class RPNCalculator;
}

namespace zkx {

class InverterDocumentCore;
class ParameterObjectVector;

// A document's templates and what its parameters take from them: the
// labels and value tables, the checks of its texts, and the formula
// variables bound to its parameters. GUI thread only.
class DocumentTemplates {
public:
    DocumentTemplates(InverterDocumentCore& core, std::unique_ptr<InverterParameterTemplates> templates);
    DocumentTemplates(const DocumentTemplates&) = delete;
    DocumentTemplates& operator=(const DocumentTemplates&) = delete;
    ~DocumentTemplates();

    InverterParameterTemplates* GetTemplates() const { return templates_.get(); }
    // The parameters are given the new templates.
    void SetTemplates(std::unique_ptr<InverterParameterTemplates> templates);
    // Made anew for the text language, and their texts applied again.
    void RebuildTemplates();
    void CheckLabels(std::vector<std::wstring>& lines);
    // Answers the button of the report, or OK when every text is there.
    int CheckLanguageTexts(const ParameterObjectVector& languageTexts, const std::wstring& languageName);
    ParameterObjectRPNCalcVar& GetCalcVariables();
    // Every parameter the formula reads tells the handler (event 6001).
    void AddFormulaListeners(ListenerHandle handler, const zk::RPNCalculator& formula);

private:
    InverterDocumentCore& core_;
    std::unique_ptr<InverterParameterTemplates> templates_;
};

} // namespace zkx
