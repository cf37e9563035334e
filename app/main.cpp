#include "app/CommandLine.h"

int main(int argc, char** argv) { return WeldRun::RunFromCommandLine(argc, argv); }
