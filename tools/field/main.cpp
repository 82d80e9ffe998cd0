// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
// rallo-field: runs a script of field commands against a stand-alone field,
// from the file named by its only argument or from standard input.
#include <cstring>
#include <fstream>
#include <iostream>

#include "tools/field/ScriptRunner.h"

int main(int argc, char** argv)
{
    using namespace rallo::script;
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: rallo-field [SCRIPT]\n";
        return ScriptErrorStatus;
    }
    if (argc == 1) return RunScript(std::cin, std::cout, std::cerr);
    std::ifstream script(argv[1]);
    if (!script) {
        std::cerr << "rallo-field: cannot open '" << argv[1] << "': " << std::strerror(errno) << '\n';
        return ScriptErrorStatus;
    }
    return RunScript(script, std::cout, std::cerr);
}
