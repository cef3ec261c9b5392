/*
 * Writes values through the stream classes and reads them back, checking raw bytes, position and
 * size on the way. A memory stream has one position for writing and reading, so it is rewound with
 * SetPosition(0) in between; the file case opens a second stream on the same path. Error cases run
 * inside streamError, which turns a thrown code into a number to compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "tapeplugin/stream/streams.h"

using namespace tape;

namespace {

// Returns 0 when f throws nothing; an exception other than EStreamError passes through and fails
// the test.
int streamError(const std::function<void()>& f) {
    try {
        f();
    } catch (const EStreamError& e) {
        return e.code;
    }
    return 0;
}

}  // namespace

TEST(TapeStreams, StringsAndIntegersRoundTripLittleEndian) {
    TMemoryStream m;
    m.WriteInt32(0x01020304);
    m.WriteInt16(-2);
    m.WriteString("");
    m.WriteString("abc");
    m.WriteInt64(7, 9);
    m.WriteFloat(1.5f);
    EXPECT_EQ(m.bytes().left(6), QByteArray::fromHex("04030201feff"));
    EXPECT_EQ(m.bytes().mid(6, 5), QByteArray::fromHex("0100000000"));  // the empty text: count 1, one zero
    m.SetPosition(0);
    EXPECT_EQ(m.ReadInt32(), 0x01020304);
    EXPECT_EQ(m.ReadInt16(), -2);
    EXPECT_EQ(m.ReadString(), QByteArray());
    EXPECT_EQ(m.ReadString(), QByteArray("abc"));
    EXPECT_EQ(m.ReadInt64(), std::make_pair(7u, 9u));
    EXPECT_EQ(m.ReadFloat(), 1.5f);
}

TEST(TapeStreams, ShortReadsAndBadCountsThrow) {
    const char three[3] = {1, 2, 3};
    TMemoryBufferStream view(three, 3);
    EXPECT_EQ(streamError([&] { view.ReadInt32(); }), -1);
    EXPECT_EQ(view.GetPosition(), 3);  // advanced by the bytes read
    EXPECT_EQ(streamError([&] { view.WriteInt32(1); }), -2);

    struct Case {
        int32_t count;
        QByteArray tail;
        int error;
        QByteArray text;
    };
    const Case cases[] = {
        {0, "", 0, ""},            // a count of 0 is the empty text
        {-1, "xx", -1, ""},        // negative
        {1000000, "ab", -1, ""},   // more than the bytes left: refused before allocating
        {3, QByteArray("a\0b", 3), 0, "a"},  // up to the first zero
    };
    for (const Case& c : cases) {
        TMemoryStream m;
        m.WriteInt32(c.count);
        // The tail goes in raw, with no count of its own, so c.count can disagree with the bytes
        // that follow it.
        m.WriteBuffer(c.tail.constData(), int32_t(c.tail.size()));
        m.SetPosition(0);
        QByteArray got;
        EXPECT_EQ(streamError([&] { got = m.ReadString(); }), c.error) << c.count;
        EXPECT_EQ(got, c.text) << c.count;
    }
}

TEST(TapeStreams, MemoryStreamGrowsInBlocksAndSeeks) {
    TMemoryStream m;
    m.WriteBuffer("x", 1);
    EXPECT_EQ(m.Size(), 1);
    EXPECT_EQ(m.Capacity(), 8192);
    TMemoryStream big;
    // One byte more than a block of 8192 takes a second block: 2 * 8192 = 16384.
    big.WriteBuffer(QByteArray(8193, 'a').constData(), 8193);
    EXPECT_EQ(big.Capacity(), 16384);
    big.SetPosition(50);
    // Cutting the size to 10 pulls the position back from 50 to the new end.
    big.SetSize(10);
    EXPECT_EQ(big.GetPosition(), 10);

    const char twenty[20] = {};
    TMemoryBufferStream view(twenty, 20);
    EXPECT_EQ(view.Seek(-5, FromEnd), 15);
    EXPECT_EQ(view.GetSize(), 20);
    EXPECT_EQ(view.GetPosition(), 15);
}

TEST(TapeStreams, MissingFileOpensQuietlyAndFailsOnFirstRead) {
    QTemporaryDir dir;
    // Opening a missing file does not throw; the failure stays in error() until a read reports it.
    TFileStream f(dir.filePath("missing.kvl"), TFileStream::OpenRead);
    EXPECT_NE(f.error(), 0);
    EXPECT_EQ(streamError([&] { f.ReadInt64(); }), -1);

    const QString path = dir.filePath("a.bin");
    {
        // The inner block destroys the writer before r opens the same path.
        TFileStream w(path, TFileStream::CreateWrite);
        w.WriteString("tape");
    }
    TFileStream r(path, TFileStream::OpenRead);
    EXPECT_EQ(r.ReadString(), QByteArray("tape"));
}
