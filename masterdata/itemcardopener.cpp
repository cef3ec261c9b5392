#include "masterdata/itemcard.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/itemcardwindow.h"
#include "platform/paths.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>

namespace {

constexpr const char* kMain = "frmPrincipale";
constexpr int kRefusalLimit = 5;

ItemCard& cardWindow(bool layout1024) {
    const QString name = layout1024 ? QStringLiteral("AggiungiMateriale") : QStringLiteral("AggiungiMateriale800x600");
    Form* f = formregistry::find(name);
    if (!f) f = formByName(name);
    if (auto* card = dynamic_cast<ItemCard*>(f)) return *card;
    if (f) {
        f->Unload();
        formregistry::forget(f);
    }
    auto* card = new AggiungiMateriale(layout1024);
    formregistry::adopt(name, card);
    card->Load();
    return *card;
}

const ListModel& stockWindowList() {
    Form* f = formByName("Magazzino");
    if (!f) throw AppError(ctlerr::ObjectRequired, "Object required: Magazzino");
    f->Load();
    auto* list = f->controlAs<ListView>("ListMagazzino");
    if (!list) throw AppError(ctlerr::PropertyMissing, "Method or data member not found: ListMagazzino");
    return list->model();
}

template <class T>
T* ctlAs(Form& f, const char* name) {
    auto* w = qobject_cast<T*>(cardControl(f, name));
    if (!w) throw AppError(13, QString("Type mismatch: ") + name);
    return w;
}

void setText(Form& f, const char* name, const QString& text) {
    QWidget* w = cardControl(f, name);
    if (qobject_cast<QComboBox*>(w)) {
        int none = 0;
        setCardListText(w, text, none, false);
    } else {
        setControlText(w, text);
    }
}

bool ticked(Form& f, const char* group) {
    auto* c = qobject_cast<QCheckBox*>(f.control(group, 0));
    if (!c) throw AppError(ctlerr::ElementMissing, QString("Control array element '0' doesn't exist: ") + group);
    return c->isChecked();
}

// The amount as the card shows it: stored including VAT, or without it when the box is unticked.
platform::Currency shownAmount(Form& f, const char* group, platform::Currency stored, double vatFraction) {
    return ticked(f, group) ? stored : stored / (1 + vatFraction);
}
// The cost as the card shows it: stored without VAT, with it when the box is ticked.
platform::Currency shownCost(Form& f, platform::Currency stored, double vatFraction) {
    return ticked(f, "CkImponibileCostoIVA") ? stored * (1 + vatFraction) : stored;
}

QString numberText(double v) { return regionalNumberText(v); }

}  // namespace

QWidget* cardControl(const Form& card, const char* name) {
    QWidget* w = card.control(name);
    if (!w) throw AppError(ctlerr::PropertyMissing, QString("Method or data member not found: ") + name);
    return w;
}

void setCardListText(QWidget* list, const QString& text, int& refusals, bool refusalHandled) {
    auto* c = qobject_cast<QComboBox*>(list);
    if (!c) {
        setControlText(list, text);
        return;
    }
    if (c->isEditable() && !refusalHandled) {
        c->setCurrentText(text);
        return;
    }
    const int found = c->findText(text, Qt::MatchFixedString);
    if (found >= 0) {
        c->setCurrentIndex(found);
        return;
    }
    if (!refusalHandled) throw AppError(383, "'Text' property is read-only: " + c->objectName());
    if (text.trimmed().isEmpty()) {
        c->addItem(" ");
        return;
    }
    c->addItem(text);
    ++refusals;
    if (refusals <= kRefusalLimit) c->setCurrentIndex(c->count() - 1);
}

int CercaIndiceListaMagazzino(const QString& barcode) {
    try {
        const ListModel& list = itemCardServices().stockList();
        const int rows = list.count();
        if (rows > 32767) throw AppError(6, "Overflow");
        for (int i = 1; i <= rows; ++i)
            if (list.item(i).SubItems(1) == barcode) return i;
    } catch (...) {
        TracciaErrore(currentError(), kMain, "InsModProdotti:3");
    }
    return 0;
}

void InsModProdotti(const QString& CodBarIn, const QString& NomeModuloChiamante) {
    if (!station().layout1024) {
        InsModProdotti800x600(CodBarIn, NomeModuloChiamante);
        return;
    }
    ItemCardServices& svc = itemCardServices();
    const auto step = [](const std::function<void()>& f) { runStep(kMain, "InsModProdotti:3", f); };
    int refusals = 0;
    int index = 0;
    double vat = 0;
    ItemCardProduct p;
    QString CodBar = CodBarIn;
    ItemCard* card = nullptr;
    step([&] { card = &svc.card(true); });
    if (!card) return;
    Form& f = card->window();

    step([&] { card->PulisciCampiProdotto(NomeModuloChiamante == QLatin1String("Carico") ? 1 : 2); });
    step([&] { index = CodBar.trimmed().isEmpty() ? 0 : svc.findBarcode(CodBar); });
    CodBar = CodBar.trimmed();
    step([&] {
        cardControl(f, "cbCentroStampa")->setEnabled(true);
        cardControl(f, "CmdCentroStampa")->setEnabled(true);
    });
    // Lists that add a text they refuse.
    const auto list = [&](const char* name, const QString& text) {
        step([&] { setCardListText(cardControl(f, name), text, refusals, true); });
    };
    if (index == 0) {
        step([&] { setText(f, "TxtNuovoModifica", "Nuovo"); });
        step([&] { setText(f, "TxtCodiceBarre", CodBar); });
        step([&] { setText(f, "TxtAliquotaIva", ""); });
        step([&] { ctlAs<QCheckBox>(f, "CkProdottoMovimento")->setChecked(true); });
        step([&] { setText(f, "cbCentroStampa", shownCentre(notInUseCentre())); });
        // A new item starts without a picture.
        step([&] { setText(f, "TxtNomeFile", ""); });
    } else {
        step([&] { p = svc.product(index); });
        step([&] { setText(f, "TxtNuovoModifica", "Modifica"); });
        vat = p.AliquotaIva / 100;
        step([&] { setText(f, "TxtCodiceBarre", p.BarCode); });
        step([&] { setText(f, "TxtAliquotaIva", numberText(p.AliquotaIva)); });
        step([&] { setText(f, "TxtAliquotaIvaold", numberText(p.AliquotaIva)); });
        step([&] { setText(f, "TxtDescrizione", p.Descrizione); });
        step([&] { setText(f, "CmbReparto", p.NomeReparto.toUpper() == "NO REPARTO" ? " " : p.NomeReparto); });
        step([&] { setText(f, "cbCentroStampa", shownCentre(p.CentroProduzione)); });
        step([&] {
            const double q = std::nearbyint(p.Quantita * 1000) / 1000;
            setText(f, "TxtQta", numberText(FormattaNumero(numberText(q), false)));
        });
        step([&] { setText(f, "TxtCosto", amountText(shownCost(f, p.Costo, vat).rounded(2), true)); });
        step([&] {
            setText(f, "TxtPrezzo1", amountText(shownAmount(f, "CkImponibilePrezzoIVA", p.Prezzo1, vat), true));
        });
        step([&] {
            setText(f, "TxtPrezzo2", amountText(shownAmount(f, "CkImponibilePrezzo1IVA", p.Prezzo2, vat), true));
        });
        step([&] { setText(f, "TxtIva", numberText(vat)); });
        step([&] { setText(f, "txtUm", p.UnitaMisura); });
        step([&] { setText(f, "TxtMin", numberText(p.Minimo)); });
        list("CboFornitore", (p.Fornitore != "-" && !p.Fornitore.trimmed().isEmpty()) ? p.Fornitore : " ");
        list("CboGenere", p.Genere);
        list("CbTaglie", p.Taglia);
        list("cbColore", p.Colore);
        list("cbMateriale", p.TipoMateriale);
        step([&] { setText(f, "TxtCodProdottoFornitore", p.CodProdottoFornitore); });
        step([&] {
            setText(f, "TxtNomeFile", "");
            if (!p.Icona.trimmed().isEmpty() && platform::fileExists(p.Icona.trimmed())) setText(f, "TxtNomeFile", p.Icona);
        });
        step([&] { ctlAs<QCheckBox>(f, "CkProdottoMovimento")->setChecked(p.InVendita); });
        step([&] {
            QSqlQuery q = DbPuntoCassa.query("SELECT IdMagazzino, NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = ?",
                                             {p.IdMagazzino});
            if (q.next()) {
                setText(f, "CbMagazzino", shownWarehouseName(q.value(1).toString()));
                setText(f, "TxtIdMagazzino", q.value(0).toString());
            } else {
                setText(f, "CbMagazzino", shownWarehouseName(parolaChiave("Magazzino centrale")));
                setText(f, "TxtIdMagazzino", "0");
            }
        });
        step([&] { setText(f, "cbCentroStampa", shownCentre(p.CentroProduzione)); });
    }
    step([&] { ctlAs<QCheckBox>(f, "ckIcona")->setChecked(true); });
    step([&] {
        const QString file = controlText(cardControl(f, "TxtNomeFile"));
        auto* image = ctlAs<SkinImage>(f, "Image1");
        if (!file.isEmpty() && platform::fileExists(file)) {
            image->loadPicture(file);
            // A path of the station's own folders has no drive letter to select.
            if (file.size() >= 2 && file[0].isLetter() && file[1] == ':') setText(f, "Drive1", file.left(1));
        } else {
            image->loadPicture(itemPlaceholderPicture());
        }
    });
    if (NomeModuloChiamante.contains(QLatin1String("Magazzino"))) {
        if (index > 0) {
            step([&] { setText(f, "TxtProdAttuale", p.Descrizione); });
            const int pos = CercaIndiceListaMagazzino(p.BarCode);
            step([&] {
                const ListModel& l = svc.stockList();
                setText(f, "TxtProdPrec", pos > 1 ? l.item(pos - 1).SubItems(2) : QString());
            });
            step([&] {
                const ListModel& l = svc.stockList();
                setText(f, "TxtProdSucc", pos < l.count() ? l.item(pos + 1).SubItems(2) : QString());
            });
        } else {
            step([&] { setText(f, "TxtProdAttuale", svc.product(0).Descrizione); });
            step([&] { setText(f, "TxtProdPrec", ""); });
            step([&] { setText(f, "TxtProdSucc", svc.productUbound() > 0 ? svc.product(1).Descrizione : QString()); });
        }
    }
    f.Tag = NomeModuloChiamante;
    if (f.isVisible()) return;
    step([&] { f.Show(vbModal); });
}

void InsModProdotti800x600(const QString& CodBar, const QString& NomeModuloChiamante) {
    ItemCardServices& svc = itemCardServices();
    int stage = 3;
    const auto step = [&](const std::function<void()>& f) {
        runStep(kMain, "InsModProdotti800x600:" + QString::number(stage), f);
    };
    int refusals = 0;
    int index = 0;
    ItemCardProduct p;
    ItemCard* card = nullptr;
    step([&] { card = &svc.card(false); });
    if (!card) return;
    Form& f = card->window();
    step([&] { card->PulisciCampiProdotto(NomeModuloChiamante == QLatin1String("Carico") ? 1 : 2); });
    step([&] { index = CodBar.trimmed().isEmpty() ? 0 : svc.findBarcode(CodBar); });
    step([&] { setText(f, "TxtCodiceBarre", CodBar); });
    const auto list = [&](const char* name, const QString& text) {
        step([&] { setCardListText(cardControl(f, name), text, refusals, true); });
    };
    if (index > 0) {
        step([&] { p = svc.product(index); });
        const double vat = p.AliquotaIva / 100;
        step([&] { setText(f, "TxtDescrizione", p.Descrizione); });
        step([&] { setText(f, "CmbReparto", p.NomeReparto); });
        step([&] { setText(f, "TxtCosto", amountText(shownCost(f, p.Costo, vat), false)); });
        step([&] {
            setText(f, "TxtPrezzo1", amountText(shownAmount(f, "CkImponibilePrezzoIVA", p.Prezzo1, vat), false));
        });
        step([&] {
            setText(f, "TxtPrezzo2", amountText(shownAmount(f, "CkImponibilePrezzo1IVA", p.Prezzo2, vat), false));
        });
        step([&] { setText(f, "TxtIva", numberText(vat)); });
        step([&] { setText(f, "TxtQta", numberText(p.Quantita)); });
        step([&] { setText(f, "TxtMin", numberText(p.Minimo)); });
        step([&] { setText(f, "txtUm", p.UnitaMisura); });
        list("CboFornitore", p.Fornitore);
        list("CboGenere", p.Genere);
        list("CbTaglie", p.Taglia);
        list("cbColore", p.Colore);
        list("cbMateriale", p.TipoMateriale);
        stage = 15;
        step([&] { setText(f, "TxtCodProdottoFornitore", p.CodProdottoFornitore); });
        step([&] {
            setText(f, "TxtNomeFile", "");
            if (p.Icona.trimmed().isEmpty()) return;
            const bool exists = platform::fileExists(p.Icona.trimmed());
            if (exists) {
                ctlAs<QCheckBox>(f, "ckIcona")->setChecked(true);
                setText(f, "TxtNomeFile", p.Icona);
                cardControl(f, "Image1")->setVisible(true);
            }
            cardControl(f, "Dir1")->setEnabled(exists);
            cardControl(f, "File1")->setEnabled(exists);
        });
    } else {
        // A new item starts without a picture.
        step([&] { setText(f, "TxtNomeFile", ""); });
    }
    step([&] { setText(f, "cbCentroStampa", shownCentre(index > 0 ? p.CentroProduzione : svc.product(0).CentroProduzione)); });
    step([&] {
        const QString file = controlText(cardControl(f, "TxtNomeFile"));
        if (!file.isEmpty() && platform::fileExists(file)) ctlAs<SkinImage>(f, "Image1")->loadPicture(file);
    });
    f.Tag = NomeModuloChiamante;
    if (f.isVisible()) return;
    step([&] { f.Show(vbModal); });
}

ItemCardMemory& itemCardMemory() {
    static ItemCardMemory m;
    return m;
}

ItemCardServices& itemCardServices() {
    static ItemCardServices s;
    return s;
}

void resetItemCardServices() {
    ItemCardServices& s = itemCardServices();
    s.card = [](bool layout1024) -> ItemCard& { return cardWindow(layout1024); };
    s.findBarcode = [](const QString& barcode) { return cercacampoprodotti(barcode, 0); };
    s.productUbound = [] { return ProdottiRam().ubound(); };
    s.product = [](int i) { return ProdottiRam()[i]; };
    s.stockList = [] () -> const ListModel& { return stockWindowList(); };
}

namespace {
const bool registered = [] {
    resetItemCardServices();
    registerStateReset(&resetItemCardServices);
    return true;
}();
}  // namespace
