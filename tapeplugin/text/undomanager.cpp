/*
 * Keeps undo as a list of whole-text snapshots with current_ as the position in it, and moves
 * through the list by asking the restorer to bring an entry back. UndoGrouping sits in front of
 * it: ContentChanging takes a snapshot before an edit, ContentChanged hands it to Add, and a
 * cancel drops it. The two notices must therefore come in that order around an edit.
 */
#include "tapeplugin/text/undomanager.h"

namespace tape {

void CUndoManager::SetLimit(int n) {
    limit_ = n;
    while (int(entries_.size()) > std::max(0, n)) {
        entries_.erase(entries_.begin());
        current_ = std::max(0, current_ - 1);
    }
}

void CUndoManager::Add(const QByteArray& data, const QString& description) {
    // After an undo the entry at current_ already holds the text on screen, so the redo tail is
    // cut and no new entry is added.
    const int last = int(entries_.size()) - 1;
    const bool undone = current_ < last;
    if (undone) entries_.erase(entries_.begin() + current_ + 1, entries_.end());
    if (!entries_.empty() && entries_.back()->currentState) entries_.pop_back();
    while (int(entries_.size()) > limit_ && !entries_.empty()) entries_.erase(entries_.begin());
    if (!undone) {
        auto e = std::make_unique<_UndoAction>();
        e->data = data;
        e->description = description;
        entries_.push_back(std::move(e));
    }
    current_ = std::max(0, int(entries_.size()) - 1);
}

bool CUndoManager::CanUndo() const {
    // A lone entry at index 0 is still undoable, since it holds the text before the first change.
    return current_ > 0 || (entries_.size() == 1 && !entries_.front()->currentState);
}

void CUndoManager::Undo() {
    if (entries_.empty()) return;
    if (current_ == 0 && !(entries_.size() == 1 && !entries_.front()->currentState)) return;
    // With entries A and B, the present text is added as C and current_ becomes 2; then B is
    // restored and current_ drops to 1, leaving C for Redo.
    if (current_ == int(entries_.size()) - 1 && !entries_.back()->currentState) {
        if (restorer_) restorer_->TakeCurrentState(*this);
        entries_.back()->currentState = true;
        current_ = int(entries_.size()) - 1;
    }
    if (current_ == 0) return;  // the restorer could not take the present state
    if (restorer_) restorer_->Restore(*entries_[size_t(current_ - 1)]);
    --current_;
}

bool CUndoManager::CanRedo() const { return current_ < int(entries_.size()) - 1; }

void CUndoManager::Redo() {
    if (!CanRedo()) return;
    if (restorer_) restorer_->Restore(*entries_[size_t(current_ + 1)]);
    ++current_;
}

void CUndoManager::Clear() {
    entries_.clear();
    current_ = 0;
}

QString UndoGrouping::undoText(uint32_t d) {
    QString text = d & 0x01 ? QStringLiteral("typing")
                   : d & 0x02 ? QStringLiteral("deleting")
                   : d & 0x04 ? QStringLiteral("formating")
                   : d & 0x08 ? QStringLiteral("pasting")
                              : QString();
    if (d & 0x10) text = QStringLiteral("inserting");
    else if (d & 0x20) text = QStringLiteral("deleting");
    return text;
}

void UndoGrouping::ContentChanging(int, uint32_t description) {
    // Returning without a snapshot leaves pending_ empty, so ContentChanged adds nothing and the
    // keystroke joins the step before.
    if ((description & 0x80000000u) && description == previous_) return;
    if ((previous_ & (0x2 | 0x200000)) && (description & 0x01)) {
        previous_ = description;
        return;
    }
    previous_ = description;
    pendingText_ = undoText(description);
    pending_ = snapshot_ ? snapshot_() : QByteArray();
}

bool UndoGrouping::ContentChanged() {
    if (!pending_.isEmpty()) manager_.Add(pending_, pendingText_);
    pending_.clear();
    return true;
}

bool UndoGrouping::ContentChangeCancel(intptr_t lParam) {
    pending_.clear();
    return lParam != 0;
}

void UndoGrouping::NewLabel() {
    manager_.Clear();
    pending_.clear();
    previous_ = 0;
}

}  // namespace tape
