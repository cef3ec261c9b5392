#pragma once
// ESF0BARC: the settings of a sheet of barcode labels for the customers or stock items ticked in
// the card printing window (FrmStampaTessere): grid, label size, margins and gaps, symbology, bar
// sizes, readable code, up to five texts with their font multipliers, copies per code, preview or
// printer. "Conferma" (ok_Click) checks the code in its field, weighs its bars against the label,
// then draws the sheet of the ticked rows on the printer or in the preview window ESF1BARC; the
// form stays open for another run. On a station
// whose language is not Italian the sheet runs as the form opens and the form closes after the run.
//
// Each field is checked when the focus leaves it (a refused field keeps the focus). Measures are
// millimetres, typed with the station's decimal mark or ".".
#include "core/forms/form.h"
#include "trade/labels/labelsheet.h"

#include <QFont>
#include <QImage>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ESF0BARC : public Form {
    Q_OBJECT
public:
    ESF0BARC();

    QGroupBox *frm_etichette, *frm_zona_codice, *frm_destinazione;
    QLineEdit *et_v, *et_o, *a_e, *l_e, *d_alto, *d_sinistra, *d_e_v, *d_e_o;
    QLabel *lbl_d_e_o, *lbl_info_codice, *lbl_xf;
    QComboBox* cbo_tipo;
    QLineEdit *larghezza_barre, *altezza_barre;
    QCheckBox *chk_angoli_etichetta, *chk_stampa_cc, *chk_stampa_codifica;
    QRadioButton *opt_cc_sotto, *opt_cc_entro, *opt_video, *opt_stampa;
    QLineEdit *codice, *des, *varie, *cl1, *cl2, *cl3;
    QLineEdit *xf_des, *xf_varie, *xf_cl1, *xf_cl2, *xf_cl3;
    QLineEdit* copie;
    QPushButton *btn_printer, *btn_font, *ok, *fine;
    QLineEdit* TxtTipoLista;  // hidden: "Clienti" or "Magazzino", written by the opener

    // Code rules of the chosen symbology.
    QString tipo_codifica;
    bool cod_numerico = false;
    int num_cifre = 0;
    bool cod_pari = false;
    bool cod_maiuscolo = true;
    bool gia_attivato = false;

    void ricava_tipo_codifica(const QString& voce);
    void ok_Click();
    // The leave check of a field: false (after its message) when refused.
    bool checkField(QLineEdit* field);

    // The sheet as the fields give it, and the ticked rows of the opener's list.
    LabelSheet sheet() const;
    std::vector<LabelRow> checkedRows() const;
    // The font dialog behind the "Font" key; tests put their own in its place.
    static std::function<std::optional<QFont>(const QFont& preset)>& fontChooser();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_printer_Click();
    void btn_font_Click();
    void showMultiplier(QLineEdit* text, QLineEdit* multiplier);
    void fitCodeLength();
    void setCode(const QString& text);
    QString codeRuleRefusal() const;
    // The run behind "Conferma"; false when a refused field kept it from starting.
    bool runSheet();
    int codeLimit_ = 99;  // the code's maximum length for the chosen symbology
    QLineEdit* refused_ = nullptr;  // the field whose leave check failed last
    bool checking_ = false;
};

// The installed preview window: shows the pages of a drawn sheet modally.
void showLabelPreview(const std::vector<QImage>& pages);
