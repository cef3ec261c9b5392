#pragma once
// The stock item card window in its two layouts: AggiungiMateriale (1024x768) and
// AggiungiMateriale800x600, one class with a layout flag. Opened only through InsModProdotti
// (itemcard.h); its checks and save are the shared steps of itemcardrules.h.
//
// Windows of other areas that the card opens are reached through itemCardNeighbours(); the
// defaults show the window registered under the system's name (placeholders until they land).
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "masterdata/itemcard.h"
#include "masterdata/itemcardrules.h"

#include <QPushButton>
#include <QStringList>
#include <memory>
#include <vector>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QGroupBox;
class ListView;
class SkinImage;
namespace platform {
class Database;
}

struct ItemCardNeighbours {
    // The table editor (the sixteen texts of InsModTab, in its order).
    std::function<void(const QStringList& args)> InsModTab;
    // A register shown modally by its name: frmFornitori, RepartiCassa, frmNewCProduzione,
    // FrmUbicazioneMagazzini; FrmMatricole receives the item's description.
    std::function<void(const QString& window, const QString& description)> showRegister;
    // The document window: the full path of the picture scanned, loaded or chosen; nothing when
    // the window closed without one.
    std::function<std::optional<QString>()> GestioneDocumenti;
};
ItemCardNeighbours& itemCardNeighbours();
void resetItemCardNeighbours();
// The picture an item without one shows, its words in the station's language: ImgNoDisponibile.jpg
// on an Italian station, ImgNoDisponibile_eng.jpg on any other; the same on both cards, whether
// the card is opened, cleared, or its picture box or file list leaves it without a picture.
QString itemPlaceholderPicture();

class AggiungiMateriale : public Form, public ItemCard {
    Q_OBJECT
public:
    explicit AggiungiMateriale(bool layout1024);

    Form& window() override { return *this; }
    void PulisciCampiProdotto(int mode) override;
    bool layout1024() const { return full_; }

    // Commands (also run from their skins through PremiPulsante).
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CmdAggiungi_Click(int index);
    void CmdProdotto_Click(bool forward);  // CmdProdottoAvanti / CmdProdottoIndietro
    void cmdTastieraVirtual_Click();
    void CmdScanner_Click();
    void CmdFile_Click();
    void File1_Click(const QString& fileName);
    void ckIcona_Click();
    void LblCosto_Click();
    void TxtQta_DblClick();
    void LblIns_DblClick(int index);  // 1024x768: unlocks quantity and cost
    void CbMagazzino_Click();
    void CmbReparto_Click();
    void ListaTaglieColori_Click();
    void CmdTab_Click(const QString& button);  // CmdTabColori, CmdTabGenere, ..., CmdCentroStampa
    void TxtCodiceBarre_Enter();
    // A key typed into TxtCosto, TxtMin or TxtQta of the 800x600 card; false when discarded.
    bool numericKey(QLineEdit* field, QChar key);
    // Leaving one of the five lists that add a typed value.
    void listLostFocus(QComboBox* list);
    void VatBox_Click(int pair, bool vatSide);  // pair 0 cost, 1 price 1, 2 price 2
    void SegnalaModifica();
    void PremiPulsante(int index);

    // Loaders of the lists.
    void CaricaTaglie();
    void CaricaColori();
    void CaricaMateriali();
    void CaricaGeneri();
    void CaricaCboReparto();
    void CreaCaricaUnitaMisura();
    void CaricaCboCentroStampa();
    void CaricaFornitori();
    void CaricaTabIva();

    ItemCardValues values() const;
    bool GiaAttivata = false;
    bool RicaricaListaGiochi = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override { PremiPulsante(index); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void translateCaptions();
    QLineEdit* edit(const char* name, int maxLength = 0);
    QComboBox* combo(const char* name, bool editable = true);
    QCheckBox* check(const char* name, const QString& caption = QString());
    QPushButton* button(const char* name, const QString& caption);
    void fillFromTable(QComboBox* list, const QString& sql, platform::Database& db, const QString& field,
                       const QString& procedure, bool endAtFailure);
    void drawButton(const char* name, int number, const char* colour, int mode);
    // The station's colours on the card, its captions, the VAT toggles and the in-sale switch.
    void applyStationColours();
    void lockQuantityAndCost();
    // TxtIva follows the rate the save will use (the department's, or the item's own).
    void syncRate();
    void setCostTyped(bool withVat);  // the 800x600 card: the cost caption and pair as one
    void showNoPictureImage();  // "no picture", in the station's language
    QString text(const char* name) const;
    void setText(const char* name, const QString& text);

    bool full_;
    ControlArray<QPushButton> aggiungi_;  // CmdAggiungi: "Esegui" 0 keeps the fields, 1 clears them
    ControlArray<QLabel> lblIns_;         // LblIns: 0 "Giacenza", 1..15 the other fields' captions; 17..22 the VAT toggles' captions (1024x768)
    std::vector<std::unique_ptr<ControlArray<QCheckBox>>> arrays_;
};
