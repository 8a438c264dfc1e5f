/*
 * Turns a saved document into a map by walking from the root through "parameterlist" to each
 * "parameter", whose id becomes the key and whose "value" property becomes the text. A failed read
 * or an absent list gives an empty map.
 */
#include "journeys/commission/saved_parameters.h"

#include "drives/dravik/document/dravik_file_kinds.h"
#include "zkx/container/encoded_xml_file.h"

#include <charconv>
#include <string>

namespace zktest {

namespace {

// Copies character by character without any encoding step, which keeps ASCII text such as ids and
// numbers intact.
std::string Narrow(std::wstring_view text)
{
    return std::string(text.begin(), text.end());
}

// The text of the property named key in a parameter's property map.
std::string PropertyText(const zk::XmlTreeNode& parameter, std::wstring_view key)
{
    const zk::XmlTreeNode properties = parameter.GetChildAt(L"property-map", 0);
    for (int i = 0; !properties.IsEmpty() && i < properties.CountChildren(L"property"); ++i) {
        const zk::XmlTreeNode property = properties.GetChildAt(L"property", i);
        // The first property with the key wins; a missing one and an empty one both give "".
        if (property.GetAttribute(L"key") == key)
            return Narrow(property.GetAttribute(L"value").value_or(L""));
    }
    return {};
}

} // namespace

std::map<uint32_t, std::string> SavedParameterValues(const std::filesystem::path& file)
{
    zkx::EncodedXMLFile document(dravik::MakeDravikFileHeader());
    if (!document.Read(wxString(file.string())).Ok())
        return {};
    std::map<uint32_t, std::string> values;
    const zk::XmlTreeNode list = document.GetRoot().GetChildAt(L"parameterlist", 0);
    for (int i = 0; !list.IsEmpty() && i < list.CountChildren(L"parameter"); ++i) {
        const zk::XmlTreeNode parameter = list.GetChildAt(L"parameter", i);
        const std::string id = Narrow(parameter.GetAttribute(L"id").value_or(L""));
        uint32_t nativeId = 0;
        // The digits after '#' are hexadecimal: "#3E9" is stored under 1001. An id without '#',
        // without digits or too large for 32 bits is skipped, and a repeated id keeps the last
        // text.
        if (id.size() > 1 && id[0] == '#' &&
            std::from_chars(id.data() + 1, id.data() + id.size(), nativeId, 16).ec == std::errc())
            values[nativeId] = PropertyText(parameter, L"value");
    }
    return values;
}

} // namespace zktest
