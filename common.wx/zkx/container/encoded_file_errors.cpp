/*
 * Turns the code and detail of an encoded file operation into the text shown for it.
 * FormatEncodedXMLFileError words XML errors itself and passes other codes to
 * FormatEncodedFileError, which starts with the message from EncodedFileResultText and adds a line
 * for a known cause and one for the system error, where there are any.
 */
#include "zkx/container/encoded_file_errors.h"

#include "zk/platform/system_error.h"
#include "zk/restext/failure_causes.h"
#include "zk/restext/library_texts.h"

#include <cwctype>

namespace zkx {

namespace texts::encoded_file {
constexpr wchar_t kDomain[] = L"zkxEncodedFile";
// These three share one wording, so only the E number tells the failures apart; $1 takes the file
// name.
ResTextError ErrorZipentry(kDomain, L"error.zipentry", L"E10501 Unable to decrypt file '$1'!");
ResTextError ErrorZipsize(kDomain, L"error.zipsize", L"E10502 Unable to decrypt file '$1'!");
ResTextError ErrorSetbufsize(kDomain, L"error.setbufsize", L"E10503 Unable to decrypt file '$1'!");
} // namespace texts::encoded_file

namespace texts::encoded_xml_file {
ResTextError XMLParserErr(L"zkxEncodedXMLFile", L"XMLParserErr", L"E10601 XML decode failure ($1). File = '$2'");
} // namespace texts::encoded_xml_file

namespace {

// Null for kOk, kXmlError and numbers outside the enum, which the caller must check for. With no
// default, a compiler that checks enum switches can point out a new code left without a message.
const ResText* MessageOf(uint32_t code)
{
    namespace app = texts::application;
    namespace file = texts::encoded_file;
    switch (static_cast<EncodedFileCode>(code)) {
    case EncodedFileCode::kCannotCreate: return &app::ErrorFileCreate;
    case EncodedFileCode::kWriteFailed: return &app::ErrorFileWrite;
    case EncodedFileCode::kCannotOpen: return &app::ErrorFileOpen;
    case EncodedFileCode::kReadFailed: return &app::ErrorFileRead;
    case EncodedFileCode::kNotFound: return &app::ErrorFileNotfound;
    case EncodedFileCode::kNotAFile: return &app::ErrorFileNotafile;
    case EncodedFileCode::kBadSize: return &app::ErrorFileSize;
    case EncodedFileCode::kBadContainerTag: return &app::ErrorFileType;
    case EncodedFileCode::kBadKindMagic: return &app::ErrorFileHeader2;
    case EncodedFileCode::kNoEntry: return &file::ErrorZipentry;
    case EncodedFileCode::kEntryUnreadable: return &file::ErrorZipsize;
    case EncodedFileCode::kBufferTooSmall: return &file::ErrorSetbufsize;
    case EncodedFileCode::kOk:
    case EncodedFileCode::kXmlError: break;
    }
    return nullptr;
}

std::wstring TrimTrailingSpace(std::wstring text)
{
    // The empty test comes first because back() on an empty string is undefined; a text of nothing
    // but spaces ends up empty.
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back())))
        text.pop_back();
    return text;
}

// What the number of the message does not say: the archive is broken, or
// why the save failed.
std::wstring CauseOf(const wxString& fileName, EncodedFileCode code, uint32_t detail)
{
    // An empty answer means there is no cause to tell, and the caller then adds no line.
    switch (code) {
    case EncodedFileCode::kNoEntry:
    case EncodedFileCode::kEntryUnreadable:
        return texts::failure_cause::DamagedFile.GetText();
    case EncodedFileCode::kCannotCreate:
    case EncodedFileCode::kWriteFailed:
        return SaveFailureCause(fileName.ToStdWstring(), static_cast<int>(detail));
    default:
        return std::wstring();
    }
}

} // namespace

wxString EncodedFileResultText(uint32_t code, const wxString& fileName)
{
    // Success is sorted out first, as MessageOf gives null for it too and it would otherwise read
    // as an unknown error.
    if (code == static_cast<uint32_t>(EncodedFileCode::kOk))
        return wxString();
    const ResText* message = MessageOf(code);
    return message ? wxString(message->Format1(fileName.ToStdWstring()))
                   : wxString(texts::application::ErrorUnknown.GetText());
}

// Not for kXmlError: its detail is a parser code, which would be looked up here as a system error
// number.
wxString FormatEncodedFileError(const wxString& fileName, uint32_t code, uint32_t detail)
{
    wxString text = EncodedFileResultText(code, fileName);
    if (const std::wstring cause = CauseOf(fileName, static_cast<EncodedFileCode>(code), detail); !cause.empty())
        text += L"\n" + cause;
    // Zero means no system error was recorded. A file over the size limit gives kBadSize with
    // detail 0 and no such line, while a failed read gives kBadSize with errno; 5 would show as
    // 00000005H.
    if (detail != 0) {
        const std::wstring number = wxString::Format("%08XH", detail).ToStdWstring();
        const std::wstring system = TrimTrailingSpace(zk::SystemErrorText(static_cast<int>(detail)));
        text += L"\n" + texts::application::ErrorSystem.Format2(number, system);
    }
    return text;
}

wxString FormatEncodedXMLFileError(const wxString& fileName, uint32_t code, uint32_t detail)
{
    if (code != static_cast<uint32_t>(EncodedFileCode::kXmlError))
        return FormatEncodedFileError(fileName, code, detail);
    // Here $1 is the parser's code in decimal and $2 the file name, unlike the other messages,
    // where the file name is $1.
    return texts::encoded_xml_file::XMLParserErr.Format2(std::to_wstring(detail), fileName.ToStdWstring());
}

} // namespace zkx
