/*
 * Builds the template vector from the description tables and writes it as an XML tree, repeated
 * under shifted group numbers. The list is written once to measure its encoded size, then again
 * with the number of copies worked out from that. Both passes use the same encoder, so the
 * measured size fits the chosen encoding.
 */
#include "support/template_parameter_list.h"

#include "drives/dravik/document/dravik_parameter_templates.h"
#include "model/description_sources.h"
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"
#include "zk/app/headless_app_services.h"
#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_output.h"
#include "zk/xml/xml_tree_node.h"
#include "zk/xml/xml_writer.h"

namespace zktest {
namespace {

// Swallows logged errors, so building the templates prints none.
class SilentServices : public zk::HeadlessAppServices {
public:
    void LogError(std::wstring_view) override {}
};

// Through the list writer object by object, as it writes a vector: a
// vector of the copies would look every new id up in all before it.
zk::XmlTreeNode WriteList(const zkx::ParameterObjectVector& source, int copies)
{
    zk::XmlTreeNode root = zk::XmlTreeNode::CreateElement(L"DevParameterVector");
    zk::XmlTreeOutput out(root);
    zkx::ParameterObjectVectorXMLWriter writer(out);
    // Numbers are written with a decimal point whatever locale the process runs in.
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    writer.Begin();
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < source.GetCount(); ++i) {
            const zkx::ParameterObject& object = *source.GetAt(i);
            // Each copy shifts the group by 0x100 so that its ids differ from the other copies':
            // group 0x0003 becomes 0x0203 in copy 2. Copy 0 keeps the original ids.
            zkx::ParameterObject copied(zkx::MakeNativeId(
                static_cast<uint16_t>(zkx::NativeIdGroup(object.GetId()) + 0x100 * copy), object.GetId()));
            copied.SetProperties(object.GetProperties(), zk::PropertySetMode::kCreateOrStore, nullptr);
            const std::unique_ptr<zkx::ParameterObjectWriter> objectWriter = writer.CreateObjectWriter();
            writer.WriteObject(&copied, objectWriter.get());
        }
    }
    writer.End();
    return root;
}

std::string Utf16Bytes(const zk::XmlTreeNode& root)
{
    return zk::EncodeXmlDocument(root);
}

std::string Utf8Bytes(const zk::XmlTreeNode& root)
{
    std::wstring text = root.ToXmlText();
    zk::PictureXmlForbiddenControls(text);
    // The tree's text may end in a line feed; it is dropped so that the CR LF added below is the
    // only line break at the end.
    if (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + zk::WideToUtf8(text) + "\r\n";
}

} // namespace

// The templates, then as many copies of them in further groups as make the
// encoded list at least that large.
std::string WriteTemplateParameterList(const std::wstring& resources, ListEncoding encoding, size_t atLeastBytes)
{
    // Declared before the installation that refers to it, so it is destroyed after it.
    SilentServices services;
    const zk::AppServicesInstallation installation(services);
    zkx::SetDescriptionSources({resources, resources, L"en_US"});
    dravik::DravikParameterTemplates templates;
    const zkx::ParameterObjectVector& source = templates.GetTemplateVector();
    const auto encode = encoding == ListEncoding::kUtf8 ? Utf8Bytes : Utf16Bytes;
    const size_t once = encode(WriteList(source, 1)).size();
    // Division rounded up: with once 400 and atLeastBytes 1000, 1399 / 400 gives 3 copies. An
    // empty encoding takes one copy instead of dividing by zero.
    const auto copies = static_cast<int>(once == 0 ? 1 : (atLeastBytes + once - 1) / once);
    return encode(WriteList(source, copies));
}

} // namespace zktest
