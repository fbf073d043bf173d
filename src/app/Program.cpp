#include "app/Program.h"

namespace app {

int RunProgram(int, char**) { return 0; }

}  // namespace app
