#include "zk/xml/xml_element.h"
#include "zk/xml/xml_entities.h"
#include "zk/xml/xml_tree_node.h"

namespace zk {

class XmlWriter {
public:
    static void Write(std::wstring& out, const XmlElement& element, size_t depth);

private:
    static void WriteContent(std::wstring& out, const XmlElement& element, size_t depth, bool inlineText);
};

void XmlWriter::WriteContent(std::wstring& out, const XmlElement& element, size_t depth, bool inlineText)
{
    for (const uint32_t entry : element.order) {
        const size_t index = entry / 4;
        switch (entry % 4) {
        case kOrderChild:
            Write(out, *element.children[index].Element(), depth);
            break;
        case kOrderText: {
            const std::wstring_view text = element.texts[index].View();
            if (text.empty())
                break;
            if (!inlineText)
                out.append(depth, L' ');
            AppendXmlEscaped(out, text, XmlEscape::kText);
            if (!inlineText)
                out += L'\n';
            break;
        }
        case kOrderClear: {
            const XmlClearEntry& clear = element.clears[index];
            const XmlClearTag& tag = kXmlClearTags[clear.tag];
            out.append(depth, L' ');
            out.append(tag.opening);
            out.append(clear.value.View());
            out.append(tag.closing);
            out += L'\n';
            break;
        }
        default:
            break;
        }
    }
}

void XmlWriter::Write(std::wstring& out, const XmlElement& element, size_t depth)
{
    if (element.name.IsNull()) {
        WriteContent(out, element, depth, false);
        return;
    }
    out.append(depth, L' ');
    out += L'<';
    if (element.declaration)
        out += L'?';
    out.append(element.name.View());
    for (const XmlAttribute& attribute : element.attributes) {
        if (attribute.name.size == 0)
            continue;
        out += L' ';
        out.append(attribute.name.View());
        if (!attribute.value.IsNull()) {
            out.append(L"=\"");
            AppendXmlEscaped(out, attribute.value.View(), XmlEscape::kAttribute);
            out += L'"';
        }
    }
    if (element.declaration) {
        out.append(L"?>\n");
        WriteContent(out, element, depth, false);
        return;
    }
    if (element.order.empty()) {
        out.append(L"/>\n");
        return;
    }
    const bool onlyText = element.children.empty() && element.clears.empty() && element.texts.size() == 1;
    out += L'>';
    if (!onlyText)
        out += L'\n';
    WriteContent(out, element, depth + 1, onlyText);
    if (!onlyText)
        out.append(depth, L' ');
    out.append(L"</");
    out.append(element.name.View());
    out.append(L">\n");
}

std::wstring XmlTreeNode::ToXmlText() const
{
    std::wstring out;
    if (element_ != nullptr)
        XmlWriter::Write(out, *element_, 0);
    return out;
}

} // namespace zk
