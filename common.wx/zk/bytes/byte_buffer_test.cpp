/*
 * Exercises the byte buffer through its public interface, with small buffers whose bytes equal
 * their positions so that a shifted or lost byte shows up. The tests follow the growth arithmetic,
 * appending a buffer to itself, cutting ranges out, the length and capacity rules, and copying.
 * Many steps build on the buffer left by the step before, so their order matters.
 */
#include "zk/bytes/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zk {
namespace {

std::vector<uint8_t> BytesOf(const ByteBuffer& buffer)
{
    return {buffer.GetData(), buffer.GetData() + buffer.GetLength()};
}

// Appends byte by byte, so it also passes through the growth steps. Values repeat after 255.
ByteBuffer Sequence(int count)
{
    ByteBuffer buffer;
    for (int i = 0; i < count; ++i)
        buffer.Append(static_cast<uint8_t>(i));
    return buffer;
}

TEST(ByteBufferTest, GrowsInStepsOf128OrByThePiecePlus128)
{
    ByteBuffer small;
    small.Append(uint8_t{7});
    EXPECT_EQ(small.GetCapacity(), 128);

    ByteBuffer large;
    const std::vector<uint8_t> piece(300, 1);
    large.Append(piece.data(), 300);
    EXPECT_EQ(large.GetCapacity(), 428);
    EXPECT_EQ(large.GetLength(), 300);

    // The first 128 bytes fill the first block, and the 129th adds another 128.
    ByteBuffer grown = Sequence(129);
    EXPECT_EQ(grown.GetCapacity(), 256);
    EXPECT_EQ(grown.GetByte(128), 128);
    EXPECT_EQ(grown.GetByte(129), 0) << "past the end";
    EXPECT_EQ(grown.GetByte(-1), 0);
}

TEST(ByteBufferTest, AppendingItsOwnBytesWhileGrowing)
{
    ByteBuffer buffer = Sequence(100);
    // 100 + 100 bytes exceed the capacity of 128, so the source lies in the block being replaced.
    // Byte 150 is then a copy of byte 50.
    ASSERT_TRUE(buffer.Append(buffer.GetData(), 100));
    EXPECT_EQ(buffer.GetLength(), 200);
    EXPECT_EQ(buffer.GetByte(150), 50);
    // 400 bytes exceed the capacity of 256, so the block is replaced again. Byte 399 comes from
    // 199, which came from 99.
    ASSERT_TRUE(buffer.Append(buffer));
    EXPECT_EQ(buffer.GetLength(), 400);
    EXPECT_EQ(buffer.GetByte(399), 99);
}

TEST(ByteBufferTest, RemoveRangeAndExtract)
{
    // In turn: a range in the middle, one ending exactly at the end, one reaching past it, and two
    // starting outside the 7 bytes, which change nothing.
    const struct {
        int32_t position, count;
        std::vector<uint8_t> left;
    } cases[] = {
        {2, 3, {0, 1, 5, 6}},
        {2, 5, {0, 1}},
        {2, 9, {0, 1}},
        {7, 1, {0, 1, 2, 3, 4, 5, 6}},
        {-1, 2, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        ByteBuffer buffer = Sequence(7);
        buffer.RemoveRange(c.position, c.count);
        EXPECT_EQ(BytesOf(buffer), c.left) << c.position << "+" << c.count;
    }

    ByteBuffer buffer = Sequence(7);
    const ByteBuffer part = buffer.Extract(1, 2);
    EXPECT_EQ(BytesOf(part), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(part.GetCapacity(), 128);
    EXPECT_EQ(BytesOf(buffer), (std::vector<uint8_t>{0, 3, 4, 5, 6}));
    // Five bytes are left, so position 4 has one byte to give and position 5 is already outside.
    EXPECT_EQ(buffer.SubBuffer(4, 10).GetLength(), 1);
    EXPECT_EQ(buffer.SubBuffer(5, 10).GetLength(), 0);
}

TEST(ByteBufferTest, LengthCapacityAndTerminators)
{
    ByteBuffer buffer(6);
    EXPECT_EQ(buffer.GetLength(), 0);
    // The capacity is 6 but no byte is in use yet, so there is no first byte to set.
    EXPECT_FALSE(buffer.SetFirstByte(1));
    EXPECT_FALSE(buffer.SetLength(7));
    ASSERT_TRUE(buffer.SetLength(6));
    std::memset(buffer.GetData(), 'x', 6);
    buffer.TerminateWideAtCapacity();
    EXPECT_EQ(BytesOf(buffer), (std::vector<uint8_t>{'x', 'x', 'x', 'x', 0, 0}));
    buffer.Reserve(3);
    EXPECT_EQ(buffer.GetCapacity(), 6) << "Reserve never shrinks";
    ASSERT_TRUE(buffer.Reserve(10));
    EXPECT_EQ(buffer.GetLength(), 6);
    EXPECT_EQ(buffer.GetByte(3), 'x');

    char out[6];
    // One byte too little copies nothing instead of a part.
    EXPECT_EQ(buffer.CopyTo(out, 5), 0);
    EXPECT_EQ(buffer.CopyTo(out, 6), 6);
    EXPECT_EQ(ByteBuffer("abc").GetByteSum(), 'a' + 'b' + 'c');
    buffer.ZeroFill();
    EXPECT_EQ(buffer.GetByteSum(), 0);
}

TEST(ByteBufferTest, CopiesAndAssignments)
{
    const ByteBuffer source("hello");
    ByteBuffer copy(source);
    EXPECT_EQ(BytesOf(copy), BytesOf(source));
    ByteBuffer target(2);
    // The capacity of 2 is too small for "hello", so a block of exactly 5 replaces it.
    target.Assign(source);
    EXPECT_EQ(target.GetCapacity(), 5);
    EXPECT_EQ(BytesOf(target), BytesOf(source));
    target.Assign(target);
    EXPECT_EQ(BytesOf(target), BytesOf(source));
    target.Free();
    EXPECT_EQ(target.GetCapacity(), 0);
    EXPECT_EQ(target.GetData(), nullptr);
}

} // namespace
} // namespace zk
