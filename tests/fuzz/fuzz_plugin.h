// A plug-in started once between the fake host and the fake server, for the fuzz targets that
// feed it server records. Each input opens a fresh panel and leaves no state behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "panel/device_panel.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_server.h"

struct FuzzPlugin {
    FuzzPlugin();
    // A new panel over a server whose state the caller then sets; Finish() closes it.
    DevicePanel* Begin();
    void Finish();

    FakeHost host;
    FakeServer server;
    ServerRegistration* registration;
    HANDLE panel = nullptr;
};

FuzzPlugin& ThePlugin();

// `size` bytes from `data` at `offset`, zero-padded to `length`.
std::vector<uint8_t> Slice(const uint8_t* data, size_t size, size_t offset, size_t length);

// Lists the panel's current directory and hands the items back, as the host does.
void ListOnce(HANDLE panel);
// Asks for the panel's description, information lines included.
void DescribeOnce(HANDLE panel);
