/*
 * Turns parameter lists into XML elements and back. The list writer opens the list element and
 * makes one object writer per object; that writer opens its own element when constructed, so it
 * must be ended before the next is made or the list is closed. The list reader walks the parameter
 * children by position and lends out one object reader, aimed anew at each element. The free
 * functions at the end tie these classes to a vector through the Write and Read they inherit.
 */
#include "model/parameter_list_xml.h"

#include "zk/property/property_map.h"
#include "zk/xml/xml_parser.h"

namespace zkx {
namespace {

constexpr std::wstring_view kListElement = L"parameterlist";
constexpr std::wstring_view kObjectElement = L"parameter";
constexpr std::wstring_view kPropertyMapElement = L"property-map";
constexpr std::wstring_view kIdAttribute = L"id";
constexpr std::wstring_view kTypeAttribute = L"type";
constexpr std::wstring_view kValueAttribute = L"value";

// A missing attribute reads as empty text and still answers true, so callers cannot tell it from
// one that is present but empty.
bool ReadAttribute(const zk::XmlTreeNode& element, std::wstring_view name, std::wstring& text)
{
    text.assign(element.GetAttribute(name).value_or(L""));
    return true;
}

} // namespace

ParameterObjectXMLWriter::ParameterObjectXMLWriter(zk::XmlOutput& out) : out_(out)
{
    out_.StartElement(kObjectElement);
}

bool ParameterObjectXMLWriter::WriteId(std::wstring_view idText)
{
    out_.Attribute(kIdAttribute, idText);
    return true;
}

bool ParameterObjectXMLWriter::WriteProperties(const zk::PropertyMap& properties)
{
    // The map writer writes nothing for an empty map; the list keeps its shape.
    if (properties.IsEmpty()) {
        out_.StartElement(kPropertyMapElement);
        out_.EndElement();
        return true;
    }
    return zk::WritePropertyMap(out_, properties);
}

bool ParameterObjectXMLWriter::End()
{
    out_.EndElement();
    return true;
}

bool ParameterObjectXMLReader::ReadId(std::wstring& idText)
{
    return ReadAttribute(element_, kIdAttribute, idText);
}

bool ParameterObjectXMLReader::ReadValue(std::wstring& valueText)
{
    return ReadAttribute(element_, kValueAttribute, valueText);
}

bool ParameterObjectXMLReader::ReadType(std::wstring& kindName)
{
    return ReadAttribute(element_, kTypeAttribute, kindName);
}

// The answer rests on the count of unread values alone: a single one makes it false.
bool ParameterObjectXMLReader::ReadProperties(zk::PropertyMap& properties)
{
    int unread = 0;
    zk::ReadPropertyMap(element_, properties, &unread);
    return unread == 0;
}

bool ParameterObjectVectorXMLWriter::Begin()
{
    out_.StartElement(kListElement);
    return true;
}

std::unique_ptr<ParameterObjectWriter> ParameterObjectVectorXMLWriter::CreateObjectWriter()
{
    return std::make_unique<ParameterObjectXMLWriter>(out_);
}

bool ParameterObjectVectorXMLWriter::End()
{
    out_.EndElement();
    return true;
}

// Without a matching child list_ stays empty, which Begin then reports as false.
ParameterObjectVectorXMLReader::ParameterObjectVectorXMLReader(const zk::XmlTreeNode& node)
    : list_(zk::SkipDeclarations(node).GetChildAt(kListElement, 0))
{
}

bool ParameterObjectVectorXMLReader::Begin()
{
    position_ = 0;
    return !list_.IsEmpty();
}

// GetChild moves position_ on past the child it finds. The pointer returned is to the member
// reader_: the next call aims it at another element, and the caller must not delete it.
ParameterObjectReader* ParameterObjectVectorXMLReader::NextObjectReader()
{
    const zk::XmlTreeNode element = list_.GetChild(kObjectElement, position_);
    if (element.IsEmpty())
        return nullptr;
    reader_.SetElement(element);
    return &reader_;
}

bool WriteParameterList(zk::XmlTreeNode& node, const ParameterObjectVector& vector, const std::vector<NativeID>* ids)
{
    if (node.IsEmpty())
        return false;
    zk::XmlTreeOutput out(node);
    return WriteParameterList(out, vector, ids);
}

bool WriteParameterList(zk::XmlOutput& out, const ParameterObjectVector& vector, const std::vector<NativeID>* ids)
{
    ParameterObjectVectorXMLWriter writer(out);
    return writer.Write(vector, ids);
}

bool ReadParameterList(const zk::XmlTreeNode& node, ParameterObjectVector& vector, ParameterListReadStatus* status)
{
    ParameterObjectVectorXMLReader reader(node);
    const bool read = reader.Read(vector);
    // Copied out for a failed read too, since that is when callers need the element and its id
    // text.
    if (status != nullptr)
        *status = reader.GetStatus();
    return read;
}

} // namespace zkx
