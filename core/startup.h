#pragma once
// Entry of the Ordalis program: command line, station folder, then the start-up sequence.
int runOrdalis(int argc, char** argv);
