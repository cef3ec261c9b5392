/*
 * Defines StampaRicFat, which ignores its draft and always returns false.
 */
#include "restaurant/documentprint.h"

bool StampaRicFat(const DocumentDraft& draft) {
    (void)draft;
    return false;
}
