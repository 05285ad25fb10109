#pragma once
// The program from its command line to its exit code: options, random seeds, data folder
// and log, the scene list, then a headless or a windowed run.

namespace blobfall {

/// Runs the program; returns 0 on success, 1 on a failure at run time, 2 for bad arguments.
int runProgram(int argc, char** argv);

}  // namespace blobfall
