#include "app/shell/Launcher.h"

int main(int argc, char** argv) { return varnel::Launcher::run(argc, argv); }
