#pragma once

// A firmware image as srec_cat writes one: a header, data records of one
// type (2, 3 or 4 address bytes: S1, S2 or S3) and the terminator of that
// type whose address is the image's start.

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace zkbench {

struct SRecordImage {
    int addressBytes = 4;
    std::uint32_t start = 0;
    std::size_t bytes = 0;
    std::size_t recordBytes = 32;
};

namespace srecord_image_detail {

inline int AppendRecordByte(char* at, std::size_t room, unsigned byte, unsigned& sum)
{
    sum += byte;
    return std::snprintf(at, room, "%02X", byte);
}

// One record of the type whose digit is given, its checksum appended.
template <typename ByteAt>
void PutRecord(std::FILE* file, char type, int addressBytes, std::uint32_t address, std::size_t count, ByteAt byteAt)
{
    char line[600];
    unsigned sum = 0;
    int at = std::snprintf(line, sizeof line, "S%c", type);
    at += AppendRecordByte(line + at, sizeof line - at, static_cast<unsigned>(count + addressBytes + 1), sum);
    for (int shift = 8 * (addressBytes - 1); shift >= 0; shift -= 8)
        at += AppendRecordByte(line + at, sizeof line - at, address >> shift & 0xFF, sum);
    for (std::size_t i = 0; i < count; ++i)
        at += AppendRecordByte(line + at, sizeof line - at, byteAt(i), sum);
    std::snprintf(line + at, sizeof line - at, "%02X\n", ~sum & 0xFF);
    std::fputs(line, file);
}

} // namespace srecord_image_detail

// byteAt(offset) gives the data byte at that offset from the start.
template <typename ByteAt>
bool WriteSRecordImage(const std::filesystem::path& path, const SRecordImage& image, ByteAt byteAt)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fputs("S00600004844521B\n", file);
    const char dataType = static_cast<char>('0' + image.addressBytes - 1);
    for (std::size_t offset = 0; offset < image.bytes; offset += image.recordBytes) {
        srecord_image_detail::PutRecord(file, dataType, image.addressBytes,
                                        static_cast<std::uint32_t>(image.start + offset), image.recordBytes,
                                        [&](std::size_t i) { return byteAt(offset + i); });
    }
    const char endType = static_cast<char>('0' + 11 - image.addressBytes);
    srecord_image_detail::PutRecord(file, endType, image.addressBytes, image.start, 0, [](std::size_t) { return 0u; });
    return std::fclose(file) == 0;
}

} // namespace zkbench
