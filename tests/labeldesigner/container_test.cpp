// The designer's containers: hash tables that keep insertion order and grow through fixed sizes,
// the abstract container, the linked list.
#include <gtest/gtest.h>

#include <climits>

#include "labeldesigner/common/container.h"
#include "platform/textfile.h"

#include <QStringList>
#include <algorithm>

using namespace labeldesigner;

namespace {
// The tests store small numbers cast to pointers, which are compared and never dereferenced.
// Numbering starts at 1 because 0 would become a null pointer, which the walking loops take for
// the end of the table.
void* ptr(intptr_t v) { return reinterpret_cast<void*>(v); }
intptr_t val(void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

TEST(HashTableTest, GrowsAtFullAndRegroupsTheOrder) {
    THashTable t;
    EXPECT_EQ(t.bucketCount(), 47);
    // 47 entries fill the 47 buckets without growth; it is the next add, finding the table full,
    // that enlarges it.
    for (int k = 1; k <= 47; ++k) t.AddInt(k * 100, ptr(k));
    EXPECT_EQ(t.bucketCount(), 47);
    std::vector<intptr_t> before;
    for (void* v = t.First(); v; v = t.Next()) before.push_back(val(v));
    EXPECT_EQ(before.front(), 1);
    EXPECT_EQ(before.back(), 47);  // insertion order until it grows
    t.AddInt(4800, ptr(48));
    EXPECT_EQ(t.bucketCount(), 97);
    std::vector<intptr_t> after;
    for (void* v = t.First(); v; v = t.Next()) after.push_back(val(v));
    ASSERT_EQ(after.size(), 48u);
    // bucket order of the 47-bucket table (key k*100 falls in bucket k*100 mod 47), then the newcomer
    std::vector<intptr_t> expected(before);
    // 100 mod 47 is 6 and 47 is prime, so these 47 keys land in 47 different buckets and the sort
    // meets no ties. Key 4700 falls in bucket 0 and key 800 in bucket 1, so the walk now starts
    // 47, 8, 16.
    std::stable_sort(expected.begin(), expected.end(), [](intptr_t a, intptr_t b) { return a * 100 % 47 < b * 100 % 47; });
    expected.push_back(48);
    EXPECT_EQ(after, expected);
    // Guards the test itself: the regrouped order must differ from plain insertion order, or the
    // comparison above would prove nothing.
    EXPECT_NE(after, [] { std::vector<intptr_t> v; for (int k = 1; k <= 48; ++k) v.push_back(k); return v; }());
    // The table is full again at 97 entries, so k = 98 brings the second growth; key 4800 must
    // still be found after being moved.
    for (int k = 49; k <= 98; ++k) t.AddInt(k * 100, ptr(k));
    EXPECT_EQ(t.bucketCount(), 197);
    EXPECT_EQ(val(t.FindInt(4800)), 48);
}

TEST(HashTableTest, BucketsDuplicatesAndMissingKeys) {
    EXPECT_EQ(stringKeyBucket("ab", 47), 8);
    // A negative key is hashed by its magnitude: 50 mod 47 is 3, where the C++ remainder of -50
    // would be -3 and no valid index.
    EXPECT_EQ(intKeyBucket(-50, 47), 3);
    // INT_MIN has no positive counterpart in an int, so it gets bucket 0 rather than the 21 its
    // magnitude would give.
    EXPECT_EQ(intKeyBucket(INT_MIN, 47), 0);
    THashTable t;
    t.AddInt(INT_MIN, ptr(1));
    EXPECT_EQ(val(t.FindInt(INT_MIN)), 1);
    EXPECT_THROW(t.AddInt(INT_MIN, ptr(2)), ContainerError);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.FindInt(7), nullptr);
    EXPECT_EQ(t.RemoveInt(7), nullptr);
    try {
        // A null value is refused, since lookups return null for a missing key and a stored null
        // could not be told from that.
        t.AddStr("x", nullptr);
        FAIL();
    } catch (const ContainerError& e) {
        EXPECT_STREQ(e.what(), "Interface not defined");
    }
    TStringHashTable s;
    s.AddStr("Smith", ptr(1));
    EXPECT_EQ(s.FindStr("smith"), nullptr);
    EXPECT_EQ(val(s.FindStr("Smith")), 1);
    // Asking a text-keyed table for an integer key is an error, not a mere miss, so it throws
    // instead of returning null.
    EXPECT_THROW(s.FindInt(1), ContainerError);
}

TEST(HashTableTest, TextKeysAreHashedOverTheirCodePageBytes) {
    // "\u00e9" is the one byte 233: the order after a growth is that of the buckets of those bytes
    TStringHashTable t;
    QStringList keys;
    for (int k = 1; k <= 48; ++k) keys << QStringLiteral("%1 Jos\u00e9").arg(k);
    for (int k = 0; k < 47; ++k) t.AddStr(keys[k], ptr(k + 1));
    std::vector<intptr_t> expected;
    for (int k = 1; k <= 47; ++k) expected.push_back(k);
    // by bucket, each chain from its newest key
    std::sort(expected.begin(), expected.end(), [&](intptr_t a, intptr_t b) {
        // Values count from 1 and the key list from 0, hence the index a - 1.
        const int ba = stringKeyBucket(platform::encode1252(keys[a - 1]), 47);
        const int bb = stringKeyBucket(platform::encode1252(keys[b - 1]), 47);
        return ba != bb ? ba < bb : a > b;
    });
    expected.push_back(48);
    t.AddStr(keys[47], ptr(48));
    std::vector<intptr_t> after;
    for (void* v = t.First(); v; v = t.Next()) after.push_back(val(v));
    EXPECT_EQ(after, expected);
    // keys outside the code page stay apart from each other and from their look-alikes
    t.AddStr(QStringLiteral("\u03a9mega"), ptr(100));
    // If both Greek capitals were replaced by one substitute character, this key would equal the
    // one before it.
    t.AddStr(QStringLiteral("\u03a8mega"), ptr(101));
    t.AddStr(QString::fromLatin1("\xce\xa9mega"), ptr(102));  // the UTF-8 bytes of the first, read as text
    EXPECT_EQ(val(t.FindStr(QStringLiteral("\u03a9mega"))), 100);
    EXPECT_EQ(val(t.FindStr(QStringLiteral("\u03a8mega"))), 101);
    EXPECT_EQ(val(t.FindStr(QString::fromLatin1("\xce\xa9mega"))), 102);
}

TEST(HashTableTest, RemovingUnderTheCursorGoesOnWithTheSuccessor) {
    TStringHashTable s;
    for (int i = 1; i <= 5; ++i) s.AddStr(QString::number(i), ptr(i));
    std::vector<intptr_t> seen;
    for (void* v = s.First(); v;) {
        seen.push_back(val(v));
        if (val(v) % 2 == 0) {
            s.RemoveCurrent();
            // The removal has already moved the cursor to the successor, so it is read in place.
            // Calling Next here would skip an entry: after removing 2 the walk would go straight
            // to 4.
            v = s.CurrentValue();
        } else {
            v = s.Next();
        }
    }
    EXPECT_EQ(seen, (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(val(s.Last()), 5);
    // Entry 4 was unlinked, so stepping back from 5 reaches 3.
    EXPECT_EQ(val(s.Prev()), 3);
    s.ClearKeepValues();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.First(), nullptr);
}

TEST(HashTableTest, RefusesBeyondTheLargestSize) {
    OrderedHashTable<qint32, int> t;
    // Filling every place of the largest size is still allowed; only the add after that fails, and
    // it leaves the count and the contents as they were.
    for (int k = 0; k < 102877; ++k) t.add(k, k);
    EXPECT_EQ(t.bucketCount(), 102877);
    try {
        t.add(-1, 0);
        FAIL();
    } catch (const ContainerError& e) {
        EXPECT_STREQ(e.what(), "Maximum Hash Table Size Reached!");
    }
    EXPECT_EQ(t.count(), 102877);
    EXPECT_EQ(t.find(-1), nullptr);
}

TEST(LinkedListTest, AppendAndPop) {
    TLinkedList<int> l;
    int a = 1, b = 2;
    // Popping hands the pointer back without deleting it, which is why addresses of local
    // variables can be used here.
    l.Append(&a);
    l.Append(&b);
    EXPECT_EQ(l.Count, 2);
    EXPECT_EQ(l.PopFront(), &a);
    EXPECT_EQ(l.Current, l.Head);
    EXPECT_EQ(l.PopBack(), &b);
    EXPECT_EQ(l.Head, nullptr);
    EXPECT_EQ(l.Tail, nullptr);
    EXPECT_EQ(l.Count, 0);
    EXPECT_EQ(l.PopBack(), nullptr);
    TLinkedList<std::string> owned;
    // Clear deletes what it holds, so this item must come from new.
    owned.Append(new std::string("x"));
    owned.Clear();  // destroys the item
    EXPECT_EQ(owned.Count, 0);
}
