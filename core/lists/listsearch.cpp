/*
 * Narrows a list to the rows whose chosen column contains a typed text, and puts the full rows
 * back afterwards. A key pressed in the box goes through an event filter to CercaLista, which
 * builds up the search text and has FiltraListaSearch refill the list from a saved copy; the
 * search button takes the same path with key 0. Filtering reads the copy and not the rows on show,
 * so the copy has to be made before the list is narrowed. Each list carries its own search state,
 * while typeQuickSearchKey works on one program-wide text and leaves the searching to its caller.
 * The remaining functions fill and lay out the search panel.
 */
#include "core/lists/listsearch.h"

#include "core/dialogs/flashnotice.h"
#include "core/base/errorlog.h"
#include "core/forms/comboentries.h"
#include "core/forms/form.h"
#include "core/forms/twips.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"

#include <QAbstractButton>
#include <QStyle>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <vector>

QString TestoRicercaVeloce;

namespace {
// The initializer runs for its side effect: it registers a callback that empties the shared text
// on a state reset. Nothing reads the constant itself.
[[maybe_unused]] const bool quickSearchTextReset = registerStateReset([] { TestoRicercaVeloce.clear(); });
}  // namespace

namespace {

constexpr int kEnter = 13, kBackspace = 8, kEscape = 27;

// k counts cells from 0, so column 1 of the list is cell 0. An empty text is contained in every
// cell and would match all rows.
bool cellContains(const ListItem& row, int k, const QString& text) {
    return row.cell(k).contains(text, Qt::CaseInsensitive);
}

// The cell an entry of a column choice searches when entries were left out of it.
constexpr int kSearchCellRole = Qt::UserRole + 7;

// The cell of the combo entry equal to its text (its position, unless the entry names its cell);
// the first column when none is.
qint16 searchColumn(const QComboBox* combo) {
    // Goes by the text and not by currentIndex: fillSearchColumns shows the default of an editable
    // combo with setEditText, which leaves the index alone. With default column 2 the index still
    // says 0, while the text finds entry 1. Of two entries with equal texts the first wins.
    const QString text = combo->currentText();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) {
            const QVariant cell = combo->itemData(i, kSearchCellRole);
            return static_cast<qint16>(cell.isValid() ? cell.toInt() : i);
        }
    return 0;
}

// FiltraListaSearch has emptied the list by the time this runs, so the saved rows must be put back
// here. The emptied search text and box are also the sign by which SearchKeyFilter holds back the
// last key. clearSaved makes the next search save the rows again.
void notFound(QLineEdit* box, ListModel& list, bool clearSaved) {
    showFlashNotice(QStringLiteral("Corrispondenza Non Trovata..."));
    list.search.TestoCerca.clear();
    box->clear();
    if (clearSaved) list.search.ListaSalvata = false;
    LeggiListaSearch(list);
}

// A control the caller did not pass is an error of the step that needs it.
template <class W>
W* need(W* w) {
    if (!w) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return w;
}

// ListaSalvata says that the copy belongs to the search under way; hasSaved only says that some
// copy exists. FiltraListaSearch checks just hasSaved, so callers test ListaSalvata first and come
// here when it is false.
void saveForSearch(ListModel& list) {
    list.search.ListaSalvata = true;
    SalvaListaSearch(list);
}

// Gives the frame's caption a font of its own without changing what its controls show.
void setCaptionFont(QWidget* frame, int pointSize, bool bold) {
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont own = child->font();
        // A fully resolved font counts as set on the child itself, so the frame's font set below
        // is not inherited. Direct children are enough, since deeper widgets inherit from them.
        own.setResolveMask(QFont::AllPropertiesResolved);
        child->setFont(own);
    }
    QFont f = frame->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    frame->setFont(f);
}

}  // namespace

void SalvaListaSearch(ListModel& list) {
    runStep(QStringLiteral("Funzioni"), QStringLiteral("SalvaListaSearch"), [&] {
        ListSearchState& s = list.search;
        s.savedRows = list.items();
        // The selection is dropped from the copy, so restored or filtered rows come back
        // unselected.
        for (ListItem& row : s.savedRows) row.Selected = false;
        s.hasSaved = true;
    });
}

void LeggiListaSearch(ListModel& list) {
    runStep(QStringLiteral("Funzioni"), QStringLiteral("LeggiListaSearch"), [&] {
        if (list.search.hasSaved) list.setItems(list.search.savedRows);
    });
}

// When nothing matches, the list is left empty and false comes back; the caller has to restore the
// rows, or check for a match beforehand as CercaCampoLista does.
bool FiltraListaSearch(ListModel& list, const QString& testo, qint16 k) {
    bool found = false;
    if (!list.search.hasSaved) SalvaListaSearch(list);
    runStep(QStringLiteral("Funzioni"), QStringLiteral("LeggiListaSearch"), [&] {
        std::vector<ListItem> rows;
        // Starting from the saved rows lets a new text find rows that the previous filter had
        // removed.
        for (const ListItem& row : list.search.savedRows)
            if (cellContains(row, k, testo)) rows.push_back(row);
        // Must be read before the rows are moved into the list.
        found = !rows.empty();
        list.setItems(std::move(rows));
    });
    return found;
}

namespace {
// Where "Inserisci Ricerca" starts in a quick-search caption, in characters.
int quickSearchColumn() { return station().italian() ? 19 : 22; }
}  // namespace

QString quickSearchCaption() {
    // The 17 characters of the Italian first word, padded to 19, leave two blanks before the
    // second. layOutQuickSearch800x600 finds the second word by that pair of blanks.
    return Traduci(QStringLiteral("Seleziona Colonna")).leftJustified(quickSearchColumn(), u' ') +
           Traduci(QStringLiteral("Inserisci Ricerca"));
}

void CaricaComboListe(QComboBox* combo, const ListModel& list, qint16 colonnaDefault, qint16 n, qint16,
                      QWidget* frame, QLineEdit* testo, QAbstractButton* cmdCerca, bool selezione,
                      QAbstractButton* cmdSeleziona, bool stampa, QAbstractButton* cmdStampa) {
    const QString oggetto = QStringLiteral("Modulo Funzioni"), procedura = QStringLiteral("CaricaComboListe");
    // Each block below is a step of its own, so a missing control costs only its own block:
    // without testo the box is not placed, but the buttons are and the combo is still filled.
    auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };

    // A window that passes no frame gets only its column combo filled; the failed read of the
    // frame's caption is logged as any other failed step.
    if (!frame) step([&] { need(frame); });
    if (frame) {
        step([&] {
            // Tested before the caption is set, so a first word too long for its column leaves the
            // frame's caption as it was.
            if (Traduci(QStringLiteral("Seleziona Colonna")).size() > quickSearchColumn())
                throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            setControlCaption(frame, quickSearchCaption());
        });
        step([&] {
            const int buttons = int(selezione) + int(stampa);
            // Each optional button adds 420 twips, the same distance as between the button
            // positions 4200 and 4620 below. With one button the last edge is 4200 + 375 = 4575,
            // inside 4640.
            setTwipsWidth(frame, buttons == 0 ? 4220 : buttons == 1 ? 4640 : 5060);
            setTwipsHeight(frame, 550);
            setCaptionFont(frame, 8, true);
        });
        step([&] {
            setTwipsTop(need(combo), 190);
            setTwipsLeft(combo, 120);
            setTwipsWidth(combo, 1850);
        });
        step([&] { setTwipsGeometry(need(testo), 2040, 190, 1650, 285); });
        step([&] { setTwipsGeometry(need(cmdCerca), 3750, 160, 375, 315); });
        step([&] {
            if (!selezione) {
                if (cmdSeleziona) cmdSeleziona->hide();
                return;
            }
            setTwipsGeometry(need(cmdSeleziona), 4200, 160, 375, 315);
            cmdSeleziona->show();
        });
        step([&] {
            if (!stampa) return;  // a print button passed without its flag stays as it is
            // Without the select button the print button moves up into its place at 4200.
            setTwipsGeometry(need(cmdStampa), selezione ? 4620 : 4200, 160, 375, 315);
        });
    }
    step([&] { fillSearchColumns(need(combo), list, colonnaDefault, n); });
}

void fillSearchColumns(QComboBox* combo, const ListModel& list, qint16 colonnaDefault, qint16 n) {
    combo->clear();
    // The columns as the station's language names them; a search goes by the entry's position.
    for (int i = 1; i <= n; ++i) combo->addItem(Traduci(list.column(i).Text));
    const QString def = Traduci(list.column(colonnaDefault).Text);
    if (combo->isEditable()) combo->setEditText(def);
    else combo->setCurrentIndex(combo->findText(def, Qt::MatchExactly));
    // The field was made for the Italian column names.
    fitComboText(combo);
}

void layOutQuickSearch800x600(QGroupBox* frame, QComboBox* combo, QLineEdit* testo, std::initializer_list<QAbstractButton*> keys,
                              const QRect& place) {
    constexpr int kBox = 28, kTop = 16, kMargin = 6, kGap = 4;
    setPixelGeometry(frame, place);
    int right = place.width() - kMargin;
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* k : keys)
        if (k && !k->isHidden()) shown.push_back(k);
    // Placed from the right edge backwards, so the last key given ends up rightmost. In a place
    // 400 wide, right starts at 394; the last key sits at x 366, the one before it at 334, and
    // right ends at 330.
    for (auto k = shown.rbegin(); k != shown.rend(); ++k) {
        right -= kBox;
        setPixelGeometry(*k, QRect(right, kTop, kBox, kBox));
        right -= kGap;
    }
    // The caption is the column's word, blanks, the search's word: the box begins under the second.
    const QString title = frame->title();
    // Two blanks are looked for because a word of the caption may itself hold a single one, as
    // "Seleziona Colonna" does.
    const qsizetype blanks = title.indexOf(QStringLiteral("  "));
    qsizetype second = blanks < 0 ? -1 : blanks;
    while (second >= 0 && second < title.size() && title.at(second) == QLatin1Char(' ')) ++second;
    // The fallback for a caption without a pair of blanks: the box starts halfway, at (6 + 330) /
    // 2 = 168 in the example above.
    int boxLeft = (kMargin + right) / 2;
    if (second > 0 && second < title.size()) {
        QStyleOptionGroupBox o;
        o.initFrom(frame);
        o.text = title;
        o.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, frame);
        // Measured in the frame's own font, which setCaptionFont may have made bold; the style
        // tells where the label begins.
        boxLeft = label.x() + QFontMetrics(frame->font()).horizontalAdvance(title.left(second));
    }
    // Each of the two keeps room for its text.
    boxLeft = std::clamp(boxLeft, kMargin + 80, right - 80);
    setPixelGeometry(combo, QRect(kMargin, kTop, boxLeft - kGap - kMargin, kBox));
    setPixelGeometry(testo, QRect(boxLeft, kTop, right - boxLeft, kBox));
    fitComboText(combo);
}

void pictureQuickSearchKeys(QAbstractButton* cmdCerca, QAbstractButton* cmdSeleziona, QAbstractButton* cmdStampa) {
    const std::pair<QAbstractButton*, QStyle::StandardPixmap> keys[] = {{cmdCerca, QStyle::SP_FileDialogContentsView},
                                                                        {cmdSeleziona, QStyle::SP_DialogApplyButton},
                                                                        {cmdStampa, QStyle::SP_FileDialogDetailedView}};
    for (const auto& [key, picture] : keys) {
        if (!key) continue;
        // Calling this twice keeps the tip: the second time the text is already empty and the tip
        // is not overwritten.
        if (!key->text().isEmpty()) key->setToolTip(key->text());
        key->setText(QString());
        key->setIcon(key->style()->standardIcon(picture));
    }
}

void endQuickSearch(ListModel& list, QLineEdit* testo) {
    // Replaces text, flags and saved rows in one go. The rows the list shows now are not touched.
    list.search = ListSearchState{};
    if (testo) testo->clear();
}

void keepOnlyTypedSearch(QLineEdit* testo, ListModel& list) {
    // Typed keys survive because SearchKeyFilter sees them before the box does, so TestoCerca is
    // already filled when textChanged fires. Clearing fires the signal once more, with an empty
    // text, and stops there. The list is held by reference and must outlive the box.
    QObject::connect(testo, &QLineEdit::textChanged, testo, [testo, &list] {
        if (list.search.TestoCerca.isEmpty() && !testo->text().isEmpty()) testo->clear();
    });
}

bool CercaLista(QComboBox* combo, QLineEdit* testo, ListModel& list, qint16 keyAscii) {
    bool result = false;
    ListSearchState& s = list.search;
    try {
        need(combo);
        need(testo);
        if (keyAscii == 0 || keyAscii == kEnter) {
            if (!s.ListaSalvata) saveForSearch(list);
            // The box's text replaces whatever the keys had built up, and is searched at any
            // length, unlike typed text, which waits for three characters.
            s.TestoCerca = testo->text();
            if (s.TestoCerca.trimmed().isEmpty()) return false;
            const qint16 k = searchColumn(combo);
            result = true;
            // The result stays true when nothing is found, because the list was put back and the
            // caller's follow-up work has to run.
            if (!FiltraListaSearch(list, s.TestoCerca, k)) notFound(testo, list, true);
            testo->setFocus();
        } else if (keyAscii == kBackspace || keyAscii == kEscape) {
            s.TestoCerca.clear();
            testo->clear();
            s.ListaSalvata = false;
            LeggiListaSearch(list);
            result = true;
            testo->setFocus();
        } else {
            // The character comes from the key, since the box has not received it yet. The cast
            // recovers codes above 32767, which turn negative in a qint16: 40000 arrives as -25536
            // and becomes 40000 again.
            s.TestoCerca += QChar(static_cast<char16_t>(keyAscii));
            if (s.TestoCerca.trimmed().isEmpty()) return false;
            // Typing "ros": "r" saves the list, "ro" does nothing, and "ros" filters for the first
            // time. The first two return false.
            if (s.TestoCerca.size() == 1) {
                saveForSearch(list);
            } else if (s.TestoCerca.size() >= 3) {
                // A search begun with a blank never saved its list: save it before filtering.
                if (!s.ListaSalvata) saveForSearch(list);
                const qint16 k = searchColumn(combo);
                result = true;
                if (!FiltraListaSearch(list, s.TestoCerca, k)) notFound(testo, list, false);
                testo->setFocus();
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Public fun CercaLista"), QStringLiteral("cmdcercalista"));
    }
    return result;
}

bool CercaCampoLista(ListModel& list, qint16 k, const QString& testo) {
    bool found = false;
    const QString oggetto = QStringLiteral("Modulo Funzioni"), procedura = QStringLiteral("CercaCampoLista");
    runStep(oggetto, procedura, [&] {
        // Looks only at the rows on show, whereas the filter below draws on the full copy. A text
        // found only in rows already filtered out therefore gives false, while one match on show
        // also brings back hidden rows that match.
        for (int r = 1; r <= list.count() && !found; ++r) found = cellContains(list.item(r), k, testo);
    });
    if (found) {
        runStep(oggetto, procedura, [&] {
            if (!list.search.ListaSalvata) saveForSearch(list);
            FiltraListaSearch(list, testo, k);
        });
    }
    return found;
}

void typeQuickSearchKey(QComboBox* fields, QLineEdit* box, int keyAscii,
                        const std::function<bool(int, const QString&)>& search) {
    const auto reset = [&] {
        TestoRicercaVeloce.clear();
        box->clear();
    };
    if (keyAscii == kBackspace || (keyAscii == kEnter && TestoRicercaVeloce.trimmed().isEmpty())) {
        reset();
        return;
    }
    TestoRicercaVeloce += QChar(keyAscii);
    if (TestoRicercaVeloce.trimmed().isEmpty()) return;
    // The position counts from 0, while widenSearchColumn takes columns from 1.
    const int field = fields->findText(fields->currentText(), Qt::MatchExactly);
    // After a failure the next key starts a new text: if "pi" is found and "pix" is not, a
    // following "z" searches for "z" alone.
    if (field < 0 || !search(field, TestoRicercaVeloce)) reset();
}

bool widenSearchColumn(ListModel& list, int column) {
    if (column < 1 || column > list.columnCount()) return false;
    ListColumn& c = list.column(column);
    // Width alone decides: 100 is widened, 101 is left as it is, without a change notice.
    if (c.Width > 100) return true;
    c.Width = 1500;
    c.Hidden = false;
    list.changed();
    return true;
}

void restartQuickSearch(ListModel& list, QLineEdit* box) {
    // Both texts are emptied, for windows of either search style. The saved copy and its flag
    // stay, so a search by button or Enter still filters the full rows.
    list.search.TestoCerca.clear();
    TestoRicercaVeloce.clear();
    if (!box) return;
    box->clear();
    if (box->isVisible() && box->isEnabled()) box->setFocus();
}

int keyPressAscii(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Escape: return kEscape;
    default: break;
    }
    const QString t = e.text();
    // Control codes, such as the 3 of Ctrl+C, and Delete's 127 type nothing. The result is thus
    // -1, one of the three special keys or at least 32, which leaves 0 to mean the search button.
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return -1;
    return t.at(0).unicode();
}

namespace {

// Belongs to the box and is destroyed with it. The combo and the box are guarded pointers because
// either may go first, even during the follow-up callback; the list is a plain reference and must
// outlive the filter.
class SearchKeyFilter : public QObject {
public:
    SearchKeyFilter(QComboBox* combo, QLineEdit* box, ListModel& list, std::function<void()> after)
        : QObject(box), combo_(combo), box_(box), list_(list), after_(std::move(after)) {}

    void run(int key) {
        if (!combo_ || !box_) return;
        if (CercaLista(combo_, box_, list_, static_cast<qint16>(key)) && after_) after_();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::KeyPress) {
            const int key = keyPressAscii(*static_cast<QKeyEvent*>(event));
            // Runs before the box handles the key, so during the search the box's text is still
            // one character behind TestoCerca.
            if (key >= 0) run(key);
            // A typed search that found nothing emptied the box and the search text: its last key
            // is not typed into the box after them.
            if (key >= 32 && list_.search.TestoCerca.isEmpty() && box_ && box_->text().isEmpty()) return true;
        }
        return false;
    }

private:
    QPointer<QComboBox> combo_;
    QPointer<QLineEdit> box_;
    ListModel& list_;
    std::function<void()> after_;
};

}  // namespace

void connectListSearch(QComboBox* combo, QLineEdit* testo, QAbstractButton* cmdCerca, ListModel& list,
                       std::function<void()> afterSearch) {
    // Call this once per box: a second filter would append every typed character to the search
    // text twice. With the filter as context, the button's connection ends when the box is
    // destroyed.
    auto* filter = new SearchKeyFilter(combo, testo, list, std::move(afterSearch));
    testo->installEventFilter(filter);
    if (cmdCerca) QObject::connect(cmdCerca, &QAbstractButton::clicked, filter, [filter] { filter->run(0); });
}
