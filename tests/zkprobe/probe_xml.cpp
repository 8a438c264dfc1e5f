/*
 * Two commands that put an XML file through the parser: one prints the outcome and the root's
 * name, the other saves the parsed tree to a second file. The parse result keeps the reading of
 * the file apart from the errors in its text, so the two are reported differently. The check
 * prints its result line in either case, while the round trip stops at the first problem.
 */
#include "probe.h"

#include "zk/xml/xml_file.h"

namespace {

using zkprobe::Args;
using zkprobe::Command;

int CheckXml(const Command& command, const Args& args)
{
    if (args.empty() || args.size() > 2)
        return zkprobe::UsageError(command, L"xml-check takes a file and an optional root tag");
    zk::XmlParseResult result;
    const zk::XmlTreeNode node = zk::ParseXmlFile(args[0], args.size() == 2 ? args[1] : L"", result);
    // There is no return here: the message goes out in addition to the result line, so a script
    // finds that line for an unreadable file too.
    if (result.read != zk::FileReadResult::kRead)
        zkprobe::PrintError(L"zkprobe: cannot read '" + args[0] + L"': " + zk::FileReadResultText(result.read));
    zkprobe::Print(L"code=" + std::to_wstring(static_cast<int>(result.code)) + L" line=" +
                   std::to_wstring(result.line) + L" col=" + std::to_wstring(result.column) + L" root=" +
                   std::wstring(node.GetName()));
    return result.code == zk::XmlError::kNone ? zkprobe::kSuccess : zkprobe::kFailure;
}

int RoundTripXml(const Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"xml-roundtrip takes an input and an output file");
    zk::XmlParseResult result;
    const zk::XmlTreeNode node = zk::ParseXmlFile(args[0], L"", result);
    if (result.read != zk::FileReadResult::kRead) {
        zkprobe::PrintError(L"zkprobe: cannot read '" + args[0] + L"': " + zk::FileReadResultText(result.read));
        return zkprobe::kFailure;
    }
    // Saving is reached only with a file that was read and parsed without error, so a bad input
    // does not touch the output file.
    if (result.code != zk::XmlError::kNone) {
        zkprobe::PrintError(L"zkprobe: " + zk::XmlErrorText(result.code) + L" at line " + std::to_wstring(result.line) +
                            L", column " + std::to_wstring(result.column));
        return zkprobe::kFailure;
    }
    const zk::XmlError written = zk::SaveXmlDocument(args[1], node);
    if (written != zk::XmlError::kNone) {
        // An error in saving has no place in the input, so no line or column is given.
        zkprobe::PrintError(L"zkprobe: " + zk::XmlErrorText(written));
        return zkprobe::kFailure;
    }
    return zkprobe::kSuccess;
}

const zkprobe::Registration checkXml(zkprobe::MakeCommand("xml-check", "FILE [ROOT]", CheckXml));
const zkprobe::Registration roundTripXml(zkprobe::MakeCommand("xml-roundtrip", "IN OUT", RoundTripXml));

} // namespace
