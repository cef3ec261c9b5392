#pragma once
// A master station with its databases open, folders set and the keyword table built: the start
// of most tests of the restaurant routines.
#include "sitefixture.h"

class RestaurantSite : public SiteFixture {
public:
    explicit RestaurantSite(bool bookings = false);
    static Options options(bool bookings = false);  // databases created and opened
};
