#pragma once
// The print preview window: shows a PreviewModel (the list, its columns and totals, titles,
// orientation, format, printer, copies), the first page of the PDF it writes, and runs the
// print and export commands on it. The loader shows it modally through the default presenter.
#include "core/forms/form.h"
#include "printing/previewmodel.h"

#include <QPixmap>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QScrollArea;
class QGridLayout;
class ListView;

class FrmAnteprimaStampa : public Form {
    Q_OBJECT
public:
    FrmAnteprimaStampa();
    void setModel(PreviewModel* model);
    PreviewModel* model() const { return m_; }

    // Controls by their names.
    QTabWidget* SSTab2;
    std::array<QCheckBox*, PreviewModel::kColumns> CkCampoStampa{};
    std::array<QLineEdit*, PreviewModel::kColumns> TxtLarghezzaCampo{};
    std::array<QCheckBox*, PreviewModel::kTotals> CkStampaTotali{};
    QRadioButton *OptStampa0, *OptStampa1, *CkFormato0, *CkFormato1;
    QComboBox* CmbStampanti;
    QLineEdit *TxtNumCopie, *TxtTitolo1, *TxtTitolo2, *TxtNoteStampa;
    std::array<QLabel*, 4> LblCliente{}, LblDestinatario{};
    std::array<QLabel*, 3> LblDestinazione{};
    QGroupBox *FrDestinazione, *FrMail;
    QLabel* ImgLogo;  // the company's print logo, shown while it has one
    QGroupBox* CaricamentoInCorso;  // the progress frame of a long export
    QLineEdit *txtDestinatario, *txtOggetto;
    QTextEdit* TxtTestoMail;
    QPushButton *CmdStampa, *CmdUscita, *CmdMailAnteprima, *CmdAnteprimaExcell, *CmdAnteprimaWord, *CmdFileTesto,
        *CmdAnteAdobe, *CmdVediAnteprima, *CmdInviaMail, *cmdAnnulla;
    QScrollArea* WebBrowser1;
    QLabel* pagina;
    // The copy of the caller's list as it prints (the model's list; a column not printed is
    // shown 0 wide).
    ListView* ListaAnteprimaStampa = nullptr;

    void CmdUscita_Click();
    void CmdVediAnteprima_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The command keys' drawings, placed over the keys where the window's layout puts them.
    void drawCommandKeys();
    // The progress frame: shown with the bar from 0 to total, at value; hidden for total -1.
    void showProgress(int value, int total);
    void run(const std::function<void(PreviewModel&)>& command);  // widgets -> model -> command -> widgets
    void pull();
    void push();
    void showPdf();
    void showLogo(const QString& file);
    void showPdfFile(const QString& localPdf);
    // The page picture fitted to the panel's width (the whole width of the page in view).
    void fitPage();
    QPixmap page_;
    QString logoShown_;  // the logo file ImgLogo shows

    PreviewModel* m_ = nullptr;
    QGridLayout* grid_ = nullptr;
};
