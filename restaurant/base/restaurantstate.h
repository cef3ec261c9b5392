#pragma once
// Restaurant-side station state: the order number, the course-call texts, the key colours, the
// service-article codes, the terminal queue switch and the dining rooms.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The take-away customer that the take-away desk or the delivery card hands to the order window
// (the name) and to the take-away kitchen tickets; number is the take-away number.
struct TakeAwayCustomer {
    QString customer, deliveryDate, deliveryTime, address, phone, number;
};

struct RestaurantState {
    // The order number last taken on this station. Order numbers are 32-bit.
    qint32 ProgressivoComanda = 0;

    // Course-call texts (Caricamsgsegue): the texts, then one empty element.
    QStringList MessaggiSegue{QString()};
    // Key colours (CaricaColori): "R-G-B", entries 0..63; 64 stays empty.
    std::array<QString, 65> ColoriTasti;

    // Product codes of the return and cash-float articles (ControlliProdotti_CHIAVE).
    qint32 CodArticoloReso = 0;
    double CodArticoloFondoCassa = 0;

    // Order-terminal commands go to CodaComandiTR (set on the master by ControlliRistorante).
    bool UsaCodaComandiTR = false;

    // Dining rooms (LeggiUltimaStanza): entries from 1 in the order of their codes, at least 30,
    // "*" where there is no room; element 0 is unused.
    std::vector<QString> ElencoStanze = std::vector<QString>(31, QStringLiteral("*"));
    QString StanzaCorrente;
    int IndiceStanzaCorrente = 1;

    TakeAwayCustomer Asporto;

    // Bill requests received in station message files (CheckMessage), one entry per request.
    struct TavoloDaPagare {
        qint16 tavolo = 0;
        QString sala;
        qint16 stato = 0;  // 1: requested
    };
    std::vector<TavoloDaPagare> TavoliDaPagare;
};

RestaurantState& restaurantState();
void resetRestaurantState();
