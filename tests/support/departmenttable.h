#pragma once
// The in-memory department table of a test: the departments given, in order and at one VAT rate,
// then the blank spare element the table ends with.
//
//   setDepartments({{1, "Bar"}, {2, "Cucina"}}, 22);
#include "masterdata/departments.h"

#include <initializer_list>

struct DepartmentRow {
    qint16 code;
    const char* name;
};

inline void setDepartments(std::initializer_list<DepartmentRow> rows, qint16 vat = 0) {
    std::vector<RecordRepartoRam>& reparti = RepartiRam();
    reparti.clear();
    for (const DepartmentRow& d : rows) {
        RecordRepartoRam r;
        r.Cod = d.code;
        r.Descrizione = QString::fromUtf8(d.name);
        r.Iva = vat;
        reparti.push_back(r);
    }
    reparti.emplace_back();
}
