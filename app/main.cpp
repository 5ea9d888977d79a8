/*
 * Runs the launcher and ends the process with its result.
 */
#include "app/shell/Launcher.h"
#include "engine/foundation/ProcessEnd.h"

int main(int argc, char** argv) { tessaly::endProcess(varnel::Launcher::run(argc, argv)); }
