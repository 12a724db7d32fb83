// SPDX-License-Identifier: MIT

#include "shell/KorvelApplication.h"

// Hands control and the process exit code to KorvelApplication::run.
int main(int argc, char *argv[])
{
    return KorvelApplication::run(argc, argv);
}
