/*
 * Hands the command line to runOrdalis and returns its result as exit code.
 */
#include "core/startup/startup.h"

int main(int argc, char** argv) { return runOrdalis(argc, argv); }
