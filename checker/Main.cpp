/*
 * Hands the program's arguments and standard streams to the checker's command.
 */
#include <iostream>

#include "checker/Command.h"

int main(int argc, char** argv) {
  return checker::runCommand({argv, argv + argc}, std::cout, std::cerr);
}
