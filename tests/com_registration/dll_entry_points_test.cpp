// TrellonDevice.dll loaded as COM loads it, its entry points called directly: the class factory
// for the chosen device folder, the errors for a folder that cannot be used, and when the DLL
// may be unloaded. The registry entry points are covered by run_registration.py.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "device/device_server.h"
#include "platform/win32.h"

namespace {

// Where the build put the DLL (set by CMake, a Linux path under wine's Z: drive).
const char kDllVariable[] = "TRELLON_DEVICE_DLL";
const wchar_t kDeviceFolderVariable[] = L"TRELLON_DEVICE_FOLDER";

using GetClassObjectFunction = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT(WINAPI*)();

// GetProcAddress gives every entry point one type; it gets its real one through void*.
template <typename Function>
Function EntryPoint(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string WindowsPath(std::string path) {
    if (path.empty() || path[0] != '/') return path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}

DevicePath DeviceRoot(const char* text) {
    DevicePath path;
    std::memset(&path, 0, sizeof path);
    path.Location = kLocationDevice;
    std::strncpy(path.Path, text, sizeof path.Path - 1);
    return path;
}

class DllEntryPoints : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* dll = std::getenv(kDllVariable);
        ASSERT_NE(dll, nullptr) << kDllVariable << " is not set";
        // Loading fails here when the DLL needs a runtime DLL that is not beside it.
        module_ = LoadLibraryA(WindowsPath(dll).c_str());
        ASSERT_NE(module_, nullptr) << "cannot load " << dll << ": " << GetLastError();
        // Plain names, as COM and regsvr32 look them up.
        getClassObject_ = EntryPoint<GetClassObjectFunction>(module_, "DllGetClassObject");
        canUnloadNow_ = EntryPoint<CanUnloadNowFunction>(module_, "DllCanUnloadNow");
        ASSERT_NE(getClassObject_, nullptr);
        ASSERT_NE(canUnloadNow_, nullptr);
        ASSERT_NE(GetProcAddress(module_, "DllRegisterServer"), nullptr);
        ASSERT_NE(GetProcAddress(module_, "DllUnregisterServer"), nullptr);
    }

    void SetUp() override {
        ASSERT_NE(module_, nullptr);
        SetEnvironmentVariableW(kDeviceFolderVariable, nullptr);
    }
    void TearDown() override { SetEnvironmentVariableW(kDeviceFolderVariable, nullptr); }

    IClassFactory* Factory() {
        IClassFactory* factory = nullptr;
        EXPECT_EQ(getClassObject_(CLSID_DeviceServer, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory)),
                  S_OK);
        return factory;
    }

    DeviceServer* Server(IClassFactory* factory) {
        DeviceServer* server = nullptr;
        EXPECT_EQ(
            factory->CreateInstance(nullptr, IID_DeviceServer, reinterpret_cast<void**>(&server)),
            S_OK);
        return server;
    }

    bool CanUnload() { return canUnloadNow_() == S_OK; }

    static HMODULE module_;
    static GetClassObjectFunction getClassObject_;
    static CanUnloadNowFunction canUnloadNow_;
};

HMODULE DllEntryPoints::module_ = nullptr;
GetClassObjectFunction DllEntryPoints::getClassObject_ = nullptr;
CanUnloadNowFunction DllEntryPoints::canUnloadNow_ = nullptr;

TEST_F(DllEntryPoints, DefaultFolderIsTheDemoDeviceBesideTheDll) {
    IClassFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    DeviceServer* server = Server(factory);
    factory->Release();
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(server->Connect(0), kServerOk);
    char letters[8] = {};
    DevicePath where = DeviceRoot("C:\\");
    EXPECT_EQ(server->GetDriveLetters(&where, letters, sizeof letters), kServerOk);
    EXPECT_STREQ(letters, "CD");
    server->Release();
}

TEST_F(DllEntryPoints, RefusesOtherClassesAndUnusableFolders) {
    wchar_t temporary[MAX_PATH] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH, temporary), 0u);
    std::wstring root = std::wstring(temporary) + L"trellon-dll-test";
    std::wstring badSettings = root + L"\\bad-settings";
    std::wstring plainFile = root + L"\\plain-file";
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(badSettings.c_str(), nullptr);
    for (const std::wstring& file : {badSettings + L"\\device.toml", plainFile}) {
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        const char text[] = "[machine\n";
        DWORD written = 0;
        WriteFile(handle, text, sizeof text - 1, &written, nullptr);
        CloseHandle(handle);
    }

    struct Case {
        const char* name;
        const wchar_t* folder;  // null: the default
        const CLSID* classId;
        HRESULT expected;
    };
    const Case cases[] = {
        {"another class", nullptr, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"missing folder", L"Z:\\no\\such\\trellon\\device", &CLSID_DeviceServer,
         HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {"a file, no folder", plainFile.c_str(), &CLSID_DeviceServer,
         HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
        {"settings that do not parse", badSettings.c_str(), &CLSID_DeviceServer, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEnvironmentVariableW(kDeviceFolderVariable, c.folder);
        void* object = &root;  // anything but null, to see it cleared
        EXPECT_EQ(getClassObject_(*c.classId, IID_IClassFactory, &object), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_TRUE(CanUnload());
    }

    DeleteFileW((badSettings + L"\\device.toml").c_str());
    DeleteFileW(plainFile.c_str());
    RemoveDirectoryW(badSettings.c_str());
    RemoveDirectoryW(root.c_str());
}

// The DLL stays in use while anything it handed out lives: the factory, a server made by it
// (asked for by any of its interfaces), a listing's enumerator and its clones, even after the
// server that made them is gone.
TEST_F(DllEntryPoints, InUseWhileAnyObjectItHandedOutLives) {
    ASSERT_TRUE(CanUnload());
    IClassFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_FALSE(CanUnload());

    IUnknown* unknown = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&unknown)),
              S_OK);
    factory->Release();
    EXPECT_FALSE(CanUnload());
    DeviceServer* server = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_DeviceServer, reinterpret_cast<void**>(&server)), S_OK);
    unknown->Release();
    EXPECT_FALSE(CanUnload());

    ASSERT_EQ(server->Connect(0), kServerOk);
    DevicePath pattern = DeviceRoot("C:\\*");
    DeviceEnumerator* entries = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(server->ListDirectory(&pattern, &entries, &count), kServerOk);
    ASSERT_NE(entries, nullptr);
    EXPECT_GT(count, 0);
    server->Release();
    EXPECT_FALSE(CanUnload());

    DeviceEnumerator* copy = nullptr;
    ASSERT_EQ(entries->Clone(&copy), S_OK);
    ASSERT_NE(copy, nullptr);
    entries->Release();
    EXPECT_FALSE(CanUnload());
    DeviceRecordObject* first = nullptr;
    ULONG fetched = 0;
    EXPECT_EQ(copy->Next(1, &first, &fetched), S_OK);
    EXPECT_EQ(fetched, 1u);
    copy->Release();
    EXPECT_TRUE(CanUnload());
}

// A lock outlives the factory it was taken on; an unlock with no lock taken is not counted.
TEST_F(DllEntryPoints, InUseWhileLocked) {
    IClassFactory* factory = Factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_FALSE(CanUnload());

    factory = Factory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
    EXPECT_TRUE(CanUnload());
}

}  // namespace
