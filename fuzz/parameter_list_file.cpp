// Plain parameter-list files as the program opens them: bytes of any
// encoding, byte-order mark or declaration, read from disk. No crash; a
// list read saves in the program's own form, and that file reads back to
// the same list.

#include "fuzz_fail.h"
#include "fuzz_scratch_folder.h"
#include "model/parameter_list_xml.h"
#include "model/parameter_object_vector.h"
#include "zk/xml/xml_file.h"
#include "zk/xml/xml_parser.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Writes the input to a file, reads it as a parameter list, saves that list and reads it again,
// failing if the object count or the written text differs. Written puts a list under a fixed
// Device element, so the two texts compare whatever the file's root was called. Input that does
// not parse, or holds no readable list, ends the run early.
std::wstring Written(const zkx::ParameterObjectVector& vector)
{
    zk::XmlTreeNode device = zk::XmlTreeNode::CreateElement(L"Device");
    FuzzCheck(zkx::WriteParameterList(device, vector), "a list read writes");
    return device.ToXmlText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzScratchFolder folder("fuzz_parameter_list_file");
    const std::wstring path = (folder.Path() / "list.xml").wstring();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // ParseXmlFile opens it. Binary mode keeps line ends as they came.
    std::ofstream(folder.Path() / "list.xml", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    zk::XmlParseResult parsed;
    const zk::XmlTreeNode root = zk::ParseXmlFile(path, L"", parsed);
    FuzzCheck(parsed.code != zk::XmlError::kFileNotFound, "a regular file is always read");
    if (parsed.code != zk::XmlError::kNone)
        return 0;
    zkx::ParameterObjectVector vector;
    zkx::ParameterListReadStatus status;
    const bool read = zkx::ReadParameterList(root, vector, &status);
    FuzzCheck(read == (status.result == zkx::ParameterListReadResult::kRead), "the status says the result");
    if (!read)
        return 0;

    const std::wstring first = Written(vector);
    // The saved root takes the name of the input's first real element, past any declarations, so
    // the second read meets the same element name as the first.
    zk::XmlTreeNode out = zk::XmlTreeNode::CreateElement(zk::SkipDeclarations(root).GetName());
    zkx::WriteParameterList(out, vector);
    const std::wstring savedPath = (folder.Path() / "saved.xml").wstring();
    FuzzCheck(zk::SaveXmlDocument(savedPath, out) == zk::XmlError::kNone, "a list read saves");
    const zk::XmlTreeNode again = zk::ParseXmlFile(savedPath, L"", parsed);
    FuzzCheck(parsed.code == zk::XmlError::kNone, "the saved file parses");
    zkx::ParameterObjectVector reread;
    FuzzCheck(zkx::ReadParameterList(again, reread), "the saved file holds a list");
    FuzzCheck(reread.GetCount() == vector.GetCount() && Written(reread) == first, "the saved list reads back");
    return 0;
}
