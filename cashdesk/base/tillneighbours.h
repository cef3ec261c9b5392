#pragma once
// Services of other areas that the shared till routines (archive clearing, operators, takings,
// order history, order-terminal exchange) call. Each area installs its own when it lands; until
// then the defaults below stand in, and tests install doubles.
#include "core/base/listmodel.h"
#include "core/startup/operatorlogin.h"
#include "platform/currency.h"

#include <QString>
#include <functional>
#include <optional>

// The non-fiscal printout of one fiscal device family.
class NonFiscalPrinter {
public:
    virtual ~NonFiscalPrinter() = default;
    virtual void apri() = 0;
    virtual void riga(const QString& label, const QString& value) = 0;
    virtual void chiudi(const QString& total) = 0;  // total as plain number text
};

// The bill window of the station's layout (FrmNewConto or frmNewConto800x600).
class BillWindowAccess {
public:
    virtual ~BillWindowAccess() = default;
    virtual const ListModel& lstConto() const = 0;
    virtual const ListModel& LstContoDettaglio() const = 0;
    virtual QString txtComanda() const = 0;
    virtual std::optional<platform::Currency> extra() const = 0;  // the bill's extra charge; none: none typed
    virtual bool aggregated() const = 0;     // the aggregation switch: lstConto shows the aggregated bill
    virtual void clearHistoryVector() = 0;   // the order-history vector back to one empty element
};

// The receipt (kind 1) or invoice (kind 2) window.
class DocumentWindowAccess {
public:
    virtual ~DocumentWindowAccess() = default;
    virtual const ListModel& lstRicevuta() const = 0;
    virtual QString TxtNumComanda() const = 0;
    virtual std::optional<platform::Currency> discount() const = 0;  // the document's discount; none: none typed
};

// An operator found by code and password.
using OperatorCheck = OperatorMatch;

struct TillNeighbours {
    // The logged-in operator of the station (code as text, name).
    std::function<QString()> operatorCode;
    std::function<QString()> operatorName;
    std::function<void(const QString& codice, const QString& nome)> setOperator;
    // The operator of code whose password is typed (Turni, salted hash or a legacy password number).
    std::function<OperatorCheck(const QString& codice, const QString& typed)> checkOperator;
    // The same for a new operator logging in: a legacy match sets a new password first.
    std::function<OperatorCheck(const QString& codice, const QString& typed)> loginOperator;
    // The cash desk's current receipt number back to 0.
    std::function<void()> resetReceiptNumber;
    // Order-terminal commands go to CodaComandiTR (the restaurant start-up checks ran).
    std::function<bool()> usaCodaComandiTR;
    // The first distributor data line as loaded at start-up.
    std::function<QString()> distributorLine1;
    // Draws a room of the table plan; an empty name draws the current one again.
    std::function<void(const QString& sala)> caricaSale;
    // The fiscal printer's department number of a VAT rate code (in-memory VAT table).
    std::function<std::optional<qint32>(qint32 aliquota)> fiscalDepartmentOfVat;
    // The non-fiscal printout of a device model (trimmed, upper-cased); nullptr when none.
    std::function<NonFiscalPrinter*(const QString& model)> nonFiscalPrinter;
    // The bill window of the layout and the document window of the kind; nullptr when not loaded.
    std::function<BillWindowAccess*(bool layout1024)> billWindow;
    std::function<DocumentWindowAccess*(int kind)> documentWindow;
};

TillNeighbours& tillNeighbours();
void resetTillNeighbours();  // back to the defaults (tests)
