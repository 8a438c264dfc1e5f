#pragma once

// A parameter list as the program writes one: the Dravik template vector
// built from the description tables, written through the list writer, its
// objects repeated under further ids until the list reaches the asked size
// (a drive with several data sets is that large). For benchmarks and the
// probe, which measure the XML reader on real lists.

#include <cstddef>
#include <string>

namespace zktest {

enum class ListEncoding {
    // As a document file holds it: UTF-16LE with a byte-order mark.
    kUtf16,
    // As the vector export writes it: an XML declaration naming UTF-8, CR LF
    // after the declaration and at the end.
    kUtf8,
};

// The list's bytes, at least atLeastBytes of them.
std::string WriteTemplateParameterList(const std::wstring& resources, ListEncoding encoding, size_t atLeastBytes);

} // namespace zktest
