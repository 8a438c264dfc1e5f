#include "zkx/container/encoded_file.h"

#include "zk/bytes/byte_buffer.h"
#include "zk/csv/text_file_decoding.h"
#include "zk/platform/atomic_file.h"
#include "zk/xml/text_bytes.h"

#include <wx/datetime.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace zkx {
namespace {

using Code = EncodedFileCode;

// Sizes are 32-bit inside the program; the byte buffer holds one less.
constexpr wxFileOffset kMaxFileSize = wxFileOffset{1} << 31;
// Deflate never packs more than 1032 bytes into one.
constexpr wxFileOffset kMaxDeflateRatio = 1032;
constexpr size_t kReadChunk = 1 << 16;
const char kDefaultContainerTag[] = "zkXDPV1";

EncodedFileResult Result(Code code, uint32_t detail = 0)
{
    return {code, detail};
}

uint32_t LastSystemError()
{
    return static_cast<uint32_t>(wxSysErrorCode());
}

EncodedFileResult CheckFilePath(const wxString& path)
{
    if (wxDirExists(path))
        return Result(Code::kNotAFile);
    if (wxFileExists(path))
        return {};
    return Result(Code::kNotFound);
}

// Tags compare one byte per character, as ISO 8859-1.
bool TagMatches(const uint8_t* bytes, const wxString& tag)
{
    for (size_t i = 0; i < tag.length(); ++i)
        if (static_cast<wxUniChar::value_type>(bytes[i]) != tag[i].GetValue())
            return false;
    return true;
}

// The opened file and its length, refused when it cannot be held.
struct OpenedFile {
    wxFile file;
    wxFileOffset length = 0;
};

EncodedFileResult OpenWhole(const wxString& path, size_t minimum, OpenedFile& opened)
{
    if (const auto checked = CheckFilePath(path); !checked.Ok())
        return checked;
    if (!opened.file.Open(path, wxFile::read))
        return Result(Code::kCannotOpen, LastSystemError());
    opened.length = opened.file.Length();
    if (opened.length < 0)
        return Result(Code::kCannotOpen, LastSystemError());
    if (opened.length >= kMaxFileSize || opened.length < static_cast<wxFileOffset>(minimum))
        return Result(Code::kBadSize);
    return {};
}

EncodedFileResult ReadBytes(wxFile& file, size_t count, zk::ByteBuffer& buffer)
{
    if (!buffer.Reserve(static_cast<int32_t>(count)))
        return Result(Code::kBufferTooSmall);
    size_t done = 0;
    while (done < count) {
        const ssize_t read = file.Read(buffer.GetData() + done, count - done);
        if (read == wxInvalidOffset)
            return Result(Code::kBadSize, LastSystemError());
        if (read == 0)
            return Result(Code::kBadSize);
        done += static_cast<size_t>(read);
    }
    buffer.SetLength(static_cast<int32_t>(count));
    return {};
}

// Reads the entry until the stream ends, at most `limit` bytes. The size the
// archive declares only sizes the buffer, and only when it is within the
// limit; the stream's own end, length and CRC checks decide the rest.
EncodedFileResult ReadEntry(wxZipInputStream& zip, wxFileOffset declared, wxFileOffset limit, zk::ByteBuffer& data)
{
    if (declared > limit)
        return Result(Code::kEntryUnreadable);
    // One byte more than declared, so the read that meets the end has room.
    const wxFileOffset first = declared >= 0 ? declared + 1 : wxFileOffset{kReadChunk};
    if (!data.Reserve(static_cast<int32_t>(first)))
        return Result(Code::kBufferTooSmall);
    for (;;) {
        if (data.GetLength() == data.GetCapacity()) {
            if (data.GetLength() > limit)
                return Result(Code::kEntryUnreadable);
            const wxFileOffset grown = std::min<wxFileOffset>(2 * wxFileOffset{data.GetCapacity()}, limit + 1);
            if (!data.Reserve(static_cast<int32_t>(grown)))
                return Result(Code::kBufferTooSmall);
        }
        const size_t room = static_cast<size_t>(data.GetCapacity() - data.GetLength());
        zip.Read(data.GetData() + data.GetLength(), std::min(room, kReadChunk));
        data.SetLength(data.GetLength() + static_cast<int32_t>(zip.LastRead()));
        if (zip.GetLastError() == wxSTREAM_EOF)
            break;
        if (zip.GetLastError() != wxSTREAM_NO_ERROR || zip.LastRead() == 0)
            return Result(Code::kEntryUnreadable);
    }
    if (data.GetLength() > limit || (declared >= 0 && data.GetLength() != declared))
        return Result(Code::kEntryUnreadable);
    return {};
}

// The UTF-16LE units up to the first 0 unit, decoded piece by piece straight
// into the text, so a large entry is not held twice.
void DecodeEntryText(std::string_view bytes, wxString& text)
{
    constexpr size_t kPieceBytes = 8192;
    wchar_t piece[kPieceBytes / 2 + 1];
    text.clear();
    text.reserve(bytes.size() / 2);
    while (!bytes.empty()) {
        size_t take = std::min(bytes.size(), kPieceBytes);
        // A surrogate pair is never split between two pieces.
        if (take < bytes.size() && (static_cast<uint8_t>(bytes[take - 1]) & 0xFC) == 0xD8)
            take -= 2;
        bool sawNul = false;
        const size_t count = zk::DecodeUtf16LeInto(bytes.substr(0, take), piece, &sawNul);
        if (sawNul) {
            text.append(piece, std::wcslen(piece));
            return;
        }
        text.append(piece, count);
        bytes.remove_prefix(take);
    }
}

} // namespace

EncodedFileResult ReadEncodedFile(const wxString& path, const EncodedFileHeader& header, wxString& text)
{
    // Damaged archives make the ZIP reader log; the caller reports instead.
    wxLogNull quiet;
    const wxString& tag = header.GetContainerTag();
    const wxString& magic = header.GetKindMagic();
    const size_t tagsLength = tag.length() + magic.length();

    OpenedFile opened;
    if (const auto result = OpenWhole(path, tagsLength, opened); !result.Ok())
        return result;
    zk::ByteBuffer file;
    if (const auto result = ReadBytes(opened.file, static_cast<size_t>(opened.length), file); !result.Ok())
        return result;
    opened.file.Close();

    if (!tag.empty() && !TagMatches(file.GetData(), tag))
        return Result(Code::kBadContainerTag);
    if (!magic.empty() && !TagMatches(file.GetData() + tag.length(), magic))
        return Result(Code::kBadKindMagic);

    uint8_t* archive = file.GetData() + tagsLength;
    const size_t archiveLength = static_cast<size_t>(file.GetLength()) - tagsLength;
    for (size_t i = 0; i < archiveLength; ++i)
        archive[i] ^= header.GetKey();

    wxMemoryInputStream memory(archive, archiveLength);
    wxZipInputStream zip(memory, wxConvLocal);
    const std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return Result(Code::kNoEntry);

    const wxFileOffset packed = static_cast<wxFileOffset>(archiveLength);
    const wxFileOffset limit = std::min(packed * kMaxDeflateRatio + 64, kMaxFileSize - 3);
    zk::ByteBuffer data;
    if (const auto result = ReadEntry(zip, entry->GetSize(), limit, data); !result.Ok())
        return result;

    const std::string_view bytes(reinterpret_cast<const char*>(data.GetData()), static_cast<size_t>(data.GetLength()));
    DecodeEntryText(HasUtf16Bom(bytes) ? bytes.substr(2) : bytes, text);
    return {};
}

EncodedFileResult WriteEncodedFile(const wxString& path, const EncodedFileHeader& header, const wxString& text)
{
    wxLogNull quiet;
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, -1, wxConvUTF8);
        const wxString entryName = header.GetEntryName();
        if (!zip.PutNextEntry(entryName, wxDateTime::Now()))
            return Result(Code::kWriteFailed);
        std::string bytes(kUtf16LeBom);
        zk::AppendUtf16Le(bytes, std::wstring_view(text.wc_str(), text.length()));
        zip.Write(bytes.data(), bytes.size());
        zip.SetComment(entryName.empty() ? wxString("no comment") : entryName);
        if (!zip.Close())
            return Result(Code::kWriteFailed);
    }
    auto* archive = static_cast<uint8_t*>(memory.GetOutputStreamBuffer()->GetBufferStart());
    const size_t archiveLength = static_cast<size_t>(memory.GetSize());
    for (size_t i = 0; i < archiveLength; ++i)
        archive[i] ^= header.GetKey();

    zk::AtomicFile file;
    if (!file.Create(std::string(path.utf8_str())))
        return Result(Code::kCannotCreate, static_cast<uint32_t>(file.Error()));
    const wxScopedCharBuffer tag = header.GetContainerTag().utf8_str();
    const wxScopedCharBuffer magic = header.GetKindMagic().utf8_str();
    file.Write(tag.data(), tag.length());
    file.Write(magic.data(), magic.length());
    file.Write(archive, archiveLength);
    if (!file.Commit())
        return Result(Code::kWriteFailed, static_cast<uint32_t>(file.Error()));
    return {};
}

EncodedFileResult DetectEncodedFileKind(const wxString& path, const wxArrayString& kindMagics, int& index)
{
    wxLogNull quiet;
    index = -1;
    if (kindMagics.empty())
        return {};
    if (const auto checked = CheckFilePath(path); !checked.Ok())
        return checked;
    size_t longest = 0;
    for (const auto& magic : kindMagics)
        longest = std::max(longest, magic.length());
    if (longest == 0)
        return {};

    const size_t tagLength = sizeof kDefaultContainerTag - 1;
    OpenedFile opened;
    if (const auto result = OpenWhole(path, tagLength + longest, opened); !result.Ok())
        return result;
    zk::ByteBuffer head;
    if (const auto result = ReadBytes(opened.file, tagLength + longest, head); !result.Ok())
        return result.code == Code::kBadSize ? Result(Code::kBadSize) : result;
    if (!TagMatches(head.GetData(), kDefaultContainerTag))
        return Result(Code::kBadContainerTag);

    wxString found;
    for (size_t i = 0; i < longest; ++i)
        found += wxUniChar(head.GetByte(static_cast<int32_t>(tagLength + i)));
    for (size_t i = 0; i < kindMagics.size(); ++i) {
        if (found.StartsWith(kindMagics[i])) {
            index = static_cast<int>(i);
            break;
        }
    }
    return {};
}

} // namespace zkx
