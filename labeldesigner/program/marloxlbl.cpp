// MarloxLbl, the label designer.
#include "labeldesigner/app/programstart.h"

int main(int argc, char** argv) { return labeldesigner::runMarloxLbl(argc, argv); }
