#pragma once
// A restaurant site with its databases open and the order window on table 12 of "Sala1".
#include "uifixture.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/interfacesettings.h"
#include "platform/paths.h"
#include "restaurant/orders/orderwindow.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

struct OrderSite : UiFixture {
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.withBookings = false;
        o.openDatabases = true;
        return o;
    }
    OrderSite() : UiFixture(options()) {
        PathProgramma();
        parolechiavetradotte();
        stationSettings().ColoreLibero = 100;
        stationSettings().ColoreOccupato = 200;
        cashDeskSettings().QuantiPC = "3";
    }
    // The window on table 12 of "Sala1", as the plan opens it.
    OrderForm& window() { return fill(form<frmPortateComanda>()); }
    // The same on a station laid out for 800x600.
    OrderForm& window800() {
        station().layout1024 = false;
        return fill(form<FrmPortateComanda800x600>());
    }
    static OrderForm& fill(OrderForm& w) {
        w.txtTavolo->setText("12");
        w.txtsala->setText("Sala1");
        w.txtCoperti->setText("2");
        w.txtData->setText("15/01/2026");
        w.txtOraInizio->setText("12:00");
        w.txtTurno->setText("Pranzo");
        return w;
    }
    void dish(const QString& code, const QString& name, double price, const QString& category = "Primi", bool byWeight = false) {
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu, TipoPiatto, alchilo) VALUES (?, ?, ?, ?, ?)",
                     {code, name, price, category, byWeight});
    }
    QString semaphore() const {
        return QFile::exists(rootPath("DataBase/Semaforo.Ok")) ? "Ok" : QFile::exists(rootPath("DataBase/Semaforo.NOk")) ? "NOk" : "";
    }
};

// A tap on the dish shown as `name` (placed on button 0).
inline void tap(OrderForm& w, const QString& name) {
    w.txtPiattoNew[0]->setText(name);
    w.txtPiattoNew_Click(0);
}
