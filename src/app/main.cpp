// Blobfall: drag each falling blob into the goal of its colour.

#include "app/program.h"

int main(int argc, char** argv) { return blobfall::runProgram(argc, argv); }
