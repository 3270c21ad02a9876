#pragma once
// A program's command line: flags and options bound to variables, help and version text on
// standard output, and usage errors as one line on standard error with exit code 64 (the
// conventional "usage" code). CLI11 backs it, in command_line.cpp only.
//
//   CommandLine cli("navbake", "Bakes navigation meshes");
//   cli.Option("--assets", assets, "Assets folder").Flag("--all", all, "Every level");
//   if (int code = cli.Parse(argc, argv); code >= 0) return code;

#include <cstdint>
#include <memory>
#include <string>

namespace sw {

class CommandLine {
public:
    static constexpr int kUsageError = 64;

    CommandLine(std::string program, std::string description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Binds a flag ("--headless", or "-o,--output" for two names).
    CommandLine& Flag(const std::string& names, bool& out, const std::string& help);
    // Binds an option taking one value; a required one must be given.
    CommandLine& Option(const std::string& names, std::string& out, const std::string& help, bool required = false);
    CommandLine& Option(const std::string& names, int& out, const std::string& help);
    CommandLine& Option(const std::string& names, int64_t& out, const std::string& help);
    CommandLine& Option(const std::string& names, uint64_t& out, const std::string& help);
    CommandLine& Option(const std::string& names, double& out, const std::string& help);
    CommandLine& Option(const std::string& names, float& out, const std::string& help);
    // Binds an option whose value may be left out ("--check" or "--check FILE").
    CommandLine& OptionalValue(const std::string& names, std::string& out, const std::string& help);
    // Binds a value given without a name.
    CommandLine& Positional(const std::string& name, std::string& out, const std::string& help);
    // Makes two options exclusive of each other (by their names as bound).
    CommandLine& Excludes(const std::string& a, const std::string& b);
    // Text shown after the options in --help.
    CommandLine& Footer(std::string text);
    // Adds --version, which prints "<program> <version>".
    CommandLine& Version(std::string version);

    // Parses argv. Returns -1 to go on; otherwise the exit code: 0 after --help or
    // --version (printed to stdout), kUsageError after a usage error (one line on stderr).
    int Parse(int argc, char** argv);
    // True when the option or flag was given on the command line.
    bool Given(const std::string& name) const;
    // Prints "<program>: <reason>" on stderr and returns kUsageError.
    int UsageError(const std::string& reason) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
