#include "zkx/container/zip_entry_writer.h"

#include "zkx/container/zip_layout.h"

#include <zlib.h>

#include <cstdint>
#include <memory>

namespace zkx {
namespace {

using namespace zip;

constexpr uint16_t kVersion = 20;
constexpr uint16_t kUtf8Names = 1 << 11;

void Put16(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

struct DosStamp {
    uint16_t time = 0;
    uint16_t date = (1 << 5) | 1;  // 1980-01-01, the earliest there is
};

DosStamp DosStampOf(std::time_t when)
{
    std::tm local{};
    DosStamp stamp;
    if (localtime_r(&when, &local) == nullptr || local.tm_year < 80)
        return stamp;
    stamp.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    stamp.date = static_cast<uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    return stamp;
}

// What the local header and the central directory share after their own
// first fields: version, flags, method, stamp, CRC, sizes, name length.
void PutEntryFields(std::string& out, DosStamp stamp, uint32_t crc, uint32_t packed, uint32_t size, size_t nameLength)
{
    Put16(out, kVersion);
    Put16(out, kUtf8Names);
    Put16(out, kDeflated);
    Put16(out, stamp.time);
    Put16(out, stamp.date);
    Put32(out, crc);
    Put32(out, packed);
    Put32(out, size);
    Put16(out, static_cast<uint32_t>(nameLength));
    Put16(out, 0);  // no extra field
}

// Deflates the entry's pieces; answers the packed bytes and the CRC of the
// bytes taken, and false when zlib fails. The output buffer is sized for the
// worst case but only what deflate writes is ever touched.
bool Deflate(const std::function<std::string_view()>& next, size_t size, std::unique_ptr<Bytef[]>& packed,
             size_t& packedSize, uLong& crc)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
    const uLong bound = deflateBound(&stream, static_cast<uLong>(size));
    packed = std::make_unique_for_overwrite<Bytef[]>(bound);
    stream.next_out = packed.get();
    stream.avail_out = static_cast<uInt>(bound);
    crc = crc32_z(0, nullptr, 0);
    size_t taken = 0;
    for (;;) {
        const std::string_view piece = next();
        const bool last = piece.empty();
        taken += piece.size();
        // zlib answers a null buffer with the initial value, not the sum so far.
        if (!last)
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        const int status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (last) {
            if (status != Z_STREAM_END || taken != size)
                return false;
            break;
        }
        if (status != Z_OK || stream.avail_in != 0)
            return false;
    }
    packedSize = stream.total_out;
    return true;
}

} // namespace

bool WriteSingleEntryZip(std::string_view name, std::string_view comment, std::time_t when, size_t size,
                         const std::function<std::string_view()>& next, std::string& archive)
{
    if (size >= 0xFFFFFFFFu || name.size() > 0xFFFF || comment.size() > 0xFFFF)
        return false;
    std::unique_ptr<Bytef[]> data;
    size_t packed = 0;
    uLong crc = 0;
    if (!Deflate(next, size, data, packed, crc) || packed >= 0xFFFFFFFFu)
        return false;
    const DosStamp stamp = DosStampOf(when);
    archive.clear();
    archive.reserve(100 + 2 * name.size() + packed + comment.size());
    Put32(archive, kLocalSignature);
    PutEntryFields(archive, stamp, static_cast<uint32_t>(crc), static_cast<uint32_t>(packed),
                   static_cast<uint32_t>(size), name.size());
    archive.append(name);
    archive.append(reinterpret_cast<const char*>(data.get()), packed);
    data.reset();

    const size_t directoryAt = archive.size();
    Put32(archive, kCentralSignature);
    Put16(archive, kVersion);  // made by
    PutEntryFields(archive, stamp, static_cast<uint32_t>(crc), static_cast<uint32_t>(packed),
                   static_cast<uint32_t>(size), name.size());
    Put16(archive, 0);  // no entry comment
    Put16(archive, 0);  // disk
    Put16(archive, 0);  // internal attributes
    Put32(archive, 0);  // external attributes
    Put32(archive, 0);  // the local header's offset
    archive.append(name);
    const size_t directorySize = archive.size() - directoryAt;

    Put32(archive, kEndRecordSignature);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, 1);
    Put16(archive, 1);
    Put32(archive, static_cast<uint32_t>(directorySize));
    Put32(archive, static_cast<uint32_t>(directoryAt));
    Put16(archive, static_cast<uint32_t>(comment.size()));
    archive.append(comment);
    return true;
}

} // namespace zkx
