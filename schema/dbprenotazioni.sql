-- DataBase\dbPrenotazioni: the hotel (rooms, bookings); opened only where the file exists.

-- Payment modes of the hotel and of the tills.
CREATE TABLE ModPagamenti (
    Modalita TEXT(50)
);
