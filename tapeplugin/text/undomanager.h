#pragma once
// Undo on whole snapshots of the text: the manager keeps byte blocks and asks its owner, through
// IUndoRestorer, to take the present state and to restore an entry. UndoGrouping turns the
// editor's change notices into undo steps for the label view.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tape {

struct _UndoAction {
    QByteArray data;
    QString description;
    bool currentState = false;  // the state that was on screen when undoing began
    int size() const { return int(data.size()); }
};

class CUndoManager;

class IUndoRestorer {
public:
    virtual ~IUndoRestorer() = default;
    // Writes the present text as a snapshot "redo" and adds it through the manager's Add.
    virtual void TakeCurrentState(CUndoManager& manager) = 0;
    virtual void Restore(const _UndoAction& entry) = 0;
};

class CUndoManager {
public:
    CUndoManager(IUndoRestorer* restorer, int limit) : restorer_(restorer), limit_(limit) {}
    virtual ~CUndoManager() = default;

    void SetLimit(int n);
    void Add(const QByteArray& data, const QString& description);
    bool CanUndo() const;
    void Undo();
    bool CanRedo() const;
    void Redo();
    void Clear();

    int count() const { return int(entries_.size()); }
    int currentIndex() const { return current_; }
    const _UndoAction& entry(int index) const { return *entries_[size_t(index)]; }

private:
    IUndoRestorer* restorer_;
    int limit_;
    std::vector<std::unique_ptr<_UndoAction>> entries_;
    int current_ = 0;
};

// The undo steps of the editor's change notices. Descriptions: 0x01 typing, 0x02 deleting by
// key, 0x04 formatting, 0x08 pasting, 0x10 inserting, 0x20 deleting, 0x200000 several characters,
// bit 31 a keystroke that may join the step before.
class UndoGrouping {
public:
    // Writes the present state as a snapshot (the modified flag, then the text section).
    using Snapshot = std::function<QByteArray()>;
    UndoGrouping(CUndoManager& manager, Snapshot snapshot) : manager_(manager), snapshot_(std::move(snapshot)) {}

    void ContentChanging(int sequence, uint32_t description);
    // Changed or format changed: the pending snapshot becomes an entry. Answers whether the
    // document is now modified (always true).
    bool ContentChanged();
    // Answers whether the rejection message is to be shown (lParam not 0).
    bool ContentChangeCancel(intptr_t lParam);
    void AfterUndoOrRedo() { previous_ = 0; }
    void NewLabel();

    static QString undoText(uint32_t description);
    bool hasPending() const { return !pending_.isEmpty(); }

private:
    CUndoManager& manager_;
    Snapshot snapshot_;
    QByteArray pending_;
    QString pendingText_;
    uint32_t previous_ = 0;
};

}  // namespace tape
