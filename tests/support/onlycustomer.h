#pragma once
// The in-memory customer table holding one customer, between the empty first entry and the spare
// last one, as the program's loader leaves it.
#include "masterdata/customers.h"

inline void onlyCustomer(const RecordClienteRam& customer) {
    resetCustomerTable();
    ClientiRam().resize(1);
    ClientiRam().push_back(customer);
    ClientiRam().emplace_back();
}
