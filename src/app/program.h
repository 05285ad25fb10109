#pragma once
// The program from its command line to its exit code: options, random seeds, data folder
// and log, the scene list, then a headless or a windowed run.

namespace blobfall {

/// Runs the program; returns one of the `ExitCode`s of the command line.
int runProgram(int argc, char** argv);

}  // namespace blobfall
