/*
 * Tests the history ring and its index, first on files written byte by byte and then through the
 * Read services of an open control. The ring is a 16-byte header followed by 192-byte records; the
 * header holds file offsets for writing and reading and the count of unread records. Rewinding
 * makes old records readable again, reading moves the read offset forward, and clearing empties
 * the ring. The index keeps one read offset per register, and named mutexes guard the files
 * against other users.
 */
#include "cashregistercontrol/history.h"
#include "zelmofixture.h"

#include <QFile>

using namespace zelmo;

namespace {

// Four 4-byte numbers, 16 bytes in all, which is why the first record starts at offset 16. write
// and read are offsets in the file and not record numbers.
struct Header {
    std::int32_t write, read, unread, size;
};

class History : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // files gets plain pointers to these two. They are declared before it and so are destroyed
    // after it.
    std::unique_ptr<platform::ipc::Mutex> ring, index;
    HistoryFiles files;

    void SetUp() override {
        // Has to come before the mutexes are created, so that their names belong to this test.
        test::useFreshObjectNames();
        ring = platform::ipc::Mutex::create(kHistoryMutexName);
        index = platform::ipc::Mutex::create(kHistoryIdxMutexName);
        files.setFolder(tmp.path());
        // 200 is the wait for a held mutex in milliseconds.
        files.setMutexes(ring.get(), index.get(), 200);
    }
    void TearDown() override { qunsetenv("ORDALIS_IPC_PREFIX"); }

    // A ring file with the given header and records "rec0", "rec1", ...; size pads the file.
    void writeRing(Header h, int records, qint64 size = 0) {
        QFile f(files.ringPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int i = 0; i < records; ++i) {
            QByteArray rec = "rec" + QByteArray::number(i);
            // Shorter texts are filled up with zeros to the fixed record size.
            rec.resize(kHistoryRecordSize, '\0');
            f.write(rec);
        }
        // Only ever makes the file longer. A test can thus have a ring of full length without
        // writing 50000 records.
        if (size > f.size()) f.resize(size);
    }
    Header header() {
        QFile f(files.ringPath());
        f.open(QIODevice::ReadOnly);
        Header h{};
        f.read(reinterpret_cast<char*>(&h), sizeof h);
        return h;
    }
    void writeIndex(std::vector<std::pair<std::int32_t, std::int32_t>> entries) {
        QFile f(files.indexPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An entry is 8 bytes: the register number and then its read offset.
        for (auto [ecr, off] : entries) {
            f.write(reinterpret_cast<const char*>(&ecr), 4);
            f.write(reinterpret_cast<const char*>(&off), 4);
        }
    }
    std::vector<std::int32_t> indexOffsets() {
        QFile f(files.indexPath());
        f.open(QIODevice::ReadOnly);
        const QByteArray all = f.readAll();
        std::vector<std::int32_t> out;
        // Starts at 4 and moves by 8, which picks the offsets and skips the register numbers.
        for (qsizetype i = 4; i + 4 <= all.size(); i += 8) out.push_back(*reinterpret_cast<const std::int32_t*>(all.constData() + i));
        return out;
    }
};

}  // namespace

TEST_F(History, RewindReadAndClearAThreeRecordRing) {
    // Three records end at 16 + 3 * 192 = 592. Read and write stand there together with nothing
    // unread, so the first read gives 20.
    writeRing({16 + 3 * 192, 16 + 3 * 192, 0, 192}, 3);
    writeIndex({{1, 400}, {2, 400}});
    QByteArray data;
    EXPECT_EQ(files.ReadNextHistory(data), 20);
    ASSERT_EQ(files.RewindHistory(), 0);
    EXPECT_EQ(header().read, 16);
    EXPECT_EQ(header().unread, 3);
    EXPECT_EQ(files.freeRecords(), 49997);
    // A full rewind takes the entries of both registers back to the first record as well.
    EXPECT_EQ(indexOffsets(), (std::vector<std::int32_t>{16, 16}));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(files.ReadNextHistory(data), 0);
        EXPECT_EQ(data, "<HISTORY>rec" + QByteArray::number(i) + "</HISTORY>");
    }
    EXPECT_EQ(files.ReadNextHistory(data), 20);

    writeIndex({{1, 400}, {2, 400}});
    // Here just the entry of register 2 moves; register 1 keeps its 400.
    EXPECT_EQ(files.RewindHistoryForEcr(2), 0);
    EXPECT_EQ(indexOffsets(), (std::vector<std::int32_t>{400, 16}));
    EXPECT_EQ(files.RewindHistoryForEcr(7), 0);  // no entry: the ring is rewound, the index kept
    EXPECT_EQ(indexOffsets(), (std::vector<std::int32_t>{400, 16}));

    ASSERT_EQ(files.ClearHistory(), 0);
    const Header cleared = header();
    EXPECT_EQ(cleared.write, 16);
    // Cleared is marked by -1 and not by 0. A ring with 0 unread can still be rewound, as at the
    // start of this test, while a cleared one gives 20.
    EXPECT_EQ(cleared.unread, -1);
    EXPECT_EQ(files.freeRecords(), 50000);
    EXPECT_EQ(files.ReadNextHistory(data), 20);
    EXPECT_EQ(files.RewindHistory(), 20);
}

TEST_F(History, WrappedRingRewindsPastTheWritePosition) {
    // The file has its full length, so the ring has wrapped and the oldest record lies just after
    // the write position: 16 + 192 = 208. The slot at the write position is left out, which makes
    // 49999 of 50000.
    writeRing({16, 16, 0, 192}, 2, kHistoryRingEnd);
    ASSERT_EQ(files.RewindHistory(), 0);
    EXPECT_EQ(header().read, 208);
    EXPECT_EQ(header().unread, 49999);
    QByteArray data;
    ASSERT_EQ(files.ReadNextHistory(data), 0);
    EXPECT_EQ(data, "<HISTORY>rec1</HISTORY>");

    // The last record of the ring: reading it wraps the read position to the start.
    writeRing({kHistoryRingEnd - 192 - 192, 0, 0, 192}, 0, kHistoryRingEnd);
    // The write position is two records before the end, so the oldest record is the last slot.
    // Reading it would move the offset to the end of the ring, and it goes to 16 instead.
    ASSERT_EQ(files.RewindHistory(), 0);
    EXPECT_EQ(header().read, kHistoryRingEnd - 192);
    ASSERT_EQ(files.ReadNextHistory(data), 0);
    EXPECT_EQ(header().read, 16);

    // A record that fills its 192 bytes comes out whole.
    QFile f(files.ringPath());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(16);
    f.write(QByteArray(192, 'z'));
    f.close();
    writeRing({16 + 192, 16, 1, 192}, 0);
    // ReadWrite keeps the header just written; WriteOnly alone would empty the file.
    f.open(QIODevice::ReadWrite);
    f.seek(16);
    f.write(QByteArray(192, 'z'));
    f.close();
    ASSERT_EQ(files.ReadNextHistory(data), 0);
    // Such a record has no zero to end it, so the reader has to stop at the record size.
    EXPECT_EQ(data, "<HISTORY>" + QByteArray(192, 'z') + "</HISTORY>");
}

TEST_F(History, MissingFilesAndAHeldMutexGiveThree) {
    QByteArray data;
    EXPECT_EQ(files.ReadNextHistory(data), 3);
    EXPECT_EQ(files.ClearHistory(), 3);
    writeRing({16, 16, 0, 192}, 0);
    // A missing index does not make clearing fail, unlike a missing ring.
    EXPECT_EQ(files.ClearHistory(), 0);  // no index: still done

    // taken tells the test that the lock is held, and release tells the holder to let go, so the
    // order does not depend on sleeps.
    std::promise<void> taken, release;
    std::thread holder([&] {
        auto m = platform::ipc::Mutex::open(kHistoryMutexName);
        m->lock(-1);
        taken.set_value();
        release.get_future().wait();
        m->unlock();
    });
    taken.get_future().wait();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(files.RewindHistory(), 3);  // bounded, not forever
    // A little under the 200 ms of SetUp, to leave room for timer rounding.
    EXPECT_GE(t.elapsed(), 190);
    release.set_value();
    // After the join the mutex is sure to be free, so the next result comes from the file.
    holder.join();
    EXPECT_EQ(files.RewindHistory(), 20);  // got the mutex: the cleared history has nothing
}

namespace {
class HistoryOfTheControl : public test::ZelmoSite {};
}  // namespace

// The host reads the history through the control's Read services, on the files of its folder and
// under the server's mutexes.
TEST_F(HistoryOfTheControl, ReadServicesOfTheOpenControl) {
    QFile f(folder + "/OrbeoZelmo.hst");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both offsets are 16 + 2 * 192 = 400 with nothing unread: two records that were already read.
    const std::int32_t header[] = {16 + 2 * 192, 16 + 2 * 192, 0, 192};
    f.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const char* text : {"Z1 chiusura", "Z2 apertura"}) {
        QByteArray rec(text);
        rec.resize(kHistoryRecordSize, '\0');
        f.write(rec);
    }
    f.close();
    test::Control ctl;
    QString data;
    EXPECT_EQ(ctl->Read(1, 10, data), 2);  // not open
    ASSERT_EQ(ctl->Open(""), 0);
    // Service 10 reads the next record. It finds none until service 12 has rewound the ring.
    EXPECT_EQ(ctl->Read(1, 10, data), 20);
    EXPECT_EQ(ctl->Read(1, 12, data), 0);
    EXPECT_EQ(ctl->FreeHistoryRecords(), 49998);
    EXPECT_EQ(ctl->Read(1, 10, data), 0);
    EXPECT_EQ(data, "<HISTORY>Z1 chiusura</HISTORY>");
    EXPECT_EQ(ctl->Read(1, 10, data), 0);
    EXPECT_EQ(data, "<HISTORY>Z2 apertura</HISTORY>");
    EXPECT_EQ(ctl->Read(1, 10, data), 20);
    // Service 11 clears the history, after which all 50000 records count as free.
    EXPECT_EQ(ctl->Read(1, 11, data), 0);
    EXPECT_EQ(ctl->FreeHistoryRecords(), 50000);
    EXPECT_EQ(ctl->Read(1, 14, data), 20);  // cleared
    server->clearReceived();
    // Service 13 goes to the server, as one HistoryRequest.
    EXPECT_EQ(ctl->Read(1, 13, data), 0);
    EXPECT_EQ(sentCodes(), std::vector<int>{Request::HistoryRequest});
    EXPECT_EQ(ctl->Close(), 0);
}
