// MarloxLbl, the label designer.
#include "labeldesigner/main/programstart.h"

int main(int argc, char** argv) { return labeldesigner::runMarloxLbl(argc, argv); }
