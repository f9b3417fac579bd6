// A recording stand-in for Far Manager's services: every call is logged with its arguments,
// and the answers to questions are scripted per test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "far/plugin_interface.h"

struct HostCall {
    std::string Service;  // "Message", "InputBox", "SaveScreen", "RestoreScreen", ...
    std::string Text;     // Message: the whole text (items joined by '\n'); InputBox: the prompt
    DWORD Flags = 0;
    int ItemsNumber = 0;
    int ButtonsNumber = 0;
    std::vector<std::string> Arguments;  // InputBox: title, prompt, history, initial
    intptr_t Handle = 0;                 // SaveScreen / RestoreScreen; Control: the plug-in's
                                         // handle (and ItemsNumber the command)
};

struct InputAnswer {
    int Result;
    std::string Text;
};

// What stands opposite a plug-in panel, as FCTL_GETANOTHERPANELSHORTINFO tells it.
struct OppositePanel {
    int Type = PTYPE_FILEPANEL;
    // A plug-in panel there: the query describes it (its GetOpenPluginInfo) first, as Far does,
    // and tells Plugin 1 and its CurDir.
    HANDLE Plugin = nullptr;
};

struct FakeHost {
    // The texts GetMsg hands out; ids without an entry give "msg<N>".
    std::map<int, std::string> Messages;
    std::vector<HostCall> Calls;
    // Answers for Message calls that show buttons (or FMSG_MB_* flags), in order.
    std::deque<int> MessageAnswers;
    std::deque<InputAnswer> InputAnswers;
    // A question without a scripted answer is a test failure; counted here.
    int UnexpectedQuestions = 0;
    int NextScreen = 100;
    // Runs inside Control, as Far redraws a panel there and then; not for the short-info query,
    // which the next two answer.
    std::function<void(HANDLE plugin, int command)> OnControl;
    // By asking panel; one not listed has a file panel opposite. The query's log entry carries
    // the CurDir told.
    std::map<HANDLE, OppositePanel> Opposite;
    // FCTL_GETANOTHERPANELSHORTINFO returns FALSE, the record untouched.
    bool ShortInfoFails = false;
    // Runs while a question waits for its answer, as a user's Ctrl+Break may come then.
    std::function<void()> WhileAsking;
    // The plug-ins' settings key Far gives, under HKEY_CURRENT_USER: one of this process's own,
    // so that tests running at once under one wine prefix do not meet in the registry.
    std::string RootKey;
    // What AdvControl's ACTL_GETFARVERSION answers; the stand-in host's Far by default.
    int FarVersion;

    FakeHost();
    // The tables the plug-in receives; built fresh for every SetStartupInfo.
    PluginStartupInfo StartupInfo(FarStandardFunctions* functions);

    std::vector<HostCall> CallsOf(const std::string& service) const;
    std::vector<std::string> MessageTexts() const;
};

// The one fake host the plug-in talks to; tests reset it.
FakeHost& TheHost();

// Texts with the placeholders of the real language file, so that formatting can be checked.
std::map<int, std::string> DefaultFakeMessages();
