// rc2cpp: compiles a resource script into a C++ source of resource tables.
//   rc2cpp SCRIPT -o OUT.cpp --header H --function NS::NAME [--depfile OUT.d] [-I DIR]...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/rc2cpp/Emitter.h"
#include "tools/rc2cpp/Parser.h"

namespace {

// Filled by ReadArguments, except for emit.source, which has no option and is derived from the
// script path in main.
struct Arguments {
    std::string script, output, depfile;
    rc2cpp::EmitOptions emit;
    std::vector<std::string> includeDirs;
};

// Returns false on anything it can't place. An option that comes last, without its value, fails
// its own test, is refused as a script name because it begins with '-', and so reaches the final
// else. A second script name ends there too. Repeating an option keeps the last value, while -I
// adds up in the order given.
bool ReadArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "-o" && hasValue) {
            args.output = argv[++i];
        } else if (a == "--header" && hasValue) {
            args.emit.header = argv[++i];
        } else if (a == "--function" && hasValue) {
            args.emit.function = argv[++i];
        } else if (a == "--depfile" && hasValue) {
            args.depfile = argv[++i];
        } else if (a == "-I" && hasValue) {
            args.includeDirs.push_back(argv[++i]);
        } else if (!a.empty() && a[0] != '-' && args.script.empty()) {
            args.script = a;
        } else {
            return false;
        }
    }
    // The depfile and the include directories may be left out; the other four are required.
    return !args.script.empty() && !args.output.empty() && !args.emit.header.empty() &&
           !args.emit.function.empty();
}

// The flush comes before the result is read, so a write that fails only when the buffer is emptied
// still returns false, as does a failed open.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string DepfileText(const std::string& target, const std::vector<std::string>& inputs) {
    std::string text = target + ":";
    for (const std::string& input : inputs) {
        text += " \\\n  ";
        for (char c : input) text += (c == ' ' ? std::string("\\ ") : std::string(1, c));
    }
    return text + "\n";
}

}  // namespace

// Exits with 2 for a bad command line, 1 for a compile or write error and 0 on success.
int main(int argc, char** argv) {
    Arguments args;
    if (!ReadArguments(argc, argv, args)) {
        std::cerr << "usage: rc2cpp SCRIPT -o OUT.cpp --header HEADER --function NS::NAME"
                     " [--depfile OUT.d] [-I DIR]...\n";
        return 2;
    }
    // Only the file name goes to the emitter: "res/app.rc" gives "app.rc", and a path without '/'
    // is used whole.
    size_t slash = args.script.rfind('/');
    args.emit.source = slash == std::string::npos ? args.script : args.script.substr(slash + 1);
    try {
        rc2cpp::ResourceModel model =
            rc2cpp::CompileScript(args.script, rc2cpp::DiskLoader(), args.includeDirs);
        if (!WriteFile(args.output, rc2cpp::EmitSource(model, args.emit))) {
            std::cerr << args.output << ": error: cannot write\n";
            return 1;
        }
        // Written after the compile because the list of inputs is known only from the model, which
        // also records the headers and images that were read.
        if (!args.depfile.empty() &&
            !WriteFile(args.depfile, DepfileText(args.output, model.filesRead))) {
            std::cerr << args.depfile << ": error: cannot write\n";
            return 1;
        }
    } catch (const rc2cpp::CompileError& e) {
        std::cerr << e.what() << "\n";
        // Removes the output of an earlier run, so a failed compile can't leave an outdated source
        // behind that looks current. The result is ignored because there may be no such file.
        std::remove(args.output.c_str());
        return 1;
    }
    return 0;
}
