/*
 * Chooses the options of a site in use, lets SiteFixture build and open it, then runs the two
 * start-up routines.
 */
#include "restaurantsite.h"

#include "core/base/keywords.h"
#include "core/settings/stationroot.h"

SiteFixture::Options RestaurantSite::options(bool bookings) {
    Options o;
    o.openDatabases = true;
    o.withCompany = true;  // a site in use: its lists print
    o.withBookings = bookings;
    return o;
}

RestaurantSite::RestaurantSite(bool bookings) : SiteFixture(options(bookings)) {
    PathProgramma();
    parolechiavetradotte();
}
