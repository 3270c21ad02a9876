/*
 * Builds a CLI11 app from chained binding calls, then runs it once in Parse, which turns CLI11's
 * exceptions into exit codes. Bindings keep references to the caller's variables and Parse writes
 * into them, so those variables must outlive it. Bind everything before Parse, and ask Given only
 * afterwards.
 */
#include "platform/cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace sw {

struct CommandLine::Impl {
    std::string program;
    std::string version;
    CLI::App app;
    // Members are initialised in declaration order, so program is already filled when app takes
    // its name from it. Moving app above program would read a string that does not exist yet.
    Impl(std::string p, std::string description) : program(std::move(p)), app(std::move(description), program) {}

    // The option bound under names, found by any of its names.
    CLI::Option* Find(const std::string& names) {
        // "-o,--output" is looked up as "-o". Without a comma, find returns npos and substr keeps
        // the whole name.
        std::string first = names.substr(0, names.find(','));
        return app.get_option_no_throw(first);
    }
};

CommandLine::CommandLine(std::string program, std::string description)
    : impl_(std::make_unique<Impl>(std::move(program), std::move(description))) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
CommandLine::~CommandLine() = default;

CommandLine& CommandLine::Flag(const std::string& names, bool& out, const std::string& help) {
    impl_->app.add_flag(names, out, help);
    return *this;
}

CommandLine& CommandLine::Option(const std::string& names, std::string& out, const std::string& help, bool required) {
    CLI::Option* o = impl_->app.add_option(names, out, help);
    if (required) o->required();
    return *this;
}

namespace {
// CLI11 converts the text according to the type of out, so "abc" for an int fails in Parse as a
// usage error.
template <class T>
void AddValueOption(CLI::App& app, const std::string& names, T& out, const std::string& help) {
    app.add_option(names, out, help);
}
}  // namespace

CommandLine& CommandLine::Option(const std::string& names, int& out, const std::string& help) {
    AddValueOption(impl_->app, names, out, help);
    return *this;
}
CommandLine& CommandLine::Option(const std::string& names, int64_t& out, const std::string& help) {
    AddValueOption(impl_->app, names, out, help);
    return *this;
}
CommandLine& CommandLine::Option(const std::string& names, uint64_t& out, const std::string& help) {
    AddValueOption(impl_->app, names, out, help);
    return *this;
}
CommandLine& CommandLine::Option(const std::string& names, double& out, const std::string& help) {
    AddValueOption(impl_->app, names, out, help);
    return *this;
}
CommandLine& CommandLine::Option(const std::string& names, float& out, const std::string& help) {
    AddValueOption(impl_->app, names, out, help);
    return *this;
}

CommandLine& CommandLine::OptionalValue(const std::string& names, std::string& out, const std::string& help) {
    // Accepting zero values is what lets a bare "--check" through; a plain option would reject it.
    impl_->app.add_option(names, out, help)->expected(0, 1);
    return *this;
}

CommandLine& CommandLine::Positional(const std::string& name, std::string& out, const std::string& help) {
    // CLI11 treats a name without leading dashes as positional, so name must not start with one.
    impl_->app.add_option(name, out, help);
    return *this;
}

CommandLine& CommandLine::Excludes(const std::string& a, const std::string& b) {
    CLI::Option* oa = impl_->Find(a);
    CLI::Option* ob = impl_->Find(b);
    // One call covers both directions in CLI11. Both options must be bound already, since a name
    // that is not found leaves no rule and gives no error.
    if (oa && ob) oa->excludes(ob);
    return *this;
}

CommandLine& CommandLine::Footer(std::string text) {
    impl_->app.footer(std::move(text));
    return *this;
}

CommandLine& CommandLine::Version(std::string version) {
    impl_->version = version;
    impl_->app.set_version_flag("--version", impl_->program + " " + version, "Print the version and exit");
    return *this;
}

int CommandLine::Parse(int argc, char** argv) {
    // CLI11's help and version exceptions also derive from ParseError, so their handlers must come
    // first. Otherwise --help would end with code 64.
    try {
        impl_->app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::string help = impl_->app.help();
        if (!help.empty() && help.back() != '\n') help += '\n';
        std::fputs(help.c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        return UsageError(std::string(e.what()) + " (see --help)");
    }
    // Negative, so it cannot be confused with exit codes 0 or 64.
    return -1;
}

bool CommandLine::Given(const std::string& name) const {
    const CLI::Option* o = impl_->Find(name);
    // A name that was never bound counts as not given.
    return o && o->count() > 0;
}

int CommandLine::UsageError(const std::string& reason) const {
    std::string line = reason;
    // Line breaks become spaces to keep the error on one line: "a\nb" prints as "a b".
    for (char& c : line)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "%s: %s\n", impl_->program.c_str(), line.c_str());
    return kUsageError;
}

}  // namespace sw
