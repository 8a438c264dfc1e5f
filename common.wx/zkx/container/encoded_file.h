#pragma once

#include "zkx/container/encoded_file_header.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Document files: the container tag and the kind magic in plain ASCII, then a
// ZIP archive scrambled with the kind's key byte, holding one UTF-16LE XML
// text. Every file is read or written whole, in memory.
namespace zkx {

enum class EncodedFileCode : uint32_t {
    kOk = 0,
    kCannotCreate = 1,
    kWriteFailed = 2,
    kCannotOpen = 3,
    kReadFailed = 4,  // for callers reporting their own read failures
    kNotFound = 5,
    kNotAFile = 6,
    kBadSize = 7,
    kBadContainerTag = 8,
    kBadKindMagic = 9,
    kNoEntry = 10,
    kEntryUnreadable = 11,
    kBufferTooSmall = 12,
    kXmlError = 13,
};

// The detail is the system error code for the file operations, the XML error
// code for kXmlError, else 0.
struct EncodedFileResult {
    EncodedFileCode code = EncodedFileCode::kOk;
    uint32_t detail = 0;

    bool Ok() const { return code == EncodedFileCode::kOk; }
    bool operator==(const EncodedFileResult&) const = default;
};

// Only a regular file is read (a folder, FIFO or device is kNotAFile; a
// permission error is kCannotOpen with the system's code). An entry that
// would expand past 64 MB, far more than any document, is refused with
// kBadSize before any of it is inflated, and so is a file too large to hold
// such an entry; sizes inside the archive are checked against the file, and
// a damaged archive gives kEntryUnreadable. The text is decoded piece by piece
// while it is inflated, so the entry is never held twice.
EncodedFileResult ReadEncodedFile(const wxString& path, const EncodedFileHeader& header, wxString& text);
// The same into a wide string, for a reader that moves the text on. An entry
// the program did not write may hold UTF-8, read as a plain XML file is:
// bytes that are no UTF-8 become U+FFFD, and firstMalformedByte, when given,
// receives the entry offset of the first (kNoMalformedByte when none).
EncodedFileResult ReadEncodedFileText(const wxString& path, const EncodedFileHeader& header, std::wstring& text,
                                      size_t* firstMalformedByte = nullptr);
// The same text as UTF-8, for the XML parse of a document: a document's
// mostly ASCII text costs half its entry, where the wide form costs twice.
EncodedFileResult ReadEncodedFileUtf8(const wxString& path, const EncodedFileHeader& header, std::string& text,
                                      size_t* firstMalformedByte = nullptr);
// The same text as UTF-16, for a caller that only reads it: the entry is
// inflated straight into the text's storage, so a 40 MB entry costs 40 MB,
// not the 80 MB of its wide form.
EncodedFileResult ReadEncodedFileUtf16(const wxString& path, const EncodedFileHeader& header, std::u16string& text,
                                       size_t* firstMalformedByte = nullptr);

// Atomic: a failed save leaves the old file as it was.
EncodedFileResult WriteEncodedFile(const wxString& path, const EncodedFileHeader& header, const wxString& text);
// The same for an entry already encoded, handed over in pieces: the UTF-16LE
// byte-order mark and the text, as EncodeXmlDocument makes it.
EncodedFileResult WriteEncodedEntry(const wxString& path, const EncodedFileHeader& header,
                                    const std::vector<std::string_view>& pieces);

// The index of the first listed kind magic that begins the file's magic, -1
// when none does (still a success).
EncodedFileResult DetectEncodedFileKind(const wxString& path, const wxArrayString& kindMagics, int& index);

} // namespace zkx
