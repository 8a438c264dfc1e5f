#pragma once

#include "zk/restext/res_text.h"
#include "zkx/container/encoded_file.h"

#include <wx/string.h>

#include <cstdint>

namespace zkx {

namespace texts::encoded_file {
extern ResTextError ErrorZipentry;
extern ResTextError ErrorZipsize;
extern ResTextError ErrorSetbufsize;
} // namespace texts::encoded_file

namespace texts::encoded_xml_file {
extern ResTextError XMLParserErr;
} // namespace texts::encoded_xml_file

// The message of a result code without the system line; "" for success.
wxString EncodedFileResultText(uint32_t code, const wxString& fileName);

// The message of a result. A damaged archive adds a line saying so, a
// failed save a line with its cause and the path; a non-zero detail adds a
// line with the system error code and the system's text for it.
wxString FormatEncodedFileError(const wxString& fileName, uint32_t code, uint32_t detail);

// As FormatEncodedFileError, but an XML failure names its XML error code.
wxString FormatEncodedXMLFileError(const wxString& fileName, uint32_t code, uint32_t detail);

inline wxString FormatEncodedFileError(const wxString& fileName, const EncodedFileResult& result)
{
    return FormatEncodedFileError(fileName, static_cast<uint32_t>(result.code), result.detail);
}

} // namespace zkx
