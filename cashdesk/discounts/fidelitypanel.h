#pragma once
// The fidelity panel that the till, the customer register and the discount editor carry: the
// frame FrClienteCard with the eight labels LblFrameCliente(0..7). It shows who the customer is
// and where the card stands; it writes nothing.
#include <QString>
#include <array>

class CustomerCardPanel {
public:
    virtual ~CustomerCardPanel() = default;
    virtual void showCardPanel() = 0;                                // FrClienteCard visible
    virtual void setCardLine(int index, const QString& caption) = 0;  // LblFrameCliente(index)
};

// Fills the panel for the customer: name lines from the in-memory customer table, card lines
// from the customer's ScontoClienti row. Labels 6 and 7 stay empty; the panel is never hidden.
void FrameCardCliente(CustomerCardPanel& window, qint32 codice);
