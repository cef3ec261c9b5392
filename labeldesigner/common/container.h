#pragma once
// The designer's own containers: a doubly linked list, and hash tables that keep the order in
// which keys came (integer keys `THashTable`, text keys `TStringHashTable`, both over
// `OrderedHashTable`). The tables grow through a fixed size list (47, 97, 197, ... 102877
// buckets) when the keys reach the bucket count; a growth regroups the order by bucket.
//
//   TStringHashTable names;           // values are untyped pointers, never owned
//   names.AddStr("30252", entry);     // throws ContainerError on a key already there
//   for (void* v = names.First(); v; v = names.Next()) ...
#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace labeldesigner {

struct ContainerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bucket counts, by size index 1..20.
const std::vector<int>& hashTableSizes();

// Bucket of a key in a table of n buckets.
int intKeyBucket(qint32 key, int n);          // |key| mod n; the most negative key goes to bucket 0
int stringKeyBucket(const QByteArray& key, int n);  // h = (h * 64 + byte) mod n over the bytes
// The bytes a text key is hashed and compared over: its Windows-1252 bytes; a key holding a
// character outside that code page keeps its UTF-8 bytes behind a 0 byte, so no two keys meet.
QByteArray textKeyBytes(const QString& key);

// A chained hash table remembering insertion order. Values are copied in and out; the table
// owns only its nodes.
template <typename Key, typename Value>
class OrderedHashTable {
public:
    OrderedHashTable() { buckets_.assign(hashTableSizes()[0], nullptr); }
    ~OrderedHashTable() { clear(); }
    OrderedHashTable(const OrderedHashTable&) = delete;
    OrderedHashTable& operator=(const OrderedHashTable&) = delete;

    int count() const { return count_; }
    int bucketCount() const { return static_cast<int>(buckets_.size()); }

    void add(const Key& key, const Value& value) {
        if (count_ >= bucketCount()) grow();
        const int b = bucket(key);
        for (Node* n = buckets_[b]; n; n = n->chain)
            if (n->key == key) throw ContainerError("Duplicate key in hash table");
        link(new Node{key, value}, b);
    }
    // Nullptr when the key is absent.
    Value* find(const Key& key) {
        Node* n = node(key);
        return n ? &n->value : nullptr;
    }
    bool remove(const Key& key, Value* removed = nullptr) {
        Node* n = node(key);
        if (!n) return false;
        if (removed) *removed = n->value;
        unlink(n);
        return true;
    }
    Value* first() { return at(current_ = head_); }
    Value* last() { return at(current_ = tail_); }
    Value* next() { return current_ ? at(current_ = current_->next) : nullptr; }
    Value* prev() { return current_ ? at(current_ = current_->prev) : nullptr; }
    Value* currentValue() { return at(current_); }
    const Key* currentKey() const { return current_ ? &current_->key : nullptr; }
    bool removeCurrent(Value* removed = nullptr) {
        if (!current_) return false;
        if (removed) *removed = current_->value;
        unlink(current_);
        return true;
    }
    // Calls release on every value (when given), then empties the table; the bucket count stays.
    template <typename F>
    void clear(F release) {
        for (Node* n = head_; n;) {
            Node* next = n->next;
            release(n->value);
            delete n;
            n = next;
        }
        std::fill(buckets_.begin(), buckets_.end(), nullptr);
        head_ = tail_ = current_ = nullptr;
        count_ = 0;
    }
    void clear() {
        clear([](Value&) {});
    }

private:
    struct Node {
        Key key;
        Value value;
        Node* chain = nullptr;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

    static Value* at(Node* n) { return n ? &n->value : nullptr; }
    int bucket(const Key& key) const {
        if constexpr (std::is_integral_v<Key>) return intKeyBucket(key, bucketCount());
        else return stringKeyBucket(key, bucketCount());
    }
    Node* node(const Key& key) const {
        for (Node* n = buckets_[bucket(key)]; n; n = n->chain)
            if (n->key == key) return n;
        return nullptr;
    }
    void link(Node* n, int b) {
        n->chain = buckets_[b];
        buckets_[b] = n;
        n->prev = tail_;
        n->next = nullptr;
        (tail_ ? tail_->next : head_) = n;
        tail_ = current_ = n;
        ++count_;
    }
    void unlink(Node* n) {
        for (Node** p = &buckets_[bucket(n->key)]; *p; p = &(*p)->chain)
            if (*p == n) {
                *p = n->chain;
                break;
            }
        (n->prev ? n->prev->next : head_) = n->next;
        (n->next ? n->next->prev : tail_) = n->prev;
        current_ = n->next;
        delete n;
        --count_;
    }
    void grow() {
        if (sizeIndex_ >= static_cast<int>(hashTableSizes().size()))
            throw ContainerError("Maximum Hash Table Size Reached!");
        ++sizeIndex_;
        std::vector<Node*> old(hashTableSizes()[sizeIndex_ - 1], nullptr);
        old.swap(buckets_);
        head_ = tail_ = current_ = nullptr;
        count_ = 0;
        // every node again, bucket 0 first and each chain from its head
        for (Node* chain : old)
            for (Node* n = chain; n;) {
                Node* next = n->chain;
                link(n, bucket(n->key));
                n = next;
            }
    }

    std::vector<Node*> buckets_;
    int sizeIndex_ = 1;
    int count_ = 0;
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* current_ = nullptr;
};

// The abstract container: every operation throws "Interface not defined" unless a table
// implements it. Values are untyped pointers that the containers do not own.
class TContainer {
public:
    virtual ~TContainer() = default;
    virtual int Count();
    virtual void AddInt(qint32 key, void* value);
    virtual void AddStr(const QString& key, void* value);
    virtual void* FindInt(qint32 key);
    virtual void* FindStr(const QString& key);
    virtual void* RemoveInt(qint32 key);
    virtual void* RemoveStr(const QString& key);
    virtual void* First();
    virtual void* Last();
    virtual void* Next();
    virtual void* Prev();
    virtual void* CurrentValue();
    virtual void* RemoveCurrent();
    virtual void ClearFreeMemory();   // values were malloc'ed blocks
    virtual void ClearKeepValues();
};

template <typename Key>
class OrderedPointerTable : public TContainer {
public:
    ~OrderedPointerTable() override { table_.clear(); }
    int Count() override { return table_.count(); }
    int bucketCount() const { return table_.bucketCount(); }
    void* First() override { return value(table_.first()); }
    void* Last() override { return value(table_.last()); }
    void* Next() override { return value(table_.next()); }
    void* Prev() override { return value(table_.prev()); }
    void* CurrentValue() override { return value(table_.currentValue()); }
    void* RemoveCurrent() override {
        void* v = nullptr;
        table_.removeCurrent(&v);
        return v;
    }
    void ClearFreeMemory() override {
        table_.clear([](void*& v) { std::free(v); });
    }
    void ClearKeepValues() override { table_.clear(); }
    // Values are objects of T: each is destroyed.
    template <typename T>
    void ClearFreeObjects() {
        table_.clear([](void*& v) { delete static_cast<T*>(v); });
    }

protected:
    static void* value(void** v) { return v ? *v : nullptr; }
    OrderedHashTable<Key, void*> table_;
};

class THashTable : public OrderedPointerTable<qint32> {
public:
    void AddInt(qint32 key, void* value) override { table_.add(key, value); }
    void* FindInt(qint32 key) override { return value(table_.find(key)); }
    void* RemoveInt(qint32 key) override {
        void* v = nullptr;
        table_.remove(key, &v);
        return v;
    }
};

// Text keys compare exactly, case included; a key is hashed over its bytes in the code page.
class TStringHashTable : public OrderedPointerTable<QByteArray> {
public:
    void AddStr(const QString& key, void* value) override { table_.add(textKeyBytes(key), value); }
    void* FindStr(const QString& key) override { return value(table_.find(textKeyBytes(key))); }
    void* RemoveStr(const QString& key) override {
        void* v = nullptr;
        table_.remove(textKeyBytes(key), &v);
        return v;
    }
};

// A doubly linked list of item pointers. Clear destroys the items; destroying the list leaves
// them alone.
template <typename T>
class TLinkedList {
public:
    TLinkedList() = default;
    TLinkedList(const TLinkedList&) = delete;
    TLinkedList& operator=(const TLinkedList&) = delete;
    ~TLinkedList() {
        while (Head) release(Head);
    }
    void Append(T* item) {
        Node* n = new Node{item, Tail, nullptr};
        (Tail ? Tail->next : Head) = n;
        Tail = Current = n;
        ++Count;
    }
    T* PopFront() {
        if (!Head) return nullptr;
        T* item = Head->item;
        release(Head);
        Current = Head;
        return item;
    }
    T* PopBack() {
        if (!Tail) return nullptr;
        T* item = Tail->item;
        release(Tail);
        Current = nullptr;
        return item;
    }
    void Clear() {
        while (Head) delete PopFront();
    }

    struct Node {
        T* item;
        Node* prev;
        Node* next;
    };
    int Count = 0;
    Node* Head = nullptr;
    Node* Tail = nullptr;
    Node* Current = nullptr;

private:
    void release(Node* n) {
        (n->prev ? n->prev->next : Head) = n->next;
        (n->next ? n->next->prev : Tail) = n->prev;
        if (Current == n) Current = nullptr;
        delete n;
        --Count;
    }
};

}  // namespace labeldesigner
