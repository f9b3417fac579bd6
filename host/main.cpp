// trellon-host: plays Far Manager 1.70 for a plug-in module, so that Trellon can be used without
// Windows, Far or a device, and so that whole sessions run as tests.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/far/break_delivery.h"
#include "host/far/far_services.h"
#include "host/run/crash_report.h"
#include "host/run/device_registration.h"
#include "host/sessions/conversation.h"
#ifdef TRELLON_HOST_FULL_SCREEN
#include "host/full_screen/full_screen_host.h"
#include "host/full_screen/full_screen_terminal.h"
#endif
#include "host/commands/panel_commands.h"
#include "host/far/host_session.h"
#include "host/far/plugin_module.h"
#include "host/far/progress_boxes.h"
#include "host/pc/native_path.h"
#include "host/pc/written_files.h"
#include "host/run/host_options.h"
#include "host/run/language_choice.h"
#include "host/run/stop_request.h"
#include "host/run/trace_setting.h"
#include "host/screen/size_notice_guard.h"
#include "host/sessions/transcript.h"
#include "host/texts/host_texts.h"
#include "platform/win32.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitSessionFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStartFailed = 3;

// The PC folder, the temporary folder and the device folder, as the options give them.
bool SetUpPlaces(const HostOptions& options, HostPlaces& places, std::string& error) {
    // Relative paths are the caller's, so they are made whole before the PC folder may become
    // the current directory.
    std::error_code problem;
    if (!options.systemServer) {
        places.deviceFolder = std::filesystem::absolute(PathFromArgument(options.device), problem);
    }
    places.tempRoot = options.tempDirectory.empty() ? SystemTempFolder()
                                                    : PathFromArgument(options.tempDirectory);
    places.tempRoot = std::filesystem::absolute(places.tempRoot, problem);
    if (!places.pc.Start(options.pcDirectory, options.keepPcDirectory, &error)) return false;
    if (!options.fileTime.empty())
        SetWrittenFileTime(std::strtoll(options.fileTime.c_str(), nullptr, 10));
    return true;
}

// What becomes of the PC folder at the end, for the person at the terminal.
std::string PcFolderFate(const PcSide& pc) {
    if (!pc.MadeFresh()) return "";
    if (pc.KeepsFresh()) return " (made for this run; it stays when the host ends)";
    return " (made for this run, removed when the host ends; --keep-pc-dir keeps it)";
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    bool help = false;
    std::string error;
    if (!ParseHostOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "trellon-host: %s\n%s", error.c_str(), kHostUsage);
        return kExitUsage;
    }
    if (help) {
        std::fputs(kHostUsage, stdout);
        return kExitOk;
    }
#ifndef TRELLON_HOST_FULL_SCREEN
    if (options.fullScreen) {
        std::fprintf(stderr, "trellon-host: this host is built without the full-screen mode\n");
        return kExitUsage;
    }
#endif
    // Before anything reads the code pages.
    LanguageDecision language = ChooseInterfaceLanguage(options.language);
    options.language = language.language;
    UseHostLanguage(options.language);
    // The module's path is the caller's: made whole before the PC folder may become the current
    // directory.
    std::error_code wholePath;
    options.module =
        Utf8FromPath(std::filesystem::absolute(PathFromArgument(options.module), wholePath));
    std::string tracePcPath;
    if (!options.traceFile.empty()) {
        tracePcPath =
            PcFormOf(std::filesystem::absolute(PathFromArgument(options.traceFile), wholePath));
        if (tracePcPath.empty()) {
            std::fprintf(stderr, "trellon-host: no drive holds the trace file %s\n",
                         options.traceFile.c_str());
            return kExitUsage;
        }
    }

    // Read by the Ctrl+Break thread.
    std::atomic<HostSession*> liveSession{nullptr};
    // On the full screen Ctrl+C is a key a person may press at any time: only one pressed while
    // an operation runs is its Ctrl+Break, so that a stray one never stops the next copy at once.
    const bool breakOnlyDuringOperations = options.fullScreen;
    // Before any other thread exists: the signal mask is inherited.
    StartBreakDelivery([&liveSession, breakOnlyDuringOperations] {
        HostSession* session = liveSession;
        if (session == nullptr) return;
        if (breakOnlyDuringOperations && !OperationRunning()) return;
        // Nothing is stopped unseen while the size notice covers the progress box.
        if (SizeNoticeShown()) return;
        session->DeliverBreak();
    });
    // Every way out of main stops the delivering thread first; so does std::exit (Far's Quit in
    // the language file's error box), which would otherwise end the program with a running thread.
    struct BreakDeliveryStop {
        ~BreakDeliveryStop() { StopBreakDelivery(); }
    } breakDeliveryStop;
    std::atexit(StopBreakDelivery);
    StartTranscript();
    ReportCrashes();
    CatchStopSignals();

#ifdef TRELLON_HOST_FULL_SCREEN
    // Taken before the plug-in starts: its start-up may already ask something.
    std::unique_ptr<FullScreenTerminal> fullScreen;
    if (options.fullScreen) {
        fullScreen = FullScreenTerminal::Start(error);
        if (!fullScreen) {
            ShowHostError(error);
            return kExitStartFailed;
        }
    }
    std::unique_ptr<Conversation> lineConversation;
    if (!fullScreen)
        lineConversation = options.session.empty()
                               ? MakeTerminalConversation()
                               : MakeScriptConversation(options.session, &error);
    Conversation* conversation =
        fullScreen ? static_cast<Conversation*>(&fullScreen->Talk()) : lineConversation.get();
#else
    std::unique_ptr<Conversation> lineConversation =
        options.session.empty() ? MakeTerminalConversation()
                                : MakeScriptConversation(options.session, &error);
    Conversation* conversation = lineConversation.get();
#endif
    if (conversation == nullptr) {
        ShowHostError(error);
        return kExitUsage;
    }
    // Static, so that the PC folder made for this run goes also when a service ends the run with
    // std::exit (Far's Quit in the language file's error box), which leaves main's locals alone.
    static HostPlaces places;
    if (!SetUpPlaces(options, places, error)) {
        ShowHostError(error);
        return kExitUsage;
    }

    Show("Far Manager 1.70 stand-in host\n");
    if (!language.note.empty()) ShowHostError(language.note);
    DeviceRegistration device;
    if (!device.Start(places.deviceFolder.string(), options.systemServer, &error)) {
        ShowHostError(error);
        return kExitStartFailed;
    }

    PluginModule module;
    if (!module.Load(options.module, &error)) {
        ShowHostError(error);
        return kExitStartFailed;
    }
    ServiceSetup setup;
    setup.moduleFarPath = module.FarPath();
    setup.moduleFolder = module.Folder();
    setup.language = options.language;
    setup.conversation = conversation;
    // Removed on every way out, so that no later run inherits it.
    TraceSetting traceSetting;
    if (!tracePcPath.empty()) {
        setup.rootKey = RunRootKey();
        if (!traceSetting.Write(setup.rootKey, tracePcPath, &error)) {
            ShowHostError(error);
            return kExitStartFailed;
        }
    }
    setup.redrawAnotherPanel = [&liveSession](HANDLE plugin) {
        HostSession* session = liveSession;
        return session != nullptr && session->RedrawAnotherPanel(plugin);
    };
    setup.anotherPanelShortInfo = [&liveSession](HANDLE plugin, PanelInfo& info) {
        HostSession* session = liveSession;
        return session != nullptr && session->AnotherPanelShortInfo(plugin, info);
    };
    SetUpServices(setup);

    HostSession session(module, *conversation);
    session.SetPlaces(&places);
    if (!session.StartUp()) return kExitStartFailed;
    liveSession = &session;
    if (conversation->Interactive() && !options.fullScreen) {
        Show("PC folder " + places.pc.PcForm() + PcFolderFate(places.pc) + "\n");
        if (!tracePcPath.empty()) Show("server calls are traced into " + tracePcPath + "\n");
        Show("type help for the commands\n");
    }

#ifdef TRELLON_HOST_FULL_SCREEN
    if (fullScreen) RunFullScreen(session, fullScreen->Talk());
#endif
    std::string command;
    while (!session.QuitRequested() && !StopRequested() && !conversation->Failed() &&
           conversation->NextCommand(command)) {
        RunCommand(session, command);
        FlushTranscript();
    }
    // A failed session still leaves the plug-in the way Far would: its panels closed, ExitFAR.
    bool failed = conversation->Failed();
    if (failed) ShowHostError("session failed: " + conversation->Failure());
    if (!conversation->Interactive() && !session.QuitRequested() && !failed && !StopRequested())
        Show("(end of session)\n");
    liveSession = nullptr;
    session.ShutDown();
    // Questions asked while closing need their answers too.
    if (!failed && conversation->Failed()) {
        failed = true;
        ShowHostError("session failed: " + conversation->Failure());
    }
    // An answer left after quit is as wrong as one left before it; a run asked to end leaves
    // the rest of its script unread.
    if (!failed && !conversation->Interactive() && !StopRequested() &&
        conversation->NextCommand(command)) {
        failed = true;
        ShowHostError("session failed: commands after quit: " + command);
    }
    if (!failed && conversation->Failed()) {
        failed = true;
        ShowHostError("session failed: " + conversation->Failure());
    }
    StopBreakDelivery();
    device.Stop();
    if (OpenScreenCount() != 0)
        std::fprintf(stderr, "trellon-host: %d saved screens were never restored\n",
                     OpenScreenCount());
    if (PluginFaultCount() != 0) {
        ShowHostError(std::to_string(PluginFaultCount()) + " plug-in faults");
        failed = true;
    }
    FlushTranscript();
    // The PC folder made for the run goes with `places`, after main.
    if (StopRequested()) {
        ShowHostError(StopNote());
        FlushTranscript();
        return StopExitStatus();
    }
    return failed ? kExitSessionFailed : kExitOk;
}
