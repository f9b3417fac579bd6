// Our own Linux stand-in for the Win32 and COM calls that Trellon makes. Same names, same
// signatures, same results as on Windows (as wine gives them), so that the plug-in, the host and
// the simulated device compile and behave alike on both targets. Only what is used is here.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#define WINAPI
#define STDMETHODCALLTYPE

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Wide enough for a pointer, as on Windows: 4 bytes on i686, 8 on the 64-bit workbench.
typedef uintptr_t DWORD_PTR;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int BOOL;
typedef char CHAR;
typedef uint16_t WCHAR;
typedef int32_t HRESULT;
typedef void* HANDLE;
typedef void* HLOCAL;
typedef void* HMODULE;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define S_OK static_cast<HRESULT>(0)
#define S_FALSE static_cast<HRESULT>(1)
#define E_NOTIMPL static_cast<HRESULT>(0x80004001u)
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002u)
#define E_POINTER static_cast<HRESULT>(0x80004003u)
#define E_FAIL static_cast<HRESULT>(0x80004005u)
#define E_OUTOFMEMORY static_cast<HRESULT>(0x8007000Eu)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057u)
#define CLASS_E_NOAGGREGATION static_cast<HRESULT>(0x80040110u)
#define REGDB_E_CLASSNOTREG static_cast<HRESULT>(0x80040154u)
#define CO_E_NOTINITIALIZED static_cast<HRESULT>(0x800401F0u)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_WRITE_FAULT 29u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_OPEN_FAILED 110u
#define ERROR_DISK_FULL 112u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_INVALID_NAME 123u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_MORE_DATA 234u
#define ERROR_DIRECTORY 267u
#define ERROR_MR_MID_NOT_FOUND 317u
#define ERROR_OPERATION_ABORTED 995u
#define ERROR_KEY_DELETED 1018u
#define ERROR_DEVICE_NOT_CONNECTED 1167u

#define FILE_ATTRIBUTE_READONLY 0x1u
#define FILE_ATTRIBUTE_HIDDEN 0x2u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

// ---- GUIDs and COM -------------------------------------------------------------------------

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;
typedef const GUID& REFGUID;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)

extern const IID IID_IUnknown;
extern const IID IID_IClassFactory;

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

#define CLSCTX_INPROC_SERVER 0x1u
#define REGCLS_SINGLEUSE 0u
#define REGCLS_MULTIPLEUSE 1u

// A per-thread start count: the first call on a thread gives S_OK, later ones S_FALSE; every
// call, S_FALSE included, wants its CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// A process-wide class table: CoCreateInstance finds what CoRegisterClassObject put there.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                              DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

// ---- Code pages ----------------------------------------------------------------------------

// OEM/ANSI pairs as wine picks them from the locale: 866/1251 when LANG (or LC_ALL, LC_CTYPE)
// names Russian, otherwise 437/1252.
UINT GetOEMCP();
UINT GetACP();
// Every code page of this layer is single-byte: MaxCharSize 1, '?' the default character, no
// lead bytes. CP_ACP, CP_OEMCP or the number of either page of the pair; any other fails.
#define CP_OEMCP 1u
#define MAX_LEADBYTES 12
#define MAX_DEFAULTCHAR 2
struct CPINFO {
    UINT MaxCharSize;
    BYTE DefaultChar[MAX_DEFAULTCHAR];
    BYTE LeadByte[MAX_LEADBYTES];
};
BOOL GetCPInfo(UINT codePage, CPINFO* info);
// In place when source and target are the same buffer, as on Windows. A character without a
// counterpart in the target code page becomes its look-alike where Windows has one (letters
// lose their marks: 'À' -> 'A'), else '?'. Box-drawing characters and some signs may differ
// from Windows's best-fit choices; letters agree.
BOOL OemToCharA(const char* source, char* target);
BOOL CharToOemA(const char* source, char* target);

// ANSI text as UTF-16 units, from the ANSI code page only (CP_ACP or its number) and without
// flags: every byte is one unit. As on Windows, a `length` of -1 takes the terminator too,
// a `wideSize` of 0 only counts, and too small a buffer fails with ERROR_INSUFFICIENT_BUFFER.
#define CP_ACP 0u
typedef const WCHAR* LPCWSTR;
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, WCHAR* wide,
                        int wideSize);

// ---- System message texts -------------------------------------------------------------------

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x200u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x1000u
#define LANG_USER_DEFAULT 0x400u

// The system's text for a Win32 code (or an HRESULT of facility Win32), ending in "\r\n", the
// same texts that wine gives: Russian in code page 1251 under a Russian locale, else English.
// Only FORMAT_MESSAGE_FROM_SYSTEM | IGNORE_INSERTS | ALLOCATE_BUFFER is offered; the text is
// allocated for the caller, who frees it with LocalFree. A code without a text fails with
// ERROR_MR_MID_NOT_FOUND.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId,
                     LPSTR buffer, DWORD size, va_list* arguments);
HLOCAL LocalFree(HLOCAL memory);
DWORD GetLastError();
void SetLastError(DWORD code);

// ---- Console input --------------------------------------------------------------------------

#define STD_INPUT_HANDLE (static_cast<DWORD>(-10))
#define KEY_EVENT 0x1
#define MOUSE_EVENT 0x2
#define WINDOW_BUFFER_SIZE_EVENT 0x4
#define FOCUS_EVENT 0x10
#define VK_ESCAPE 0x1B
#define VK_RETURN 0x0D
#define VK_F1 0x70
#define VK_F3 0x72

struct COORD {
    int16_t X;
    int16_t Y;
};

struct KEY_EVENT_RECORD {
    BOOL bKeyDown;
    WORD wRepeatCount;
    WORD wVirtualKeyCode;
    WORD wVirtualScanCode;
    union {
        WCHAR UnicodeChar;
        CHAR AsciiChar;
    } uChar;
    DWORD dwControlKeyState;
};

struct MOUSE_EVENT_RECORD {
    COORD dwMousePosition;
    DWORD dwButtonState;
    DWORD dwControlKeyState;
    DWORD dwEventFlags;
};

struct WINDOW_BUFFER_SIZE_RECORD {
    COORD dwSize;
};

struct INPUT_RECORD {
    WORD EventType;
    union {
        KEY_EVENT_RECORD KeyEvent;
        MOUSE_EVENT_RECORD MouseEvent;
        WINDOW_BUFFER_SIZE_RECORD WindowBufferSizeEvent;
    } Event;
};

// One process-wide console input queue; the stand-in host and the tests feed it with
// WriteConsoleInputA. The queue is safe to use from several threads.
HANDLE GetStdHandle(DWORD which);
BOOL PeekConsoleInputA(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read);
BOOL ReadConsoleInputA(HANDLE input, INPUT_RECORD* records, DWORD length, DWORD* read);
BOOL WriteConsoleInputA(HANDLE input, const INPUT_RECORD* records, DWORD length, DWORD* written);
BOOL GetNumberOfConsoleInputEvents(HANDLE input, DWORD* count);
BOOL FlushConsoleInputBuffer(HANDLE input);

// ---- Files and directories ------------------------------------------------------------------

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// Windows paths: drive letters map to folders as wine maps them (Z: is /, and the letters of
// $WINEPREFIX/dosdevices when that folder exists).
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything else that is there,
// INVALID_FILE_ATTRIBUTES with the last error (2, 3) when nothing is.
DWORD GetFileAttributesA(LPCSTR path);

// Files are written only as the trace of server calls writes its file: CreateFileW with
// FILE_APPEND_DATA (and FILE_READ_ATTRIBUTES) and OPEN_ALWAYS (any other access or disposition
// fails with ERROR_INVALID_PARAMETER), GetFileType, GetFileSizeEx, WriteFile, CloseHandle. The
// name is a Windows path in UTF-16, found as the current directory finds its folders; a failure
// sets the code Windows gives. Opening never waits: a FIFO that nobody reads fails at once with
// ERROR_OPEN_FAILED, and any other FIFO or device opens, for GetFileType to tell, and its writes
// never wait either.
#define FILE_APPEND_DATA 0x4u
#define FILE_READ_ATTRIBUTES 0x80u
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u
#define OPEN_ALWAYS 4u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define FILE_TYPE_UNKNOWN 0x0u
#define FILE_TYPE_DISK 0x1u
#define FILE_TYPE_CHAR 0x2u
#define FILE_TYPE_PIPE 0x3u

union LARGE_INTEGER {
    int64_t QuadPart;
};

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
// FILE_TYPE_DISK for a file on a disk, FILE_TYPE_CHAR for a device, FILE_TYPE_PIPE for a FIFO
// or a socket.
DWORD GetFileType(HANDLE file);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
// Writes all of `data` or fails; `written` is required, as without an OVERLAPPED on Windows.
BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
// Closes a handle that CreateFileW gave; any other fails with ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE object);

// ---- Time, process and thread -----------------------------------------------------------------

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// The current time in UTC, to the millisecond.
void GetSystemTime(SYSTEMTIME* time);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// ---- Registry -----------------------------------------------------------------------------------

// An in-process registry: HKEY_CURRENT_USER, held in memory for the life of the process and
// seen by every module in it (the stand-in host writes what the plug-in reads), never saved.
// HKEY_CLASSES_ROOT is HKEY_CURRENT_USER\Software\Classes, the user's half of the view Windows
// merges there; there is no machine half.
// Key and value names are compared without regard to the case of ASCII letters; empty names
// between backslashes are skipped. There is no security: every key may be read and written, and
// the access asked for is not checked. A handle to a key that has since been deleted fails with
// ERROR_KEY_DELETED, as on Windows.
struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define KEY_QUERY_VALUE 0x1u
#define KEY_SET_VALUE 0x2u
#define KEY_CREATE_SUB_KEY 0x4u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Makes every missing key on the way; `disposition` says whether the last one was new.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                        LPDWORD disposition);
// As on Windows: without `data`, `size` gets the size needed; with too small a buffer,
// ERROR_MORE_DATA and the size needed. The bytes come back as they were set: a text is
// terminated only if its setter wrote the terminator.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD size);
LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD size);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR name);
// A key that still has keys below it is not deleted: ERROR_ACCESS_DENIED, as on Windows.
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);
LSTATUS RegCloseKey(HKEY key);
