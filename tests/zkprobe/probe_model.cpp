/*
 * Reads a parameter list from an XML file and either writes it out again or prints its properties.
 * Both commands go through ReadListFile, which fills the vector and prints the reason when it
 * fails, so the callers only return the failure code.
 */
#include "probe.h"

#include "model/parameter_id_text.h"
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"
#include "zk/platform/c_locale.h"
#include "zk/xml/xml_file.h"
#include "zk/xml/xml_parser.h"

namespace {

int RunRoundTrip(const zkprobe::Args& args);
int RunDump(const zkprobe::Args& args);

// Objects at file level are set up from top to bottom, so each command stands before the
// registration that uses it.
const zkprobe::Command kRoundTrip{"plist-roundtrip", "IN OUT", RunRoundTrip};
const zkprobe::Command kDump{"plist-dump", "FILE", RunDump};
const zkprobe::Registration roundTripRegistration(kRoundTrip);
const zkprobe::Registration dumpRegistration(kDump);

// Reads the parameter list under the file's root; prints why it failed.
bool ReadListFile(const std::wstring& path, zk::XmlTreeNode& root, zkx::ParameterObjectVector& vector)
{
    zk::XmlParseResult parsed;
    root = zk::ParseXmlFile(path, L"", parsed);
    if (parsed.code != zk::XmlError::kNone) {
        zkprobe::PrintError(L"zkprobe: " + zk::XmlErrorText(parsed) + L" at line " +
                            std::to_wstring(parsed.line) + L", column " + std::to_wstring(parsed.column));
        return false;
    }
    zkx::ParameterListReadStatus status;
    // XML errors go out through PrintError, while a missing list or a bad id is printed as a
    // normal result line. All of them return false.
    if (zkx::ReadParameterList(root, vector, &status))
        return true;
    if (status.result == zkx::ParameterListReadResult::kNoList)
        zkprobe::Print(L"no-parameterlist");
    else
        zkprobe::Print(L"bad-id element=" + std::to_wstring(status.element) + L" id=" + status.idText);
    return false;
}

int RunRoundTrip(const zkprobe::Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(kRoundTrip, L"expected an input and an output file");
    zk::XmlTreeNode root;
    zkx::ParameterObjectVector vector;
    if (!ReadListFile(args[0], root, vector))
        return zkprobe::kFailure;
    // Only the root's name is taken over from the input; the list is written from the vector, so
    // the output shows what the reader kept.
    zk::XmlTreeNode out = zk::XmlTreeNode::CreateElement(zk::SkipDeclarations(root).GetName());
    zkx::WriteParameterList(out, vector);
    const zk::XmlError written = zk::SaveXmlDocument(args[1], out);
    if (written != zk::XmlError::kNone) {
        zkprobe::PrintError(L"zkprobe: " + zk::XmlErrorText(written));
        return zkprobe::kFailure;
    }
    return zkprobe::kSuccess;
}

// One line per property: id, key, kind, value text and state.
int RunDump(const zkprobe::Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(kDump, L"expected one file");
    zk::XmlTreeNode root;
    zkx::ParameterObjectVector vector;
    if (!ReadListFile(args[0], root, vector))
        return zkprobe::kFailure;
    // Held for the whole loop, so numbers print with a decimal point whatever the user's locale
    // is.
    const zk::CLocaleScope cLocale(zk::LocaleCategory::Numeric);
    for (int i = 0; i < vector.GetCount(); ++i) {
        const zk::PropertyMap& map = vector.GetAt(i)->GetProperties();
        const std::wstring id = zkx::FormatParameterIdText(vector.GetIdAt(i));
        // An object without properties prints no line.
        for (int p = 0; p < map.GetCount(); ++p) {
            const zk::PropertyMapEntry& entry = *map.GetAt(p);
            zkprobe::Print(id + L" " + std::wstring(entry.key) + L" " + zk::VariantValue::GetKindName(entry.value.GetKind()) + L" " +
                           entry.value.ToString() + L" state=" + std::to_wstring(static_cast<int>(entry.state)));
        }
    }
    return zkprobe::kSuccess;
}

} // namespace
