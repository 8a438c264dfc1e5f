#include "zkx/container/encoded_file.h"

#include "zk/csv/text_file_decoding.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/file_read.h"
#include "zk/text_encoding/text_file_encoding.h"
#include "zk/text_encoding/utf16.h"
#include "zk/text_encoding/utf8.h"
#include "zk/xml/xml_parser.h"
#include "zkx/container/zip_entry_reader.h"
#include "zkx/container/zip_entry_writer.h"


#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace zkx {
namespace {

using Code = EncodedFileCode;

// A document's text is a few megabytes; an entry that would expand past this
// is refused before any of it is inflated.
constexpr size_t kMaxEntrySize = size_t{64} << 20;
// No single-entry archive of an acceptable entry is larger.
constexpr size_t kMaxFileSize = kMaxEntrySize + (size_t{1} << 20);
const char kDefaultContainerTag[] = "zkXDPV1";

EncodedFileResult Result(Code code, uint32_t detail = 0)
{
    return {code, detail};
}

// Tags compare one byte per character, as ISO 8859-1.
bool TagMatches(std::string_view bytes, const wxString& tag)
{
    for (size_t i = 0; i < tag.length(); ++i)
        if (static_cast<wxUniChar::value_type>(static_cast<uint8_t>(bytes[i])) != tag[i].GetValue())
            return false;
    return true;
}

EncodedFileResult ReadFailure(zk::FileReadResult read)
{
    const auto error = static_cast<uint32_t>(errno);
    switch (read) {
    case zk::FileReadResult::kRead:
        break;
    case zk::FileReadResult::kNotFound:
        return Result(Code::kNotFound);
    case zk::FileReadResult::kNotAFile:
        return Result(Code::kNotAFile);
    case zk::FileReadResult::kNoPermission:
        return Result(Code::kCannotOpen, error);
    case zk::FileReadResult::kTooLarge:
        return Result(Code::kBadSize);
    case zk::FileReadResult::kReadFailed:
        return Result(Code::kBadSize, error);
    }
    return {};
}

// The wide read decodes the entry in pieces of this size and tells its
// encoding from the first.
constexpr size_t kEntryPieceBytes = 1 << 15;

// The entry's text arriving in pieces, decoded up to its first 0 character.
// The program writes UTF-16LE, decoded piece by piece: a mark at the start is
// skipped, and a character split between pieces is joined. An entry made
// elsewhere in another encoding, which the first piece tells, is read whole
// by the rule of plain XML files, so bytes that are no UTF-8 read the same
// there and here.
class EntryTextPieces {
public:
    // Decodes whole UTF-16LE units, an odd byte only at the end, and answers
    // whether a NUL among them ended the text.
    using TakeUtf16 = std::function<bool(std::string_view units)>;
    // Takes the whole text of an entry in another encoding.
    using TakeWide = std::function<void(const wchar_t* text, size_t count)>;
    EntryTextPieces(TakeUtf16 utf16, TakeWide wide) : utf16Units_(std::move(utf16)), wide_(std::move(wide)) {}

    void Take(std::string_view piece)
    {
        while (!piece.empty() && !ended_) {
            // Once the encoding is known, full pieces decode where they lie
            // instead of being copied first.
            if (held_ == 0 && !first_ && utf16_ && piece.size() >= kPieceBytes) {
                piece.remove_prefix(DecodeUtf16(piece.substr(0, kPieceBytes), false));
                continue;
            }
            const size_t take = std::min(piece.size(), kPieceBytes - held_);
            std::memcpy(bytes_ + held_, piece.data(), take);
            held_ += take;
            piece.remove_prefix(take);
            if (held_ == kPieceBytes)
                Decode(false);
        }
    }
    void Finish()
    {
        if (!ended_)
            Decode(true);
        if (!utf16_)
            DecodeOther();
    }
    // The entry offset of the first byte that is no UTF-8, or kNoMalformedByte.
    size_t FirstMalformedByte() const { return firstMalformed_; }

private:
    static constexpr size_t kPieceBytes = kEntryPieceBytes;

    void Decode(bool last)
    {
        std::string_view bytes(bytes_, held_);
        if (first_) {
            first_ = false;
            size_t bomSize = 0;
            utf16_ = zk::DetectTextFileEncoding(bytes, bomSize) == zk::TextFileEncoding::kUtf16Le;
            if (utf16_)
                bytes.remove_prefix(bomSize);
        }
        if (!utf16_) {
            other_.append(bytes);
            held_ = 0;
            return;
        }
        const size_t whole = DecodeUtf16(bytes, last);
        const size_t rest = bytes.size() - whole;
        std::memmove(bytes_, bytes.data() + whole, rest);
        held_ = rest;
    }

    // Decodes at most kPieceBytes and answers how many of them it used: a
    // unit or pair split at the end waits for the next piece.
    size_t DecodeUtf16(std::string_view bytes, bool last)
    {
        size_t whole = last ? bytes.size() : bytes.size() & ~size_t{1};
        if (!last && whole >= 2 && (static_cast<uint8_t>(bytes[whole - 1]) & 0xFC) == 0xD8)
            whole -= 2;
        ended_ = utf16Units_(bytes.substr(0, whole));
        return whole;
    }

    void DecodeOther()
    {
        auto text = std::make_unique_for_overwrite<wchar_t[]>(zk::DecodedTextFileCapacity(other_));
        bool sawNul = false;
        size_t count = zk::DecodeXmlTextInto(other_, text.get(), &sawNul, &firstMalformed_);
        if (sawNul)
            count = std::wcslen(text.get());
        std::string().swap(other_);
        wide_(text.get(), count);
    }

    TakeUtf16 utf16Units_;
    TakeWide wide_;
    char bytes_[kPieceBytes];
    std::string other_;
    size_t held_ = 0;
    size_t firstMalformed_ = zk::kNoMalformedByte;
    bool first_ = true;
    bool utf16_ = true;
    bool ended_ = false;
};

// Reads the container and hands its entry to the sink while it is inflated.
EncodedFileResult ReadEntry(const wxString& path, const EncodedFileHeader& header, const ZipEntrySink& sink)
{
    const wxString& tag = header.GetContainerTag();
    const wxString& magic = header.GetKindMagic();
    const size_t tagsLength = tag.length() + magic.length();

    std::string file;
    if (const auto read = zk::ReadWholeFile(std::string(path.utf8_str()), file, kMaxFileSize);
        read != zk::FileReadResult::kRead)
        return ReadFailure(read);
    if (file.size() < tagsLength)
        return Result(Code::kBadSize);
    if (!tag.empty() && !TagMatches(file, tag))
        return Result(Code::kBadContainerTag);
    if (!magic.empty() && !TagMatches(std::string_view(file).substr(tag.length()), magic))
        return Result(Code::kBadKindMagic);

    char* archive = file.data() + tagsLength;
    const size_t archiveLength = file.size() - tagsLength;
    const auto key = static_cast<char>(header.GetKey());
    for (size_t i = 0; i < archiveLength; ++i)
        archive[i] ^= key;

    switch (ReadFirstZipEntry({archive, archiveLength}, kMaxEntrySize, sink)) {
    case ZipEntryResult::kRead:
        return {};
    case ZipEntryResult::kNoEntry:
        return Result(Code::kNoEntry);
    case ZipEntryResult::kTooLarge:
        return Result(Code::kBadSize);
    case ZipEntryResult::kDamaged:
        return Result(Code::kEntryUnreadable);
    }
    return Result(Code::kEntryUnreadable);
}

// Reads the container, hands the size of its entry to reserve and the entry's
// text to the decoder's takers.
EncodedFileResult ReadEntryText(const wxString& path, const EncodedFileHeader& header,
                                const std::function<void(size_t)>& reserve, const EntryTextPieces::TakeUtf16& utf16,
                                const EntryTextPieces::TakeWide& wide, size_t& firstMalformed)
{
    const auto decoder = std::make_unique<EntryTextPieces>(utf16, wide);
    const ZipEntrySink sink{reserve, [&decoder](std::string_view piece) { decoder->Take(piece); }, {}};
    if (const auto result = ReadEntry(path, header, sink); !result.Ok())
        return result;
    decoder->Finish();
    firstMalformed = decoder->FirstMalformedByte();
    return {};
}

// The entry's bytes, inflated straight into the storage of the UTF-16 text
// they become, so a large entry is held once.
class EntryUtf16 {
public:
    explicit EntryUtf16(std::u16string& text) : text_(text) {}

    // The storage is reserved whole and grows a piece at a time, so each
    // piece is cleared while it is in the cache, not the whole text ahead.
    void Begin(size_t size)
    {
        units_ = (size + 1) / 2;
        text_.clear();
        text_.reserve(units_);
    }
    // The first bytes go aside, to tell the mark; the rest are inflated
    // straight into the text, after the mark's place when there was one.
    std::span<char> Room()
    {
        if (!looked_)
            return {head_, sizeof head_};
        const size_t room = std::min(2 * units_ - size_, kZipPieceBytes);
        text_.resize(std::max(text_.size(), std::min(units_, (size_ + room + 1) / 2)));
        return {Bytes() + size_, room};
    }
    // The archive's reader hands over no more than the size it announced. A
    // mark at the start is dropped as it comes, so the units land where
    // they stay.
    void Take(std::string_view piece)
    {
        if (!looked_) {
            looked_ = true;
            if (piece.starts_with(kUtf16LeBom)) {
                marked_ = true;
                piece.remove_prefix(kUtf16LeBom.size());
            }
        }
        const size_t take = std::min(piece.size(), 2 * units_ - size_);
        text_.resize(std::max(text_.size(), (size_ + take + 1) / 2));
        if (piece.data() != Bytes() + size_)
            std::memcpy(Bytes() + size_, piece.data(), take);
        size_ += take;
        LookOver();
    }
    // Turns the bytes into the text the wide read gives, as UTF-16.
    void Finish(size_t& firstMalformed)
    {
        const std::string_view bytes(reinterpret_cast<const char*>(text_.data()), size_);
        size_t bomSize = 0;
        if (marked_ ||
            zk::DetectTextFileEncoding(bytes.substr(0, kEntryPieceBytes), bomSize) == zk::TextFileEncoding::kUtf16Le)
            CompactUtf16Le(bomSize);
        else
            DecodeOther(firstMalformed);
    }

private:
    char* Bytes() { return reinterpret_cast<char*>(text_.data()); }
    // Bitwise, not short-circuit, so a block of them vectorises.
    static bool NeedsALook(char16_t unit) { return (unit == 0) | ((unit & 0xF800) == 0xD800); }

    // Counts the plain units at the start as they arrive, so the text needs
    // no second pass over them. A piece without a unit that needs a look,
    // the usual case, takes one pass the compiler vectorises whole.
    void LookOver()
    {
        if constexpr (std::endian::native == std::endian::big)
            return;
        if (stopped_)
            return;
        const size_t complete = size_ / 2;
        const char16_t* units = text_.data();
        uint16_t look = 0;
        for (size_t i = plain_; i < complete; ++i)
            look |= static_cast<uint16_t>(NeedsALook(units[i]));
        if (look == 0) {
            plain_ = complete;
            return;
        }
        while (!NeedsALook(units[plain_]))
            ++plain_;
        stopped_ = true;
    }

    // In place: the mark skipped, the text ended at its first NUL, unpaired
    // surrogates and an odd last byte as U+FFFD. The plain units counted on
    // arrival, nearly all of a document, stay where they are.
    void CompactUtf16Le(size_t bomSize)
    {
        char16_t* units = text_.data();
        const size_t count = size_ / 2;
        if constexpr (std::endian::native == std::endian::big) {
            for (size_t i = 0; i < count; ++i)
                units[i] = static_cast<char16_t>((units[i] >> 8) | (units[i] << 8));
        }
        size_t i = bomSize / 2;
        size_t length = 0;
        if (i == 0) {
            i = plain_;
            length = i;
        }
        bool ended = false;
        for (; i < count; ++i) {
            char16_t unit = units[i];
            if (unit == 0) {
                ended = true;
                break;
            }
            if ((unit & 0xF800) == 0xD800) {
                const bool paired = unit <= 0xDBFF && i + 1 < count && (units[i + 1] & 0xFC00) == 0xDC00;
                if (paired) {
                    units[length++] = unit;
                    unit = units[++i];
                } else {
                    unit = kReplacement;
                }
            }
            units[length++] = unit;
        }
        if (!ended && size_ % 2 != 0)
            units[length++] = kReplacement;
        text_.resize(length);
    }

    // An entry made elsewhere in another encoding, read as the wide read
    // reads it.
    void DecodeOther(size_t& firstMalformed)
    {
        const std::string bytes(reinterpret_cast<const char*>(text_.data()), size_);
        std::u16string().swap(text_);
        auto wide = std::make_unique_for_overwrite<wchar_t[]>(zk::DecodedTextFileCapacity(bytes));
        bool sawNul = false;
        size_t count = zk::DecodeXmlTextInto(bytes, wide.get(), &sawNul, &firstMalformed);
        if (sawNul)
            count = std::wcslen(wide.get());
        text_.reserve(count);
        for (const wchar_t c : std::wstring_view(wide.get(), count)) {
            const auto value = static_cast<char32_t>(c);
            if (value < 0x10000) {
                text_ += static_cast<char16_t>(value);
            } else {
                text_ += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
                text_ += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
            }
        }
    }

    static constexpr char16_t kReplacement = 0xFFFD;
    std::u16string& text_;
    char head_[kUtf16LeBom.size()];
    size_t units_ = 0;  // the entry's, rounded up
    size_t size_ = 0;
    size_t plain_ = 0;  // units at the start that stay as they are
    bool stopped_ = false;
    bool looked_ = false;
    bool marked_ = false;
};

// The entry's text, each piece decoded onto a string of its own kind: utf16
// takes whole UTF-16LE units and answers whether a NUL ended the text, wide
// the whole text of an entry in another encoding.
template <typename Text, typename Utf16, typename Wide>
EncodedFileResult ReadDecodedText(const wxString& path, const EncodedFileHeader& header, Text& text,
                                  size_t* firstMalformedByte, Utf16 utf16, Wide wide)
{
    // A failed read leaves the caller's text as it was.
    Text read;
    size_t firstMalformed = zk::kNoMalformedByte;
    const auto result = ReadEntryText(
        path, header, [&read](size_t size) { read.reserve(size / 2); },
        [&read, &utf16](std::string_view units) { return utf16(read, units); },
        [&read, &wide](const wchar_t* piece, size_t count) { wide(read, piece, count); }, firstMalformed);
    if (firstMalformedByte != nullptr)
        *firstMalformedByte = firstMalformed;
    if (result.Ok())
        text.swap(read);
    return result;
}

void AppendUtf8(std::string& read, std::string_view bytes)
{
    // Room for half the entry holds an ASCII text; a few umlauts more grow
    // it by an eighth into a fresh string, as a string's own growth doubles
    // and would hold one and a half entries while it copies.
    if (read.size() + bytes.size() > read.capacity()) {
        std::string grown;
        grown.reserve(read.size() + read.size() / 8 + bytes.size());
        grown += read;
        read.swap(grown);
    }
    read += bytes;
}

} // namespace

EncodedFileResult ReadEncodedFile(const wxString& path, const EncodedFileHeader& header, wxString& text)
{
    // wxString grows by copying on every append, so the text is built as a
    // standard string and handed over in one copy.
    std::wstring read;
    const auto result = ReadEncodedFileText(path, header, read);
    if (result.Ok())
        text.assign(read.data(), read.size());
    return result;
}

EncodedFileResult ReadEncodedFileText(const wxString& path, const EncodedFileHeader& header, std::wstring& text,
                                      size_t* firstMalformedByte)
{
    const auto decoded = std::make_unique_for_overwrite<wchar_t[]>(kEntryPieceBytes / 2 + 1);
    const auto append = [](std::wstring& read, const wchar_t* piece, size_t count) { read.append(piece, count); };
    return ReadDecodedText(
        path, header, text, firstMalformedByte,
        [&decoded, &append](std::wstring& read, std::string_view units) {
            bool sawNul = false;
            const size_t count = zk::DecodeUtf16LeInto(units, decoded.get(), &sawNul);
            append(read, decoded.get(), sawNul ? std::wcslen(decoded.get()) : count);
            return sawNul;
        },
        append);
}

EncodedFileResult ReadEncodedFileUtf8(const wxString& path, const EncodedFileHeader& header, std::string& text,
                                      size_t* firstMalformedByte)
{
    // Each piece goes from UTF-16 straight to UTF-8 as it comes, so the text
    // is never held wide.
    const auto decoded = std::make_unique_for_overwrite<char[]>(3 * (kEntryPieceBytes / 2) + 3);
    return ReadDecodedText(
        path, header, text, firstMalformedByte,
        [&decoded](std::string& read, std::string_view units) {
            bool sawNul = false;
            const size_t count = zk::DecodeUtf16LeToUtf8Into(units, decoded.get(), &sawNul);
            const std::string_view bytes(decoded.get(), count);
            AppendUtf8(read, sawNul ? bytes.substr(0, bytes.find('\0')) : bytes);
            return sawNul;
        },
        [](std::string& read, const wchar_t* piece, size_t count) { AppendUtf8(read, zk::WideToUtf8({piece, count})); });
}

EncodedFileResult ReadEncodedFileUtf16(const wxString& path, const EncodedFileHeader& header, std::u16string& text,
                                       size_t* firstMalformedByte)
{
    std::u16string read;
    EntryUtf16 entry(read);
    const ZipEntrySink sink{[&entry](size_t size) { entry.Begin(size); },
                            [&entry](std::string_view piece) { entry.Take(piece); },
                            [&entry] { return entry.Room(); }};
    size_t firstMalformed = zk::kNoMalformedByte;
    const auto result = ReadEntry(path, header, sink);
    if (result.Ok())
        entry.Finish(firstMalformed);
    if (firstMalformedByte != nullptr)
        *firstMalformedByte = firstMalformed;
    if (result.Ok())
        text.swap(read);
    return result;
}

namespace {

// Deflates the entry that next hands over piece by piece, scrambles the
// archive and replaces the file with tag, magic and archive.
EncodedFileResult WriteArchive(const wxString& path, const EncodedFileHeader& header, size_t entrySize,
                               const std::function<std::string_view()>& next)
{
    const wxString entryName = header.GetEntryName();
    const wxScopedCharBuffer name = entryName.utf8_str();
    const wxString commentText = entryName.empty() ? wxString("no comment") : entryName;
    const wxScopedCharBuffer comment = commentText.utf8_str();
    std::string archive;
    if (!WriteSingleEntryZip({name.data(), name.length()}, {comment.data(), comment.length()}, std::time(nullptr),
                             entrySize, next, archive))
        return Result(Code::kWriteFailed);
    const auto key = static_cast<char>(header.GetKey());
    for (char& byte : archive)
        byte ^= key;

    zk::AtomicFile file;
    if (!file.Create(std::string(path.utf8_str())))
        return Result(Code::kCannotCreate, static_cast<uint32_t>(file.Error()));
    const wxScopedCharBuffer tag = header.GetContainerTag().utf8_str();
    const wxScopedCharBuffer magic = header.GetKindMagic().utf8_str();
    file.Write(tag.data(), tag.length());
    file.Write(magic.data(), magic.length());
    file.Write(archive.data(), archive.size());
    if (!file.Commit())
        return Result(Code::kWriteFailed, static_cast<uint32_t>(file.Error()));
    return {};
}

} // namespace

EncodedFileResult WriteEncodedFile(const wxString& path, const EncodedFileHeader& header, const wxString& text)
{
    // The entry's bytes, the mark and the text as UTF-16LE, are made piece
    // by piece while they are deflated.
    constexpr size_t kPieceCharacters = 1 << 14;
    const std::wstring_view characters(text.wc_str(), text.length());
    const size_t units = zk::Utf16Length(characters);
    std::string piece(kUtf16LeBom);
    size_t done = 0;
    bool marked = false;
    const auto next = [&]() -> std::string_view {
        if (!marked) {
            marked = true;
            return piece;
        }
        piece.clear();
        const std::wstring_view part = characters.substr(done, kPieceCharacters);
        done += part.size();
        zk::AppendUtf16Le(piece, part);
        return piece;
    };
    return WriteArchive(path, header, kUtf16LeBom.size() + 2 * units, next);
}

EncodedFileResult WriteEncodedEntry(const wxString& path, const EncodedFileHeader& header,
                                    const std::vector<std::string_view>& pieces)
{
    size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    size_t handed = 0;
    // Empty pieces are skipped: an empty one ends the entry.
    const auto next = [&]() -> std::string_view {
        while (handed < pieces.size() && pieces[handed].empty())
            ++handed;
        return handed < pieces.size() ? pieces[handed++] : std::string_view();
    };
    return WriteArchive(path, header, size, next);
}

EncodedFileResult DetectEncodedFileKind(const wxString& path, const wxArrayString& kindMagics, int& index)
{
    index = -1;
    if (kindMagics.empty())
        return {};
    size_t longest = 0;
    for (const auto& magic : kindMagics)
        longest = std::max(longest, magic.length());
    const size_t tagLength = sizeof kDefaultContainerTag - 1;
    std::string head;
    const auto read = zk::ReadFileStart(std::string(path.utf8_str()), head, tagLength + longest, kMaxFileSize);
    if (read != zk::FileReadResult::kRead)
        return ReadFailure(read);
    if (longest == 0)
        return {};
    if (head.size() < tagLength + longest)
        return Result(Code::kBadSize);
    if (!TagMatches(head, kDefaultContainerTag))
        return Result(Code::kBadContainerTag);

    wxString found;
    for (size_t i = 0; i < longest; ++i)
        found += wxUniChar(static_cast<uint8_t>(head[tagLength + i]));
    for (size_t i = 0; i < kindMagics.size(); ++i) {
        if (found.StartsWith(kindMagics[i])) {
            index = static_cast<int>(i);
            break;
        }
    }
    return {};
}

} // namespace zkx
