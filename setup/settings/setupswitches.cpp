#include "setup/settings/setupswitches.h"

#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/apperror.h"
#include "setup/settings/setupapply.h"

namespace {

StationSettings& S() { return stationSettings(); }
InterfaceSettings& I() { return interfaceSettings(); }
CashDeskSettings& C() { return cashDeskSettings(); }

QString veroFalso(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }
bool upperVero(const QString& s) { return s.toUpper() == QLatin1String("VERO"); }

// A live flag shown and set by the click.
template <class Get>
SetupSwitch live(const char* c, const char* cap, const char* fr, const char* key, Get get) {
    return {c, cap, fr, key, SwitchKind::Immediate, [get] { return get(); }, [get](bool on) { get() = on; }};
}
SetupSwitch plain(const char* c, const char* cap, const char* fr, const char* key) {
    return {c, cap, fr, key, SwitchKind::Immediate, {}, {}};
}
// A restriction of the room stations: on bars the action, so a ticked box lifts it.
template <class Get>
SetupSwitch restriction(const char* c, const char* cap, const char* key, Get get) {
    return {c, cap, "FrPostazioniRete", key, SwitchKind::Immediate, {}, [get](bool on) { get() = !on; }};
}

}  // namespace

const QList<SetupSwitch>& setupSwitches() {
    static const QList<SetupSwitch> rows = {
        // Order taking
        live("CkStampaListaVarianti", "Stampa varianti in sequenza", "FrPresaOrdine", "StampaElenco",
             []() -> bool& { return S().StampaElenco; }),
        {"ckIncassoSala", "Visualizza incasso della sala", "FrPresaOrdine", "IncassoSalaVisibile", SwitchKind::Immediate, {},
         [](bool on) { S().IncassoSala = on; }},
        plain("CkModificaPrezzo", "Varia prezzo e quantità", "FrPresaOrdine", "CambiaPrezzoAutomatico"),
        plain("CkCoperti", "Chiedi sempre i coperti", "FrPresaOrdine", "InserisciCoperto"),
        plain("CkEliminaPulsantiStampa", "Elimina pulsanti di Stampa", "FrPresaOrdine", "EliminaPulsantiStampa"),
        plain("CkPrezzoZero", "Variazione di prezzo e quantità se prezzo  = 0", "FrPresaOrdine", "VariaQtaPrezzoSeZero"),
        plain("CkVisTav", "Visualizza Coperti sui tavoli", "FrPresaOrdine", "VediCopertiSuTavolo"),
        plain("CkIVARicevuta", "Stampa IVA in ricevuta", "FrPresaOrdine", "StampaIvaRicevuta"),
        // Network stations
        plain("CkStampaCameriere", "Stampa nome cameriere in Ric./Fatt.", "FrPostazioniRete", "StampaCameriere"),
        plain("CkPostazioniRete", "Controllo Accesso ai tavoli per Postazioni di rete", "FrPostazioniRete", "CheckPostazioneRete"),
        restriction("CkVariaPrezzo", "Varia prezzo", "VariaPrezzo", []() -> bool& { return I().barPriceChange; }),
        restriction("CkAOT", "Annulla Ordini Tavolo", "AOT", []() -> bool& { return I().barCancelAllOrders; }),
        restriction("CkEliminaPortata", "Elimina portata", "EliminaPortata", []() -> bool& { return I().barDeleteCourse; }),
        restriction("CkVaiantiPerPortata", "Varianti per portata", "VariantiPCSala", []() -> bool& { return I().barVariants; }),
        restriction("CkDisattivaStampe", "Disattiva stampa portate", "DisattivaStampe", []() -> bool& { return I().barPrintingOff; }),
        plain("CkStampaConti", "Stampa Conti", "FrPostazioniRete", "StampaConti"),
        plain("CkAccessoModuli", "Accesso ai Moduli", "FrPostazioniRete", "AccessoModuli"),
        // Production-centre tickets
        plain("CkStProg", "Stampa progressivo comanda", "FrStampaCentri", "StampaProgressivo"),
        plain("CkStOra", "Stampa Ora", "FrStampaCentri", "STAMPA_ORA"),
        plain("CkStCam", "Stampa nome Cameriere", "FrStampaCentri", "STAMPA_CAMERIERE"),
        plain("CkStCoperti", "Stampa Coperti", "FrStampaCentri", "STAMPA_COPERTI"),
        plain("CkStSala", "Stampa nome Sala", "FrStampaCentri", "STAMPA_SALA"),
        plain("CkStCentro", "Stampa nome Centro", "FrStampaCentri", "STAMPA_CENTRO"),
        // Takings printout
        plain("CkTavoli", "Elenco Tavoli", "FrCorrispettivi", "ElencoTavoli"),
        plain("CkFormePagamento", "Forme Pagamento", "FrCorrispettivi", "FormePagamento"),
        plain("CkCameriere", "Statistiche Cameriere", "FrCorrispettivi", "DatiCamerieri"),
        plain("CkAnnullamenti", "Elenco Annullamenti", "FrCorrispettivi", "ElencoPortateEliminate"),
        plain("CkPortateVendute", "Elenco Portate Vendute", "FrCorrispettivi", "ElencoPiattiVenduti"),
        plain("CkDomandaAzz", "Domanda azzeramento preconti", "FrCorrispettivi", "DomadaAzzeramento"),
        plain("CkReport", "Report precedente di giornata", "FrCorrispettivi", "StampaReportPrecedenti"),
        plain("CkReparti", "Totali per Reparto", "FrCorrispettivi", "StampaReparti"),
        // Hotel bills
        live("CkInfoFattura", "Stampa maggiori dettagli in fattura", "FrOpzioniHotel", "StampaMoreInfo",
             []() -> bool& { return S().StampaMoreInfo; }),
        live("CkPrezzoPax", "Prezzo a pax", "FrOpzioniHotel", "PrezzoPax", []() -> bool& { return S().PrezzoPax; }),
        live("CkFatturaAgenzia", "Fattura a carico dell'agenzia", "FrOpzioniHotel", "FatturaAgenzia",
             []() -> bool& { return S().FatturaAgenzia; }),
        // Cash desk
        plain("CkRegistraACredito", "Registra a credito", "FrModalitaOperative", "RegistraACredito"),
        live("CkStampacentriProduzione", "Stampa centri produzione", "FrModalitaOperative", "BancoStampaCentri",
             []() -> bool& { return S().BancoStampaCentri; }),
        plain("CkBancoStampaCentri", "Stampa preconto da cassa", "FrModalitaOperative", "StampaSemprePreconto"),
        plain("CkImportoProdotto", "Registra cambio importo prodotto", "FrModalitaOperative", "CambiaImporto"),
        {"CkAggiungiPrezzo", "Visualizza Prezzo", "FrVisualizzazioneProdotti", "VediPrezzo", SwitchKind::Immediate,
         [] { return upperVero(C().VediPrezzo); }, [](bool on) { C().VediPrezzo = veroFalso(on); }},
        {"CheckSottoScorta", "Abilita Messaggio sotto scorta", "FrVisualizzazioneProdotti", "MessaggioSottoScorta",
         SwitchKind::Apply, [] { return upperVero(C().MessaggioSottoScortaAttivo); }, {}},
        // Shown from the file on the exact test; the station's beep itself reads it on the VERO test.
        {"ckBeepPiatto", "Scelta Prodotto", "FrSuono", "BeepPiattoAttivo", SwitchKind::Immediate,
         [] { return readSetupSwitch("BeepPiattoAttivo"); }, [](bool on) { S().BeepPiatto.Attivo = on; }},
        // Stock, documents and serial numbers
        {"CkColli", "Uso del campo 'Numero Colli'", "FrColli", nullptr, SwitchKind::LiveOnly,
         [] { return S().UsoColli; }, [](bool on) { S().UsoColli = on; }},
        plain("CkMatricola", "Tracciamento Matricola Prodotto", "FrMenuFunzioni", "CheckMatricola"),
        {"CheckTaglieColori", "Taglie, colori e misure", "FrMenuFunzioni", "TaglieColori", SwitchKind::Apply,
         [] { return C().TaglieColori; }, {}},
        // Interface
        live("CkTaskbar", "Nascondi Taskbar", "FrMenuFunzioni", "Taskbar", []() -> bool& { return S().NascondiTaskbar; }),
        plain("CkMoveMenu", "Menù movibile", "FrMenuFunzioni", "MoveMenu"),
        plain("CkDebug", "Modalità Debug", "FrMenuFunzioni", "Debug"),
        // Fiscal device family
        plain("CkOcx", "OCX", "FrStampanteFiscale", "usaOCX"),
    };
    return rows;
}

const SetupSwitch& setupSwitch(const char* control) {
    for (const SetupSwitch& s : setupSwitches())
        if (qstrcmp(s.control, control) == 0) return s;
    throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Unknown switch: ") + QString::fromUtf8(control));
}

bool switchShown(const SetupSwitch& s) {
    if (s.shown) return s.shown();
    return readSetupSwitch(s.key);
}

void switchClicked(const SetupSwitch& s, bool ticked) {
    if (s.kind == SwitchKind::Immediate) writeSetupKey(s.key, veroFalso(ticked));
    if (s.setLive) s.setLive(ticked);
}

bool beepShown(const char* key) {
    const QString text = readSetupKey(key, QStringLiteral("?"));
    return text != QLatin1String("?") && upperVero(text);
}
