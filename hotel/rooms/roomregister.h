#pragma once
// The register of the hotel's units: a unit is one Servizi row and one Stanze row sharing one
// identifier (Stanze.IdStanza = Servizi.ID = Servizi.NumAppartamento = the bookings' IdStato).
// Saving and deleting write all the unit's rows in one unit of work: all or nothing.
#include "platform/currency.h"

#include <QString>
#include <array>
#include <vector>

namespace rooms {

// The eight amenities, in the order of the Stanze columns.
constexpr int kAmenities = 8;
const std::array<const char*, kAmenities>& amenityColumns();  // TV, Condizionatore, Wifi, ...

struct Unit {
    qint32 id = 0;                 // the unit's number; 0: none yet (a new unit)
    qint64 serviziRow = 0;         // ID of the Servizi row being edited; 0: found by the number
    qint32 ordinal = 0;            // Ordinale, a whole number from 1
    qint32 oldOrdinal = 0;         // the position when the edit began
    QString label;                 // NomeServizio
    QString type;                  // Genere: a TabServizi name (any text)
    double beds = 0;               // Qta
    platform::Currency price;      // PrezzoUnitario
    std::array<bool, kAmenities> amenities{};
};

// The proposed position of a new unit: one more than the largest whole position among the
// listed ones (texts that are not whole numbers are skipped).
qint32 proposedOrdinal(const std::vector<QString>& listedPositions);

// True when another unit already goes by the unit's label (letter case and outer blanks aside):
// charges to a room name their room by its label, so two units of one label cannot be told apart.
bool labelTaken(const Unit& unit);

// Saves the unit and returns its identifier; refused (AppError, nothing written) when its label
// is taken. A new unit, or one moved to a position another unit
// holds, first moves every unit at that position or after it up by one; the unit's bookings take
// the code of its type when the type is a TabServizi name. AppError on failure (nothing written).
qint32 saveUnit(const Unit& unit);

enum class DeleteResult { Deleted, Booked, Missing };
// Deletes the unit's two rows unless a booking row holds it (checked in the same unit of work).
// serviziRow, when given, is the Servizi row of a unit that has no number (no Stanze row): the
// number its Servizi row holds then tells its bookings.
DeleteResult deleteUnit(qint32 id, qint64 serviziRow = 0);
// True when a booking row of SituazioneServizi holds the unit (found as deleteUnit finds it).
bool unitBooked(qint32 id, qint64 serviziRow = 0);

}  // namespace rooms
