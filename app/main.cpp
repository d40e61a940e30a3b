// SPDX-License-Identifier: MIT
#include "app.h"

// Passes the command line to RunApp, whose result is the exit code.
int main(int argc, char** argv) { return bibo::RunApp(argc, argv); }
