/*
 * Finds the first entry of an in-memory ZIP archive from its tail and streams the entry's bytes to
 * a sink. FindFirstEntry walks from the end record to the central directory to the local header
 * and fills an Entry. ReadFirstZipEntry judges flags, method and sizes before it calls begin, then
 * lets CopyStored or Inflate deliver the pieces. Both carry a running CRC by reference that is
 * compared after the last piece, so a sink may already hold bytes of an entry that ends as
 * kDamaged.
 */
#include "zkx/container/zip_entry_reader.h"

#include "zkx/container/zip_layout.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace zkx {
namespace {

using namespace zip;

constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr size_t kMaxCommentSize = 0xFFFF;
constexpr uint16_t kEncrypted = 1;
// Sizes a ZIP64 archive keeps in its extra field; no document comes near.
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
// Deflate never packs more than 1032 bytes into one.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Little-endian: 0x2C 0x01 reads as 300. The caller must know that at + 2 stays within the view,
// as nothing is checked here. The unsigned char pointer keeps bytes from 0x80 up from
// sign-extending.
uint16_t Read16(std::string_view bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(std::string_view bytes, size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // The top byte is widened first, because shifting a promoted int by 24 would overflow for 0x80
    // and above.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The end record nearest the end, found within the largest comment.
bool FindEndRecord(std::string_view archive, size_t& at)
{
    if (archive.size() < kEndRecordSize)
        return false;
    const size_t last = archive.size() - kEndRecordSize;
    const size_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    // The test sees i before the decrement, so both last and first are tried and the unsigned
    // index never wraps. An archive of exactly 22 bytes has last = 0 and runs the body once, with
    // i = 0.
    for (size_t i = last + 1; i-- > first;) {
        if (Read32(archive, i) == kEndRecordSignature) {
            at = i;
            return true;
        }
    }
    return false;
}

struct Entry {
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed = 0;
    uint32_t size = 0;
    size_t dataAt = 0;
};

ZipEntryResult FindFirstEntry(std::string_view archive, Entry& entry)
{
    size_t end = 0;
    // Offset 10 holds the entry count; FindEndRecord leaves at least 22 bytes from end on, so the
    // fixed fields can be read.
    if (!FindEndRecord(archive, end) || Read16(archive, end + 10) == 0)
        return ZipEntryResult::kNoEntry;
    const uint32_t directorySize = Read32(archive, end + 12);
    const uint32_t directoryAt = Read32(archive, end + 16);
    // Bytes in front of the archive shift every offset it records.
    if (uint64_t{directoryAt} + directorySize > end)
        return ZipEntryResult::kDamaged;
    // With a directory of 50 bytes recorded at 100 and the end record found at 160, shift is 10
    // and the directory really starts at 110. The check above keeps the subtraction from wrapping.
    const size_t shift = end - directorySize - directoryAt;
    const size_t central = directoryAt + shift;
    if (central + kCentralSize > end || Read32(archive, central) != kCentralSignature)
        return ZipEntryResult::kDamaged;
    entry.flags = Read16(archive, central + 8);
    entry.method = Read16(archive, central + 10);
    entry.crc = Read32(archive, central + 16);
    entry.packed = Read32(archive, central + 20);
    entry.size = Read32(archive, central + 24);
    // Summed in 64 bits, so a large recorded offset cannot wrap past the range check below.
    const uint64_t local = uint64_t{Read32(archive, central + 42)} + shift;
    if (local + kLocalSize > archive.size() || Read32(archive, static_cast<size_t>(local)) != kLocalSignature)
        return ZipEntryResult::kDamaged;
    // Name and extra lengths come from the local header, whose extra field may differ in length
    // from the directory's.
    const uint64_t dataAt = local + kLocalSize + Read16(archive, static_cast<size_t>(local) + 26) +
                            Read16(archive, static_cast<size_t>(local) + 28);
    // Tested before the range check, or a ZIP64 marker in packed would be reported as kDamaged.
    if (entry.packed == kZip64Marker || entry.size == kZip64Marker)
        return ZipEntryResult::kTooLarge;
    if (dataAt + entry.packed > archive.size())
        return ZipEntryResult::kDamaged;
    entry.dataAt = static_cast<size_t>(dataAt);
    return ZipEntryResult::kRead;
}

void CopyStored(std::string_view data, const ZipEntrySink& sink, uLong& crc)
{
    while (!data.empty()) {
        const std::string_view piece = data.substr(0, kZipPieceBytes);
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
        sink.take(piece);
        data.remove_prefix(piece.size());
    }
}

// Inflates at most size + 1 bytes: one more than declared shows a lie.
ZipEntryResult Inflate(std::string_view data, size_t size, const ZipEntrySink& sink, uLong& crc, size_t& produced)
{
    z_stream stream{};
    // Negative window bits mean raw deflate, which is how ZIP stores it: no zlib header or
    // checksum around the data.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return ZipEntryResult::kDamaged;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);
    // Made when the sink first has no room, no larger than what is left.
    std::unique_ptr<char[]> piece;
    size_t pieceSize = 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        std::span<char> out = sink.room ? sink.room() : std::span<char>();
        if (out.empty()) {
            if (!piece) {
                // The extra byte also gives inflate somewhere to write when size is 0, so an empty
                // entry can still reach its stream end.
                pieceSize = std::min(kZipPieceBytes, size + 1 - produced);
                piece = std::make_unique_for_overwrite<char[]>(pieceSize);
            }
            out = {piece.get(), pieceSize};
        }
        // Here produced is at most size, so room is at least 1. The clip matters for a sink's
        // larger span and for the reused piece, which may exceed what is left.
        const size_t room = std::min(out.size(), size + 1 - produced);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(room);
        // Data that ends before the stream does stops with Z_BUF_ERROR.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return ZipEntryResult::kDamaged;
        const size_t got = room - stream.avail_out;
        produced += got;
        // Leaves before take, so the surplus byte is never handed to the sink as a piece.
        if (produced > size)
            return ZipEntryResult::kDamaged;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(out.data()), got);
        sink.take({out.data(), got});
    }
    return ZipEntryResult::kRead;
}

} // namespace

ZipEntryResult ReadFirstZipEntry(std::string_view archive, size_t limit, const ZipEntrySink& sink)
{
    Entry entry;
    if (const ZipEntryResult found = FindFirstEntry(archive, entry); found != ZipEntryResult::kRead)
        return found;
    if ((entry.flags & kEncrypted) != 0 || (entry.method != kStored && entry.method != kDeflated))
        return ZipEntryResult::kDamaged;
    // A size the packed data cannot hold is a lie, whatever the limit.
    const uint64_t most = entry.method == kStored ? entry.packed : entry.packed * kMaxDeflateRatio + 64;
    // Ten packed bytes allow a declared size of up to 10 * 1032 + 64 = 10384 when deflated; the
    // product is computed in 64 bits.
    if (entry.size > most)
        return ZipEntryResult::kDamaged;
    if (entry.size > limit)
        return ZipEntryResult::kTooLarge;
    if (entry.method == kStored && entry.size != entry.packed)
        return ZipEntryResult::kDamaged;

    // Reached after all header checks, so an entry refused by its headers never touches the sink.
    sink.begin(entry.size);
    const std::string_view data = archive.substr(entry.dataAt, entry.packed);
    uLong crc = crc32_z(0, nullptr, 0);
    size_t produced = data.size();
    if (entry.method == kStored) {
        CopyStored(data, sink, crc);
    } else {
        produced = 0;
        if (const ZipEntryResult result = Inflate(data, entry.size, sink, crc, produced); result != ZipEntryResult::kRead)
            return result;
    }
    // Catches a deflate stream that ends properly but short of the declared size.
    if (produced != entry.size || crc != entry.crc)
        return ZipEntryResult::kDamaged;
    return ZipEntryResult::kRead;
}

} // namespace zkx
