#include "mainwindow/tableeditor.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "hotel/booking/bookingsession.h"
#include "warehouse/tableeditor.h"


namespace {

constexpr int kDeviceUnavailable = 68;

// The program's editor window, InsModTabelle.
struct TableEditorForm : TableEditorWindow {
    void showModal(const TableEditorSetup& s) override {
        TabellaSpec spec;
        spec.TitoloTabella = s.TitoloTabella;  // the editor translates it, once
        spec.NomeDb = s.TxtNomeDB;
        spec.NomeTabella = s.TxtNomeTabella;
        spec.sNomeCampo = s.TxtNomeCampo;
        spec.sNomeCampoOrdLista = s.TxtOrdLista;
        spec.sTipoCampo = s.TxtModCampo;
        spec.sDescrizio = s.headers;
        InsModTabelle(spec);
    }
};

std::function<TableEditorWindow*()> editorForm() {
    return [] {
        static TableEditorForm editor;
        return static_cast<TableEditorWindow*>(&editor);
    };
}

const bool registered = registerStateReset([] { tableEditorWindow() = editorForm(); });

}  // namespace

std::function<TableEditorWindow*()>& tableEditorWindow() {
    static std::function<TableEditorWindow*()> window = editorForm();
    return window;
}

bool InsModTab(const QString& TitoloTabella, const QString& NomeDb, const QString& NomeTabella,
               const QString& sNomeCampo1, const QString& sNomeCampo2, const QString& sNomeCampo3,
               const QString& sNomeCampo4, const QString& sNomeCampoOrdLista, const QString& sTipoCampo1,
               const QString& sTipoCampo2, const QString& sTipoCampo3, const QString& sTipoCampo4,
               const QString& sDescrizio1, const QString& sDescrizio2, const QString& sDescrizio3,
               const QString& sDescrizio4) {
    if (sNomeCampo1.isEmpty()) return false;
    try {
        TableEditorSetup s;
        s.TxtModCampo = {sTipoCampo1, sTipoCampo2, sTipoCampo3, sTipoCampo4};
        s.TitoloTabella = TitoloTabella;
        s.TxtTitolo = Traduci(TitoloTabella);
        s.TxtNomeTabella = NomeTabella;
        s.TxtNomeDB = NomeDb;
        s.TxtNomeCampo[0] = sNomeCampo1;
        const std::array<QString, 4> captions{sDescrizio1, sDescrizio2, sDescrizio3, sDescrizio4};
        for (int i = 0; i < 4; ++i) s.LblCampo1[i] = Traduci(captions[i]);
        int count = 1;
        const std::array<QString, 3> others{sNomeCampo2, sNomeCampo3, sNomeCampo4};
        for (int i = 0; i < 3; ++i) {
            if (others[i].isEmpty()) continue;
            ++count;
            s.TxtNomeCampo[i + 1] = others[i];
        }
        s.TxtNumColonne = QString::number(count);
        s.TxtOrdLista = sNomeCampoOrdLista;
        s.headers = captions;
        s.widthSection = QStringLiteral("InsModTab") + NomeTabella;
        TableEditorWindow* w = tableEditorWindow()();
        if (!w) throw AppError(kDeviceUnavailable, QStringLiteral("Device unavailable: InsModTabelle"));
        w->showModal(s);
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmPrincipale"), QStringLiteral("InsModTab"));
        return false;
    }
}

namespace {
// The booking entry's look-up keys open the editor through the main window.
const bool bookingEditorInstalled = bookingentry::setDefaultBookingEntryServices([](bookingentry::BookingEntryServices& s) {
    s.InsModTab = [](const QStringList& a) {
        if (a.size() != 16) return false;
        return InsModTab(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15]);
    };
});
}  // namespace
