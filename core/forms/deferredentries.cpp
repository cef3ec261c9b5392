/*
 * Gives a combo a one-entry list and a child object that waits for focus, a press, a key or the
 * wheel. The first of these fetches the full list and swaps it in; rows inserted or removed, or a
 * model reset, end the wait without fetching. A finished waiter remains a child until the event
 * loop deletes it, so lookups skip it.
 */
#include "core/forms/deferredentries.h"

#include "core/forms/comboentries.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

const char* const kName = "DeferredEntries";

class DeferredEntries : public QObject {
public:
    DeferredEntries(QComboBox* combo, std::function<QStringList()> entries)
        : QObject(combo), combo_(combo), model_(combo->model()), entries_(std::move(entries)) {
        setObjectName(QLatin1String(kName));
        combo->installEventFilter(this);
        if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
        // the entries set by anyone else meanwhile stand
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model_, signal, this, &DeferredEntries::finish);
        connect(model_, &QAbstractItemModel::modelReset, this, &DeferredEntries::finish);
    }

    bool done() const { return done_; }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            fill();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fill() {
        // Read before finish() sets done_, which would make this false every time.
        const bool ours = !done_ && combo_->model() == model_;
        finish();
        if (!ours) return;
        const QString shown = combo_->currentText();
        setComboEntries(combo_, entries_());
        // The new list makes its first entry current, so text already in the box is put back.
        if (combo_->isEditable()) combo_->setEditText(shown);
    }

    void finish() {
        if (done_) return;
        done_ = true;
        disconnect(model_, nullptr, this, nullptr);
        combo_->removeEventFilter(this);
        if (combo_->lineEdit()) combo_->lineEdit()->removeEventFilter(this);
        // Not deleted at once: this can run inside the object's own event filter or a signal of
        // the model.
        deleteLater();
    }

    QComboBox* combo_;
    QAbstractItemModel* model_;
    std::function<QStringList()> entries_;
    bool done_ = false;
};

DeferredEntries* waiting(const QComboBox* combo) {
    for (DeferredEntries* w : combo->findChildren<DeferredEntries*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        if (!w->done()) return w;
    return nullptr;
}

}  // namespace

void setComboEntriesWhenUsed(QComboBox* combo, const QString& first, std::function<QStringList()> entries) {
    delete waiting(combo);  // the newer list stands
    setComboEntries(combo, {first});
    // Created after the one-entry model is set, as the constructor watches the model it finds:
    // first A with entries() B, C later fills A, B, C.
    new DeferredEntries(combo, [first, entries = std::move(entries)] { return QStringList{first} + entries(); });
}

bool comboEntriesWaiting(const QComboBox* combo) { return waiting(combo) != nullptr; }
