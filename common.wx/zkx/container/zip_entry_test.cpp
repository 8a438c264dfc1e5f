/*
 * Checks the ZIP reader against archives made by the writer. One test sends data of several sizes
 * through both and compares the result; the other patches single fields of a good archive and
 * expects a particular ZipEntryResult for each. The helpers build archives with different piece
 * patterns and collect what the reader delivers into a string.
 */
#include "zkx/container/zip_entry_reader.h"
#include "zkx/container/zip_entry_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zkx {
namespace {

// An archive of `data`, handed to the writer in pieces of `piece` bytes.
std::string Archive(const std::string& data, size_t piece = 1000)
{
    size_t done = 0;
    std::string archive;
    const bool written = WriteSingleEntryZip("file.xml", "file.xml", 0, data.size(), [&]() -> std::string_view {
        // Once done equals the data size, substr still succeeds and gives the empty view that ends
        // the writer's loop.
        const std::string_view next = std::string_view(data).substr(done, piece);
        done += next.size();
        return next;
    }, archive);
    EXPECT_TRUE(written);
    return archive;
}

// The whole entry at once, its end told by a view without data.
std::string ArchiveInOnePiece(const std::string& data)
{
    bool handed = false;
    std::string archive;
    const bool written = WriteSingleEntryZip("file.xml", "file.xml", 0, data.size(), [&]() -> std::string_view {
        // For empty data the first view is already empty, so the writer stops after a single call.
        const std::string_view next = handed ? std::string_view() : std::string_view(data);
        handed = true;
        return next;
    }, archive);
    EXPECT_TRUE(written);
    return archive;
}

ZipEntryResult Read(const std::string& archive, std::string& data, size_t limit = 1 << 20)
{
    data.clear();
    // The third callback, room, stays unset, so the reader inflates into its own buffer and take
    // appends a copy.
    return ReadFirstZipEntry(archive, limit, {[&](size_t size) { data.reserve(size); },
                                              [&](std::string_view piece) { data.append(piece); }, {}});
}

void Put32(std::string& archive, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        archive[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(ZipEntry, WhatIsWrittenReadsBack)
{
    std::string text;
    // The text passes 300000 bytes, more than the 262144 of kZipPieceBytes, so reading it back
    // takes more than one piece.
    for (int i = 0; text.size() < 300000; ++i)
        text += std::to_string(i * 7919 % 10007) + ' ';
    for (const std::string& data : {std::string(), std::string("x"), text}) {
        for (const std::string& archive : {Archive(data), ArchiveInOnePiece(data)}) {
            std::string back;
            EXPECT_EQ(Read(archive, back), ZipEntryResult::kRead) << data.size();
            EXPECT_EQ(back, data);
        }
    }
}

TEST(ZipEntry, EveryDamageHasItsResult)
{
    const std::string data(5000, 'z');
    const std::string good = Archive(data);
    // The cases address header fields relative to these two signatures: central + 20 is the packed
    // size, central + 24 the declared size, end + 10 the entry count.
    const size_t central = good.find("PK\x01\x02");
    const size_t end = good.find("PK\x05\x06");
    // Each row carries its own limit. For 0x7FFFFFF0 it is raised to 1u << 31, so the limit cannot
    // be what refuses that size. The first row leaves the archive intact and sets the limit to
    // 4999, one below the 5000 bytes of data.
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        size_t limit;
        ZipEntryResult result;
    } cases[] = {
        {"an entry larger than the limit", [](std::string&) {}, 4999, ZipEntryResult::kTooLarge},
        {"a size beyond any deflate ratio", [&](std::string& a) { Put32(a, central + 24, 0x7FFFFFF0); }, 1u << 31,
         ZipEntryResult::kDamaged},
        {"a ZIP64 size", [&](std::string& a) { Put32(a, central + 24, 0xFFFFFFFF); }, 1u << 20,
         ZipEntryResult::kTooLarge},
        {"a size smaller than the data", [&](std::string& a) { Put32(a, central + 24, 100); }, 1u << 20,
         ZipEntryResult::kDamaged},
        {"a wrong CRC", [&](std::string& a) { a[central + 16] ^= 1; }, 1u << 20, ZipEntryResult::kDamaged},
        {"an unknown method", [&](std::string& a) { a[central + 10] = 12; }, 1u << 20, ZipEntryResult::kDamaged},
        {"encrypted", [&](std::string& a) { a[central + 8] |= 1; }, 1u << 20, ZipEntryResult::kDamaged},
        {"packed data past the end", [&](std::string& a) { Put32(a, central + 20, 1u << 30); }, 1u << 20,
         ZipEntryResult::kDamaged},
        {"no entries", [&](std::string& a) { a[end + 10] = 0; }, 1u << 20, ZipEntryResult::kNoEntry},
        {"no end record", [&](std::string& a) { a.resize(end); }, 1u << 20, ZipEntryResult::kNoEntry},
        {"a cut data stream", [&](std::string& a) { a.erase(40, 5); }, 1u << 20, ZipEntryResult::kDamaged},
    };
    for (const auto& c : cases) {
        // Damage works in place, so every case starts from a fresh copy.
        std::string archive = good;
        c.damage(archive);
        std::string back;
        EXPECT_EQ(Read(archive, back, c.limit), c.result) << c.what;
        EXPECT_LE(back.size(), data.size() + 1) << c.what << ": inflating stops past the declared size";
    }
}

} // namespace
} // namespace zkx
