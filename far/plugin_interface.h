// Far Manager 1.70's plug-in interface, declared by us byte for byte as the host lays it out:
// 2-byte packing, 32-bit pointers on the product target, stdcall everywhere except the
// varargs formatting services. The sizes and offsets are checked below for the i686 build, the
// one that Far loads.
#pragma once

#include <cstddef>

#include "platform/win32.h"

#ifdef _WIN32
// Under __stdcall the called function removes its own arguments from the stack. On the 32-bit
// target both sides must therefore agree on the convention and the argument sizes, or the stack
// pointer is wrong after the call.
#define FAR_API __stdcall
// With a variable argument list only the caller knows how much it pushed, so the caller has to
// clean up, which __stdcall cannot express.
#define FAR_VARARGS __cdecl
#else
#define FAR_API
#define FAR_VARARGS
#endif

// ---- Host constants ---------------------------------------------------------------------------

constexpr int FAR_VERSION_1_70 = 326;  // MAKEFARVERSION(1, 70): major in the high byte

// The OPM_ values are bits that can arrive together, so test them with & and not ==: a silent
// search is 0x01 | 0x02 = 0x03, which equals neither constant.
constexpr int OPM_SILENT = 0x01;
constexpr int OPM_FIND = 0x02;
constexpr int OPM_VIEW = 0x04;
constexpr int OPM_EDIT = 0x08;
constexpr int OPM_TOPLEVEL = 0x10;
constexpr int OPM_DESCR = 0x20;
constexpr int OPM_QUICKVIEW = 0x40;

constexpr int OPEN_DISKMENU = 0;
constexpr int OPEN_PLUGINSMENU = 1;

// The FE_ values are plain numbers, not bits, and FE_CHANGEVIEWMODE is 0, so they are compared
// with ==. ProcessEvent acts on FE_BREAK alone and answers 0 to everything.
constexpr int FE_CHANGEVIEWMODE = 0;
constexpr int FE_REDRAW = 1;
constexpr int FE_IDLE = 2;
constexpr int FE_CLOSE = 3;
constexpr int FE_BREAK = 4;
constexpr int FE_COMMAND = 5;

// The modifiers are bits of ControlState and add up: Ctrl+Shift is 0x1 | 0x4 = 0x5. Comparing the
// whole value with one constant matches that modifier held alone, while & matches it in any
// combination.
constexpr unsigned PKF_CONTROL = 0x1;
constexpr unsigned PKF_ALT = 0x2;
constexpr unsigned PKF_SHIFT = 0x4;
// A preprocessing call for F3 arrives as 0x80000 | 114 = 0x80072, so a plain comparison of Key
// with kFarVkF3 does not match it.
constexpr int PKF_PREPROCESS = 0x80000;  // or-ed into Key, not into ControlState

constexpr DWORD FMSG_WARNING = 0x1;
constexpr DWORD FMSG_ERRORTYPE = 0x2;
constexpr DWORD FMSG_KEEPBACKGROUND = 0x4;
constexpr DWORD FMSG_LEFTALIGN = 0x10;
// With this flag Items is not an array: it points at one string whose lines are separated by
// newlines, so the caller has to cast it to the parameter's type.
constexpr DWORD FMSG_ALLINONE = 0x20;
// The FMSG_MB_ values number the ready-made button sets and are not independent bits. Use one at a
// time: or-ing these two gives 0x50000, which is a different set.
constexpr DWORD FMSG_MB_OK = 0x10000;
constexpr DWORD FMSG_MB_YESNO = 0x40000;

// Control commands; the handle is the plug-in's own panel handle.
constexpr int FCTL_REDRAWANOTHERPANEL = 6;
// Fills a PanelInfo for the panel opposite the plug-in's own, without its items.
constexpr int FCTL_GETANOTHERPANELSHORTINFO = 27;

// PanelInfo's PanelType (1 and 2 are the tree and the quick view).
constexpr int PTYPE_FILEPANEL = 0;
constexpr int PTYPE_INFOPANEL = 3;

// AdvControl with Param null answers (build << 16) | (major << 8) | minor: 0x08270146 is 1.70
// build 2087.
constexpr int ACTL_GETFARVERSION = 0;

constexpr DWORD FIB_ENABLEEMPTY = 0x1;
constexpr DWORD FIB_BUTTONS = 0x10;

constexpr DWORD OPIF_USEFILTER = 0x1;
constexpr DWORD OPIF_USESORTGROUPS = 0x2;
constexpr DWORD OPIF_USEHIGHLIGHTING = 0x4;
constexpr DWORD OPIF_ADDDOTS = 0x8;
constexpr DWORD OPIF_SHOWPRESERVECASE = 0x100;

constexpr DWORD PPIF_SELECTED = 0x40000000;
// UserData points at a block whose first DWORD is its whole size in bytes; Far keeps a copy.
constexpr DWORD PPIF_USERDATA = 0x20000000;

constexpr int kFarVkF3 = 114;  // VK_F3 as Far hands it to ProcessKey

// Every path text of the interface: 259 characters and the terminator.
constexpr int kFarPathSize = 260;

// ---- Structures -------------------------------------------------------------------------------

#pragma pack(push, 2)

// WIN32_FIND_DATAA as Far lays it out: under 2-byte packing it is 318 bytes, two fewer than the
// mingw-w64 declaration, whose tail padding would break the 366-byte item stride.
struct FarFindData {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // The high half comes first, so the pair cannot be read as one little-endian 64-bit number.
    // Widen before shifting: 5 GiB is high 1 and low 0x40000000, joined as (1 << 32) | 0x40000000
    // in 64-bit arithmetic.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // The text lies inside the structure, so a name has to fit in 259 characters plus the
    // terminator; a longer one must be cut or refused before it is copied here.
    char cFileName[kFarPathSize];
    char cAlternateFileName[14];
};

struct PluginPanelItem {
    FarFindData FindData;
    DWORD PackSizeHigh;
    DWORD PackSize;
    DWORD Flags;
    DWORD NumberOfLinks;
    char* Description;
    char* Owner;
    char** CustomColumnData;
    int CustomColumnNumber;
    // A DWORD on i686; pointer-wide on the workbench, so that a PPIF_USERDATA block fits.
    DWORD_PTR UserData;
    DWORD CRC32;
    DWORD Reserved[2];
};

// Both texts are stored in place, at most 79 characters and a terminator each. A nonzero Separator
// makes the line a divider in the info panel.
struct InfoPanelLine {
    char Text[80];
    char Data[80];
    int Separator;
};

// Seven groups of twelve pointers, one for each function key, counted from 0: F1 is index 0, so F3
// is index 2. The combined-modifier groups follow the single ones, and their order is part of the
// layout.
struct KeyBarTitles {
    char* Titles[12];
    char* CtrlTitles[12];
    char* AltTitles[12];
    char* ShiftTitles[12];
    char* CtrlShiftTitles[12];
    char* AltShiftTitles[12];
    char* CtrlAltTitles[12];
};

// Filled by GetPluginInfo. Far follows the pointers after that call has returned, so the arrays
// and texts must not be locals.
struct PluginInfo {
    int StructSize;
    DWORD Flags;
    const char* const* DiskMenuStrings;
    // Runs parallel to DiskMenuStrings; DiskMenuStringsNumber is the length of both, so a new disk
    // menu entry needs an element in each.
    int* DiskMenuNumbers;
    int DiskMenuStringsNumber;
    const char* const* PluginMenuStrings;
    int PluginMenuStringsNumber;
    const char* const* PluginConfigStrings;
    int PluginConfigStringsNumber;
    const char* CommandPrefix;
    DWORD Reserved;
};

// Filled anew by the panel on each GetOpenPluginInfo call. Far reads the strings, info lines and
// key bar after the call returns, so they need storage that outlives it, such as members of the
// panel.
struct OpenPluginInfo {
    int StructSize;
    DWORD Flags;
    const char* HostFile;
    const char* CurDir;
    const char* Format;
    const char* PanelTitle;
    const InfoPanelLine* InfoLines;
    int InfoLinesNumber;
    const char* const* DescrFiles;
    int DescrFilesNumber;
    // Untyped because no element type is declared here. Passing panel modes would first need a
    // structure with the host's layout, under the same 2-byte packing.
    const void* PanelModesArray;
    int PanelModesNumber;
    int StartPanelMode;
    int StartSortMode;
    int StartSortOrder;
    const KeyBarTitles* KeyBar;
    const char* ShortcutData;
    LONG Reserverd;  // spelled so by the host
};

// ---- Host services ----------------------------------------------------------------------------

typedef const char*(FAR_API* FarApiGetMsg)(int PluginNumber, int MsgId);
typedef int(FAR_API* FarApiMessage)(int PluginNumber, DWORD Flags, const char* HelpTopic,
                                    const char* const* Items, int ItemsNumber, int ButtonsNumber);
typedef int(FAR_API* FarApiInputBox)(const char* Title, const char* SubTitle,
                                     const char* HistoryName, const char* SrcText, char* DestText,
                                     int DestLength, const char* HelpTopic, DWORD Flags);
typedef int(FAR_API* FarApiControl)(HANDLE hPlugin, int Command, void* Param);
typedef int(FAR_API* FarApiAdvControl)(int ModuleNumber, int Command, void* Param);
typedef HANDLE(FAR_API* FarApiSaveScreen)(int X1, int Y1, int X2, int Y2);
typedef void(FAR_API* FarApiRestoreScreen)(HANDLE hScreen);
typedef int(FAR_VARARGS* FarStdSprintf)(char* Buffer, const char* Format, ...);
typedef char*(FAR_API* FarStdTruncPathStr)(char* Str, int MaxLength);
typedef BOOL(FAR_API* FarStdAddEndSlash)(char* Path);

// Services the plug-in never calls keep their slots as plain pointers.
typedef void* FarUnusedService;

// Far fills this table by position, so the order is the contract. Removing or inserting a slot,
// even an unused one, shifts everything after it and makes a call land in another function. On the
// target it is 57 four-byte slots, 228 bytes.
struct FarStandardFunctions {
    int StructSize;
    FarUnusedService atoi;
    FarUnusedService atoi64;
    FarUnusedService itoa;
    FarUnusedService itoa64;
    FarStdSprintf sprintf;
    FarUnusedService sscanf;
    FarUnusedService qsort;
    FarUnusedService bsearch;
    FarUnusedService qsortex;
    // Nine DWORDs fill bytes 40 to 75, which puts LIsLower at 76.
    DWORD Reserved[9];
    FarUnusedService LIsLower;
    FarUnusedService LIsUpper;
    FarUnusedService LIsAlpha;
    FarUnusedService LIsAlphanum;
    FarUnusedService LUpper;
    FarUnusedService LLower;
    FarUnusedService LUpperBuf;
    FarUnusedService LLowerBuf;
    FarUnusedService LStrupr;
    FarUnusedService LStrlwr;
    FarUnusedService LStricmp;
    FarUnusedService LStrnicmp;
    FarUnusedService Unquote;
    FarUnusedService ExpandEnvironmentStr;
    FarUnusedService LTrim;
    FarUnusedService RTrim;
    FarUnusedService Trim;
    FarUnusedService TruncStr;
    FarStdTruncPathStr TruncPathStr;
    FarUnusedService QuoteSpaceOnly;
    FarUnusedService PointToName;
    FarUnusedService GetPathRoot;
    FarStdAddEndSlash AddEndSlash;
    FarUnusedService CopyToClipboard;
    FarUnusedService PasteFromClipboard;
    FarUnusedService FarKeyToName;
    FarUnusedService FarNameToKey;
    FarUnusedService FarInputRecordToKey;
    FarUnusedService XLat;
    FarUnusedService GetFileOwner;
    FarUnusedService GetNumberOfLinks;
    FarUnusedService FarRecursiveSearch;
    FarUnusedService MkTemp;
    FarUnusedService DeleteBuffer;
    FarUnusedService ProcessName;
    FarUnusedService MkLink;
    FarUnusedService ConvertNameToReal;
    FarUnusedService GetReparsePointInfo;
};

struct PluginStartupInfo {
    int StructSize;
    char ModuleName[kFarPathSize];
    int ModuleNumber;
    const char* RootKey;
    FarUnusedService Menu;
    FarUnusedService Dialog;
    FarApiMessage Message;
    FarApiGetMsg GetMsg;
    FarApiControl Control;
    FarApiSaveScreen SaveScreen;
    FarApiRestoreScreen RestoreScreen;
    FarUnusedService GetDirList;
    FarUnusedService GetPluginDirList;
    FarUnusedService FreeDirList;
    FarUnusedService Viewer;
    FarUnusedService Editor;
    FarUnusedService CmpName;
    FarUnusedService CharTable;
    FarUnusedService Text;
    FarUnusedService EditorControl;
    const FarStandardFunctions* FSF;
    FarUnusedService ShowHelp;
    FarApiAdvControl AdvControl;
    FarApiInputBox InputBox;
    FarUnusedService DialogEx;
    FarUnusedService SendDlgMessage;
    FarUnusedService DefDlgProc;
    DWORD Reserved;
    FarUnusedService ViewerControl;
};

// A panel's place on the screen, in character cells (RECT's layout).
struct FarPanelRect {
    int left;
    int top;
    int right;
    int bottom;
};

// What Control tells of a panel. The plug-in reads only PanelType; the rest is declared so that
// the host's writes land where Far's would.
struct PanelInfo {
    int PanelType;
    int Plugin;  // nonzero: the panel is a plug-in's
    FarPanelRect PanelRect;
    PluginPanelItem* PanelItems;
    int ItemsNumber;
    PluginPanelItem* SelectedItems;
    int SelectedItemsNumber;
    int CurrentItem;
    int TopPanelItem;
    int Visible;
    int Focus;
    int ViewMode;
    char ColumnTypes[80];
    char ColumnWidths[80];
    char CurDir[kFarPathSize];
    int ShortNames;
    int SortMode;
    DWORD Flags;
    DWORD Reserved;
};

#pragma pack(pop)

// ---- Layout checks for the target Far loads -----------------------------------------------------

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(FarFindData) == 318, "find data");
// These numbers hold only with 4-byte pointers and 2-byte packing, hence the 32-bit condition
// around the whole block.
static_assert(offsetof(FarFindData, dwFileAttributes) == 0, "find data");
static_assert(offsetof(FarFindData, ftCreationTime) == 4, "find data");
static_assert(offsetof(FarFindData, ftLastAccessTime) == 12, "find data");
static_assert(offsetof(FarFindData, ftLastWriteTime) == 20, "find data");
static_assert(offsetof(FarFindData, nFileSizeHigh) == 28, "find data");
static_assert(offsetof(FarFindData, nFileSizeLow) == 32, "find data");
static_assert(offsetof(FarFindData, cFileName) == 44, "find data");
static_assert(offsetof(FarFindData, cAlternateFileName) == 304, "find data");

// 318 bytes of find data and twelve 4-byte fields: 318 + 48 = 366.
static_assert(sizeof(PluginPanelItem) == 366, "panel item");
static_assert(offsetof(PluginPanelItem, PackSizeHigh) == 318, "panel item");
static_assert(offsetof(PluginPanelItem, PackSize) == 322, "panel item");
static_assert(offsetof(PluginPanelItem, Flags) == 326, "panel item");
static_assert(offsetof(PluginPanelItem, NumberOfLinks) == 330, "panel item");
static_assert(offsetof(PluginPanelItem, Description) == 334, "panel item");
static_assert(offsetof(PluginPanelItem, Owner) == 338, "panel item");
static_assert(offsetof(PluginPanelItem, CustomColumnData) == 342, "panel item");
static_assert(offsetof(PluginPanelItem, CustomColumnNumber) == 346, "panel item");
static_assert(offsetof(PluginPanelItem, UserData) == 350, "panel item");
static_assert(offsetof(PluginPanelItem, CRC32) == 354, "panel item");
static_assert(offsetof(PluginPanelItem, Reserved) == 358, "panel item");

static_assert(sizeof(InfoPanelLine) == 164, "info line");
static_assert(offsetof(InfoPanelLine, Text) == 0, "info line");
static_assert(offsetof(InfoPanelLine, Data) == 80, "info line");
static_assert(offsetof(InfoPanelLine, Separator) == 160, "info line");

// 7 groups * 12 keys * 4 bytes = 336; each group takes 48, so the third starts at 96.
static_assert(sizeof(KeyBarTitles) == 336, "key bar");
static_assert(offsetof(KeyBarTitles, AltTitles) == 96, "key bar");
static_assert(offsetof(KeyBarTitles, ShiftTitles) == 144, "key bar");
static_assert(offsetof(KeyBarTitles, CtrlAltTitles) == 288, "key bar");

static_assert(sizeof(PluginInfo) == 44, "plugin info");
static_assert(offsetof(PluginInfo, Flags) == 4, "plugin info");
static_assert(offsetof(PluginInfo, DiskMenuStrings) == 8, "plugin info");
static_assert(offsetof(PluginInfo, DiskMenuNumbers) == 12, "plugin info");
static_assert(offsetof(PluginInfo, DiskMenuStringsNumber) == 16, "plugin info");
static_assert(offsetof(PluginInfo, PluginMenuStrings) == 20, "plugin info");
static_assert(offsetof(PluginInfo, PluginMenuStringsNumber) == 24, "plugin info");
static_assert(offsetof(PluginInfo, PluginConfigStrings) == 28, "plugin info");
static_assert(offsetof(PluginInfo, PluginConfigStringsNumber) == 32, "plugin info");
static_assert(offsetof(PluginInfo, CommandPrefix) == 36, "plugin info");
static_assert(offsetof(PluginInfo, Reserved) == 40, "plugin info");

// Eighteen 4-byte fields make 72. The fields from DescrFilesNumber to StartSortOrder have no
// offset check of their own, so swapping two of them would still compile.
static_assert(sizeof(OpenPluginInfo) == 72, "open plugin info");
static_assert(offsetof(OpenPluginInfo, Flags) == 4, "open plugin info");
static_assert(offsetof(OpenPluginInfo, HostFile) == 8, "open plugin info");
static_assert(offsetof(OpenPluginInfo, CurDir) == 12, "open plugin info");
static_assert(offsetof(OpenPluginInfo, Format) == 16, "open plugin info");
static_assert(offsetof(OpenPluginInfo, PanelTitle) == 20, "open plugin info");
static_assert(offsetof(OpenPluginInfo, InfoLines) == 24, "open plugin info");
static_assert(offsetof(OpenPluginInfo, InfoLinesNumber) == 28, "open plugin info");
static_assert(offsetof(OpenPluginInfo, DescrFiles) == 32, "open plugin info");
static_assert(offsetof(OpenPluginInfo, KeyBar) == 60, "open plugin info");
static_assert(offsetof(OpenPluginInfo, ShortcutData) == 64, "open plugin info");

static_assert(sizeof(PanelInfo) == 496, "panel info");
static_assert(offsetof(PanelInfo, PanelType) == 0, "panel info");
static_assert(offsetof(PanelInfo, Plugin) == 4, "panel info");
static_assert(offsetof(PanelInfo, PanelRect) == 8, "panel info");
static_assert(offsetof(PanelInfo, PanelItems) == 24, "panel info");
static_assert(offsetof(PanelInfo, ItemsNumber) == 28, "panel info");
static_assert(offsetof(PanelInfo, SelectedItems) == 32, "panel info");
static_assert(offsetof(PanelInfo, SelectedItemsNumber) == 36, "panel info");
static_assert(offsetof(PanelInfo, CurrentItem) == 40, "panel info");
static_assert(offsetof(PanelInfo, TopPanelItem) == 44, "panel info");
static_assert(offsetof(PanelInfo, Visible) == 48, "panel info");
static_assert(offsetof(PanelInfo, Focus) == 52, "panel info");
static_assert(offsetof(PanelInfo, ViewMode) == 56, "panel info");
static_assert(offsetof(PanelInfo, ColumnTypes) == 60, "panel info");
static_assert(offsetof(PanelInfo, ColumnWidths) == 140, "panel info");
static_assert(offsetof(PanelInfo, CurDir) == 220, "panel info");
static_assert(offsetof(PanelInfo, ShortNames) == 480, "panel info");
static_assert(offsetof(PanelInfo, SortMode) == 484, "panel info");
static_assert(offsetof(PanelInfo, Flags) == 488, "panel info");
static_assert(offsetof(PanelInfo, Reserved) == 492, "panel info");

static_assert(sizeof(FarStandardFunctions) == 228, "standard functions");
static_assert(offsetof(FarStandardFunctions, sprintf) == 20, "standard functions");
static_assert(offsetof(FarStandardFunctions, Reserved) == 40, "standard functions");
static_assert(offsetof(FarStandardFunctions, LIsLower) == 76, "standard functions");
static_assert(offsetof(FarStandardFunctions, TruncPathStr) == 148, "standard functions");
static_assert(offsetof(FarStandardFunctions, AddEndSlash) == 164, "standard functions");
static_assert(offsetof(FarStandardFunctions, GetReparsePointInfo) == 224, "standard functions");

static_assert(sizeof(PluginStartupInfo) == 372, "startup info");
static_assert(offsetof(PluginStartupInfo, ModuleName) == 4, "startup info");
static_assert(offsetof(PluginStartupInfo, ModuleNumber) == 264, "startup info");
static_assert(offsetof(PluginStartupInfo, Message) == 280, "startup info");
static_assert(offsetof(PluginStartupInfo, GetMsg) == 284, "startup info");
static_assert(offsetof(PluginStartupInfo, Control) == 288, "startup info");
static_assert(offsetof(PluginStartupInfo, SaveScreen) == 292, "startup info");
static_assert(offsetof(PluginStartupInfo, RestoreScreen) == 296, "startup info");
static_assert(offsetof(PluginStartupInfo, FSF) == 336, "startup info");
static_assert(offsetof(PluginStartupInfo, AdvControl) == 344, "startup info");
static_assert(offsetof(PluginStartupInfo, InputBox) == 348, "startup info");
static_assert(offsetof(PluginStartupInfo, ViewerControl) == 368, "startup info");
#endif

// ---- The sixteen exports ------------------------------------------------------------------------

#ifdef _WIN32
#define TRELLON_EXPORT
#else
#define TRELLON_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// Has to come before the panel calls: it fills the copies of the host's tables and sets
// StartupSucceeded, without which OpenPlugin refuses to open a panel.
TRELLON_EXPORT void FAR_API SetStartupInfo(const PluginStartupInfo* Info);
TRELLON_EXPORT void FAR_API GetPluginInfo(PluginInfo* Info);
// The handle is the DevicePanel pointer itself. Each one handed out is counted as an open panel
// until ClosePlugin deletes it.
TRELLON_EXPORT HANDLE FAR_API OpenPlugin(int OpenFrom, int Item);
// Deletes the panel before counting it out, so that its destructor runs before the last panel's
// disconnect.
TRELLON_EXPORT void FAR_API ClosePlugin(HANDLE hPlugin);
TRELLON_EXPORT int FAR_API GetFindData(HANDLE hPlugin, PluginPanelItem** pPanelItem,
                                       int* pItemsNumber, int OpMode);
TRELLON_EXPORT void FAR_API FreeFindData(HANDLE hPlugin, PluginPanelItem* PanelItem,
                                         int ItemsNumber);
TRELLON_EXPORT void FAR_API GetOpenPluginInfo(HANDLE hPlugin, OpenPluginInfo* Info);
TRELLON_EXPORT int FAR_API SetDirectory(HANDLE hPlugin, const char* Dir, int OpMode);
TRELLON_EXPORT int FAR_API GetFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber,
                                    int Move, char* DestPath, int OpMode);
TRELLON_EXPORT int FAR_API PutFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber,
                                    int Move, int OpMode);
TRELLON_EXPORT int FAR_API DeleteFiles(HANDLE hPlugin, PluginPanelItem* PanelItem, int ItemsNumber,
                                       int OpMode);
TRELLON_EXPORT int FAR_API MakeDirectory(HANDLE hPlugin, char* Name, int OpMode);
// A nonzero answer tells Far that the key has been dealt with; 0, also the fallback after an
// exception, leaves it to Far.
TRELLON_EXPORT int FAR_API ProcessKey(HANDLE hPlugin, int Key, unsigned int ControlState);
TRELLON_EXPORT int FAR_API ProcessEvent(HANDLE hPlugin, int Event, void* Param);
TRELLON_EXPORT void FAR_API ExitFAR();
// Answers with a constant and touches no shared state, so it works even before SetStartupInfo. The
// value is 1 * 256 + 70 = 326.
TRELLON_EXPORT int FAR_API GetMinFarVersion();
}
