/*
 * Deflates one buffer in a single zlib call into memory sized beforehand, then runs CRC-32 over
 * the same input.
 */
#include "zip_deflate.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace bench {

DeflatedEntry DeflateZipEntry(std::string_view entry, int level)
{
    DeflatedEntry deflated;
    z_stream stream{};
    // Negative window bits give a raw deflate stream without zlib's header and trailer, as ZIP
    // entries hold it.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return deflated;
    // The bound lets one Z_FINISH call complete, so no output loop is needed.
    const uLong bound = deflateBound(&stream, static_cast<uLong>(entry.size()));
    deflated.bytes = std::make_unique_for_overwrite<unsigned char[]>(bound);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.data()));
    stream.avail_in = static_cast<uInt>(entry.size());
    stream.next_out = deflated.bytes.get();
    stream.avail_out = static_cast<uInt>(bound);
    deflated.done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    deflated.size = stream.total_out;
    deflateEnd(&stream);
    // Nothing reads the CRC; DoNotOptimize keeps the compiler from dropping its computation.
    benchmark::DoNotOptimize(crc32_z(0, reinterpret_cast<const Bytef*>(entry.data()), entry.size()));
    return deflated;
}

} // namespace bench
