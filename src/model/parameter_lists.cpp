/*
 * Reads a stored parameter list into the vector and then completes it in fixed order: family
 * repair, drive language, template texts.
 */
#include "model/parameter_lists.h"

#include "model/document_ids.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_list_xml.h"

namespace zkx {

ParameterLists::ParameterLists(InverterParameterObjectVector& vector, ParameterListRules* rules)
    : vector_(vector), rules_(rules != nullptr ? *rules : plainRules_)
{
}

bool ParameterLists::ReadParameterList(const zk::XmlTreeNode& node, ParameterListReadStatus* status)
{
    if (!zkx::ReadParameterList(node, vector_, status))
        return false;
    // Comes before the language is fetched, so the naming sees the repaired value; a missing one
    // gives an empty string.
    rules_.RepairReadList();
    vector_.Naming().SetDriveLanguage(
        vector_.GetString(kTextLanguageId, ParameterAttributeNames::kDefName, std::wstring()));
    vector_.Texts().ApplyTemplateTexts();
    return true;
}

} // namespace zkx
