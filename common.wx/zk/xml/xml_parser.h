#pragma once

#include "zk/platform/file_read.h"
#include "zk/text_encoding/utf8_survey.h"
#include "zk/xml/xml_error.h"
#include "zk/xml/xml_tree_node.h"

#include <string>
#include <string_view>

namespace zk {

// Elements nested deeper than this end the parse with kInvalidTag, so a
// hostile file cannot exhaust the stack.
inline constexpr int kMaxXmlDepth = 1000;

// Parses a document (up to its first NUL character). An empty expected root
// takes whatever the document holds: its single top element, or the nameless
// top of everything. Otherwise the element of that name is searched among the
// top elements and inside declarations.
//
// On a fatal error the node is empty. kUnmatchedEndTag still gives the tree,
// but that tree may be partial: callers that need the whole document must
// treat every code other than kNone as failure.
XmlTreeNode ParseXmlString(std::wstring text, std::wstring_view expectedRoot, XmlParseResult& result);

// The same for text already decoded to UTF-8 with no NUL, as a document's
// entry is read: parsed where it stands, a byte a character where its wide
// form takes four, and lent to the tree as it is passed (or freed once
// parsed when the tree took none). Characters stay as they are.
XmlTreeNode ParseXmlUtf8Text(std::string&& text, std::wstring_view expectedRoot, XmlParseResult& result);

// A parse without an expected root returns an opening declaration
// ("<?xml ...?>") as the root, with the document inside it. This gives the
// first element inside that is no declaration (empty when there is none);
// any other node is itself.
XmlTreeNode SkipDeclarations(const XmlTreeNode& node);

// The text of an XML file's bytes into out, as DecodeTextFileInto decodes
// it, where an XML declaration naming UTF-8 counts as the UTF-8 mark: plain
// files and the XML inside document files read by this one rule.
size_t DecodeXmlTextInto(std::string_view bytes, wchar_t* out, bool* sawNul, size_t* firstMalformed);

// The bytes of an XML file, decoded by DecodeXmlTextInto; no bytes is
// kNoXmlData. In UTF-8 text, bytes that are no UTF-8 read as U+FFFD, and the
// result tells where the first stood.
XmlTreeNode ParseXmlBytes(std::string_view bytes, std::wstring_view expectedRoot, XmlParseResult& result);
// The same, freeing the bytes once they are decoded, so a large file is not
// held beside its text and tree.
XmlTreeNode ParseOwnedXmlBytes(std::string&& bytes, std::wstring_view expectedRoot, XmlParseResult& result);
// The same for a file's bytes surveyed as UTF-8 while they were read (a
// survey of nothing when they start with a UTF-16LE mark).
XmlTreeNode ParseOwnedXmlBytes(FileBytes&& bytes, const Utf8Survey& survey, std::wstring_view expectedRoot,
                               XmlParseResult& result);

} // namespace zk
