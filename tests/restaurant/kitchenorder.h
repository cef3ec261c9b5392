/*
 * Lets the kitchen routines run without an order form or a printer. Building a KitchenSite stores
 * four dishes and puts the addresses of its own writer and window into the shared service tables,
 * so the code under test reads its texts from a hash and hands its batches to a vector. A test
 * fills the window and the stored order first, then calls the routine and looks at what was
 * recorded.
 */
#pragma once
// Doubles for the kitchen routines: an order window by control name with its two lists, a
// ticket writer that records each hand-over, and a site with dishes and production centres.
#include "orderrowline.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurantsite.h"

#include <QHash>

class OrderWindowDouble : public OrderConfirmWindow {
public:
    OrderWindowDouble() {
        texts = {{"txtTavolo", "12"}, {"txtsala", "Sala1"}, {"txtCoperti", "4"}, {"TxtCodCliente", "0"},
                 {"cbCamerieri", "Mario"}, {"txtComanda", "0"}};
    }
    // A control missing from the hash reads as an empty string and is not added.
    QString text(const QString& control) const override { return texts.value(control); }
    void setText(const QString& control, const QString& value) override { texts[control] = value; }
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return removed; }
    QString windowName() const override { return "frmPortateComanda"; }
    void setVariantsEnabled(bool on) override { variantsEnabled = on; }
    void setBusyVisible(bool on) override { busy = on; }
    void showKeyboard() override { ++keyboardShown; }
    void focusCovers() override { ++coversFocused; }

    // A row: sub-items by number.
    ListItem& add(std::initializer_list<std::pair<int, QString>> cells, ListModel* list = nullptr) {
        ListModel& l = list ? *list : rows;
        // The count is read before the row is added, so the captions start at 1.
        ListItem& it = l.add(QString::number(l.count() + 1));
        for (const auto& [k, v] : cells) it.setSubItems(k, v);
        return withShownLine(it);
    }
    QStringList states() const {
        QStringList s;
        for (const ListItem& it : rows.items()) s << it.SubItems(16);
        return s;
    }

    QHash<QString, QString> texts;
    ListModel rows, removed;
    bool variantsEnabled = true, busy = false;
    int keyboardShown = 0, coversFocused = 0;
};

struct RecordingWriter : KitchenTicketWriter {
    // Each hand-over is kept as its own copy of the lines, so clearing the batch afterwards leaves
    // the record intact.
    std::vector<std::vector<RigaPerStampa>> batches;
    bool answer = true;
    bool InviaStampaAutomatica(const KitchenBatch& batch) override {
        batches.push_back(batch.lines());
        return answer;
    }
};

// The kitchen services of the tests: the given ticket writer and order window, variants "+<code>".
inline void installKitchenDoubles(KitchenTicketWriter& writer, OrderWindowDouble& window) {
    // Bare addresses are stored, so writer and window must outlive the routines that use them.
    kitchenServices().writer = &writer;
    orderNeighbours().orderWindow = [&window] { return static_cast<OrderWindowRole*>(&window); };
    kitchenServices().variantName = [](qint32 code) { return "V" + QString::number(code); };
    // "+12" gives 12; a text without the plus, or with no number after it, gives 0.
    kitchenServices().variantCode = [](const QString& t) { return t.startsWith("+") ? t.mid(1).toInt() : 0; };
    kitchenServices().variantCodeValue = [](const QString& t) {
        return t.startsWith("+") ? t.mid(1) + "-1,5" : QString("0-0");
    };
}

// A master site with dishes (code, short name, centre) and a recording writer installed.
struct KitchenSite : RestaurantSite {
    RecordingWriter writer;
    OrderWindowDouble window;
    KitchenSite() {
        // Pane has a centre made of blanks, which is a different case from a code that is not in
        // the table.
        for (const auto& [code, name, centre] : std::vector<std::tuple<QString, QString, QString>>{
                 {"1", "Carbonara", "Cucina"}, {"2", "Birra", "Bar"}, {"3", "Pane", "  "}, {"4", "Tiramisu", "Pasticceria"}})
            dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CentroProduzione) VALUES (?, ?, ?)",
                         {code, name, centre});
        installKitchenDoubles(writer, window);
    }
    // The body runs before the members are destroyed, so writer and window still exist during the
    // reset.
    ~KitchenSite() { resetStationState(); }
    // A stored dish line of an order.
    void line(qint32 order, const QString& id, int qty, const QString& peso = "", bool print = true, int pos = 1) {
        // The dish code is the first character of id: "10000" belongs to dish "1", so this helper
        // suits one-character codes.
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, IdentificativoPiatto, numpiattiordinati, Peso, "
                     "DaStampare, OrdinePiatto) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {order, id.left(1), id, qty, peso, print ? 1 : 0, pos});
    }
    void header(qint32 order, const QVariant& waiter = "Luca") {
        // Table 7, Veranda and 3 covers differ from the window's 12, Sala1 and 4, so a test can
        // tell which source was read.
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore) "
                     "VALUES (?, '7', 'Veranda', 3, ?)",
                     {order, waiter});
    }
};
