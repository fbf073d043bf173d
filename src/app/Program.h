#pragma once

namespace app {

// The whole program: parses the command line, then plays, runs headless or runs a tool.
// Returns the process exit status.
int RunProgram(int argc, char** argv);

}  // namespace app
