#pragma once
// The two cooperative locks between the stations of a site.
//
// The database semaphore: "Semaforo.Ok" (free) renamed to "Semaforo.NOk" (taken) in the database
// folder. The take is a rename that never replaces an existing file, so of two stations only one
// wins; the loser waits on. The order-terminal flag: DatiMorvik240.dbaccessibile of the first
// row in DbTarvo (1 free, 0 taken), taken by one compare-and-set statement.
//
// Both waits are bounded and go through platform::pause, so window events keep running (and a
// test clock makes them instant).

// Takes the semaphore; true when taken. Sets limite to the number of waits (1400 x 10 ms).
bool BloccaSemaforo(int& limite);
// Gives the semaphore back (after a 50 ms blocking sleep), repairing it when it is missing.
void SbloccaSemaforo();

// Takes the order-terminal flag; after 400 waits it takes it anyway (logged).
void BloccaDb();
// Sets the flag back to free when it is taken.
void SbloccaDb();
