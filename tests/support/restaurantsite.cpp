#include "restaurantsite.h"

#include "core/keywords.h"
#include "core/stationroot.h"

SiteFixture::Options RestaurantSite::options(bool bookings) {
    Options o;
    o.openDatabases = true;
    o.withBookings = bookings;
    return o;
}

RestaurantSite::RestaurantSite(bool bookings) : SiteFixture(options(bookings)) {
    PathProgramma();
    parolechiavetradotte();
}
