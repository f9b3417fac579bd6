/*
 * Turns the command line into HostOptions and holds the usage text. One pass over the words sets
 * flags directly and stores the word after each valued option; checks on the options together come
 * after the pass, so their order does not matter. Paths and the language name are stored as given,
 * without a look at the disk or a list of names.
 */
#include "host/run/host_options.h"

const char kHostUsage[] =
    "usage: trellon-host --module PATH --device DIR [--language English|Russian]\n"
    "                    [--session FILE] [--pc-dir DIR | --keep-pc-dir] [--temp-dir DIR]\n"
    "                    [--file-time SECONDS] [--trace FILE] [--system-server]\n"
    "                    [--full-screen]\n"
    "Plays Far Manager 1.70 for the plug-in module at PATH, over the simulated device in DIR.\n"
    "Without --session, commands are typed (help lists them); with it, the script's commands\n"
    "and answers are played and the transcript goes to standard output.\n"
    "--pc-dir is the folder of Far's other panel, used as it is. Without it the host makes a\n"
    "fresh folder in the system's temporary folder and removes it when it ends, unless\n"
    "--keep-pc-dir. F3 and F4 fetch files into --temp-dir (default: the system's); files the\n"
    "host writes itself carry the time --file-time (seconds since 1970, UTC) when it is given.\n"
    "Without --language the host speaks Russian under a Russian locale and English otherwise.\n"
    "--trace has the plug-in write every call it makes of the device's server into FILE, as\n"
    "Far has it do when the plug-in's settings key holds TraceFile (a key of the run's own).\n"
    "--full-screen shows Far's two panels on the whole terminal: the PC folder on the left, the\n"
    "plug-in's panel on the right (F10 quits); the Linux host only, and never with --session.\n";

// On false, `error` holds the reason and `options` may be partly filled. An option given twice
// keeps its last value.
bool ParseHostOptions(int argc, char** argv, HostOptions& options, bool& help, std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Help ends the parsing at once, so it works without --module. A bad word before it still
        // fails first; words after it are not read.
        if (option == "--help" || option == "-h") {
            help = true;
            return true;
        }
        if (option == "--system-server") {
            options.systemServer = true;
            continue;
        }
        if (option == "--full-screen") {
            options.fullScreen = true;
            continue;
        }
        if (option == "--keep-pc-dir") {
            options.keepPcDirectory = true;
            continue;
        }
        std::string* value = nullptr;
        if (option == "--module")
            value = &options.module;
        else if (option == "--device")
            value = &options.device;
        else if (option == "--language")
            value = &options.language;
        else if (option == "--session")
            value = &options.session;
        else if (option == "--pc-dir")
            value = &options.pcDirectory;
        else if (option == "--temp-dir")
            value = &options.tempDirectory;
        else if (option == "--file-time")
            value = &options.fileTime;
        else if (option == "--trace")
            value = &options.traceFile;
        if (value == nullptr) {
            error = "unknown option " + option;
            return false;
        }
        // As the last word, --trace has nothing after it and fails here. Otherwise the next word
        // is taken as it is, even if it begins with dashes.
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        *value = argv[++i];
    }
    if (options.module.empty()) {
        error = "--module is required";
        return false;
    }
    // Digits alone pass: "86400" does, "-5" and "1.5" do not. An empty value counts as not given.
    if (!options.fileTime.empty() &&
        options.fileTime.find_first_not_of("0123456789") != std::string::npos) {
        error = "--file-time takes seconds since 1970";
        return false;
    }
    if (options.fullScreen && !options.session.empty()) {
        error = "--full-screen is interactive: it takes no --session";
        return false;
    }
    if (options.device.empty() && !options.systemServer) {
        error = "--device is required (or --system-server)";
        return false;
    }
    return true;
}
