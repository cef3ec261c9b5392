#pragma once
// The receipt limit (SetUp.ini [Config] LimiteScontrino) as every total check reads it.
#include "platform/currency.h"

#include <optional>

// The limit's leading number with a point as decimal mark, whatever the station's language
// ("150.50" is 150,50, "150,50" is 150; a text that is no number is 0). Empty: no limit, no question.
std::optional<platform::Currency> receiptLimit();
