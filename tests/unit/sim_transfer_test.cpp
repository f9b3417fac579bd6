// The simulated device's copy and move: both directions, the target rules, progress, the link
// speed, and cancellation and failures that never leave a partial file or lose a source.
#include <chrono>

#include "sim/testing/sim_fixture.h"
#include "sim/transfer_run.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::Pattern;
using simtest::Pc;
using simtest::ReadFile;
using simtest::SimTest;
using simtest::TreeOf;
using simtest::WriteFile;

// Runs the four transfer calls of the device server between the folder pc and the folder root /
// "C", which stands for drive C, and then checks the result on the host's file system. FileCopy
// takes the full target path, while FileMove, DirCopy and DirMove take the folder that receives
// the source under its own name. The last argument is 1 to allow overwriting. The fixture's sink
// records progress and announced names over successive calls, so a test that counts reports clears
// it first, and it can also cancel a transfer at a chosen call.
constexpr size_t kChunk = sim::kTransferChunkBytes;
using TransferSlot = HRESULT (TRELLON_COM_CALL DeviceServer::*)(const DevicePath*,
                                                                const DevicePath*, uint16_t);
// With chunks of 64 KiB this is 3 * 65536 + 100 = 196708 bytes, so the last chunk carries just 100
// bytes and a short end is tested along with full chunks.
const std::string kBig = Pattern(3 * kChunk + 100);  // four chunks

class SimTransfer : public SimTest {
protected:
    // A folder "Album" with a small file, a subfolder and a big file, on the PC and on drive C.
    void MakeAlbum(const fs::path& parent) {
        WriteFile(parent / "Album" / "a-small.txt", "small");
        WriteFile(parent / "Album" / "b-big.bin", kBig);
        WriteFile(parent / "Album" / "Sub" / "c.txt", "deep");
        // Holds no file, so it arrives only if folders are created for their own sake and not just
        // as parents of files.
        fs::create_directories(parent / "Album" / "Empty");
    }
    // In the order TreeOf gives, with capitals before small letters and "/" between the parts on
    // every system. The vectors are compared element by element, so the order matters.
    const std::vector<std::string> kAlbumTree = {"Empty", "Sub", "Sub/c.txt", "a-small.txt",
                                                 "b-big.bin"};
};

TEST_F(SimTransfer, FileCopyBothWaysToTheFullTargetPath) {
    WriteFile(pc / "up.bin", kBig);
    // The target name differs from the source name, which shows that FileCopy takes the name from
    // the target path.
    DevicePath up = Pc(pc / "up.bin"), onDevice = Device("C:\\copied.bin");
    EXPECT_EQ(Server().FileCopy(&up, &onDevice, 0), 0);
    EXPECT_EQ(ReadFile(root / "C" / "copied.bin"), kBig);

    DevicePath fromDevice = Device("C:\\copied.bin"), down = Pc(pc / "down.bin");
    EXPECT_EQ(Server().FileCopy(&fromDevice, &down, 0), 0);
    EXPECT_EQ(ReadFile(pc / "down.bin"), kBig);
    EXPECT_TRUE(fs::exists(root / "C" / "copied.bin")) << "a copy keeps its source";
    // The full listing also shows that no partial file was left beside the copy.
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"copied.bin"}));
}

TEST_F(SimTransfer, ProgressAfterEachChunkUpToAHundred) {
    WriteFile(pc / "up.bin", kBig);
    DevicePath up = Pc(pc / "up.bin"), onDevice = Device("C:\\up.bin");
    ASSERT_EQ(Server().FileCopy(&up, &onDevice, 0), 0);
    // 64 KiB of 196708 bytes is 33 %; each chunk adds its share.
    EXPECT_EQ(sink.percents, (std::vector<uint16_t>{33, 66, 99, 100}));

    // The sink keeps the percentages of the first copy, which would otherwise come before the 100
    // expected below.
    sink.Clear();
    WriteFile(pc / "empty.bin", "");
    DevicePath empty = Pc(pc / "empty.bin"), emptyTarget = Device("C:\\empty.bin");
    ASSERT_EQ(Server().FileCopy(&empty, &emptyTarget, 0), 0);
    EXPECT_EQ(sink.percents, (std::vector<uint16_t>{100})) << "an empty file still shows progress";
    EXPECT_TRUE(fs::exists(root / "C" / "empty.bin"));
}

// FNV-1a over the bytes: a short text to compare and to print when files of a megabyte differ.
uint64_t Checksum(const std::string& bytes) {
    // The offset basis of 64-bit FNV; the multiplication below is unsigned and is meant to wrap
    // modulo 2^64.
    uint64_t hash = 14695981039346656037ull;
    // The cast keeps a byte such as 0xFF at 255. Where char is signed, it would otherwise widen to
    // a negative number and flip the upper bits of the hash.
    for (char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return hash;
}

TEST_F(SimTransfer, EveryByteArrivesForSizesAroundTheChunk) {
    // An empty file, one byte, one less and one more than a chunk, exact multiples, and a long
    // file with an uneven end: the places where a chunk loop can drop or repeat bytes.
    const size_t sizes[] = {0, 1, kChunk - 1, kChunk, kChunk + 1, 5 * kChunk, 5 * kChunk + 4097};
    for (size_t size : sizes) {
        const std::string bytes = Pattern(size);
        const std::string name = "f" + std::to_string(size) + ".bin";
        WriteFile(pc / name, bytes);
        DevicePath up = Pc(pc / name), onDevice = Device("C:\\" + name);
        // Cleared for each size, so that the count below covers this upload and not the download
        // of the round before.
        sink.Clear();
        // Division rounded up: with chunks of 65536, a size of 65536 gives one report and 65537
        // gives two. Size 0 would give none, so the maximum raises it to one.
        ASSERT_EQ(Server().FileCopy(&up, &onDevice, 0), 0) << size;
        // One report per chunk begun, and one for an empty file.
        EXPECT_EQ(sink.percents.size(), std::max<size_t>(1, (size + kChunk - 1) / kChunk)) << size;

        // The upload's source still stands under the plain name, and without the overwrite flag a
        // download onto it would be refused.
        const std::string back = "back-" + name;
        DevicePath fromDevice = Device("C:\\" + name), down = Pc(pc / back);
        ASSERT_EQ(Server().FileCopy(&fromDevice, &down, 0), 0) << size;
        for (const fs::path& copy : {root / "C" / name, pc / back}) {
            const std::string arrived = ReadFile(copy);
            EXPECT_EQ(arrived.size(), size) << copy;
            EXPECT_EQ(Checksum(arrived), Checksum(bytes)) << copy;
        }
    }
}

TEST_F(SimTransfer, ACopyKeepsItsSourcesLastWriteTime) {
    WriteFile(pc / "dated.txt", "dated");
    // A time with more than whole seconds in it, as files have. The file may keep less of it
    // than it was given (under wine it does); what it keeps is the source's time.
    fs::last_write_time(pc / "dated.txt", fs::last_write_time(pc / "dated.txt") -
                                              std::chrono::hours(49) +
                                              std::chrono::microseconds(1234567));
    // Read back from the file, because the file system may have rounded the time it was given. The
    // copies are compared with what was stored.
    const fs::file_time_type written = fs::last_write_time(pc / "dated.txt");
    DevicePath up = Pc(pc / "dated.txt"), onDevice = Device("C:\\dated.txt");
    ASSERT_EQ(Server().FileCopy(&up, &onDevice, 0), 0);
    EXPECT_EQ(fs::last_write_time(root / "C" / "dated.txt"), written);

    DevicePath fromDevice = Device("C:\\dated.txt"), down = Pc(pc / "back.txt");
    ASSERT_EQ(Server().FileCopy(&fromDevice, &down, 0), 0);
    // The second copy starts from the device's file, so the time has to survive both directions
    // and not just the upload.
    EXPECT_EQ(fs::last_write_time(pc / "back.txt"), written);
}

// A file left under the partial file's name (a run that was killed) goes, and the copy is made
// new in its place; a link of that name (where the system makes links for anyone) is never
// written through.
TEST_F(SimTransfer, WhatStandsUnderThePartialNameIsReplacedNotWrittenThrough) {
    WriteFile(pc / "up.txt", "new bytes");
    // Lies outside the device's folders and is the target of the link below, so any write through
    // that link would change it.
    WriteFile(base / "outside.txt", "not the device's");
    std::vector<std::string> names = {"left.txt"};
    // The partial name is "~", the target name and ".trellon-partial". Writing this file also
    // creates the folder In, which the link below needs.
    WriteFile(root / "C" / "In" / "~left.txt.trellon-partial", "left behind");
#ifndef _WIN32
    names.push_back("linked.txt");
    fs::create_symlink(base / "outside.txt", root / "C" / "In" / "~linked.txt.trellon-partial");
#endif
    DevicePath source = Pc(pc / "up.txt");
    for (const std::string& name : names) {
        DevicePath target = Device("C:\\In\\" + name);
        // The overwrite flag is 0 and the copy still succeeds: something under the partial name
        // does not count as an existing target.
        EXPECT_EQ(Server().FileCopy(&source, &target, 0), 0) << name;
        EXPECT_EQ(ReadFile(root / "C" / "In" / name), "new bytes") << name;
    }
    EXPECT_EQ(ReadFile(base / "outside.txt"), "not the device's");
    // Just the finished files remain, so both the old partial file and the link are gone from the
    // folder.
    EXPECT_EQ(TreeOf(root / "C" / "In"), names);
}

TEST_F(SimTransfer, ExistingTargetNeedsOverwrite) {
    WriteFile(pc / "new.txt", "new");
    WriteFile(root / "C" / "Docs" / "new.txt", "old");
    DevicePath source = Pc(pc / "new.txt");
    DevicePath file = Device("C:\\Docs\\new.txt"), folder = Device("C:\\Docs");

    // The copy names the file itself and the move names its folder. Both lead to the same existing
    // file and give 183 (ERROR_ALREADY_EXISTS).
    EXPECT_EQ(Server().FileCopy(&source, &file, 0), 183);
    EXPECT_EQ(Server().FileMove(&source, &folder, 0), 183);
    EXPECT_EQ(ReadFile(root / "C" / "Docs" / "new.txt"), "old");
    EXPECT_TRUE(sink.percents.empty()) << "nothing was sent";

    EXPECT_EQ(Server().FileCopy(&source, &file, 1), 0);
    EXPECT_EQ(ReadFile(root / "C" / "Docs" / "new.txt"), "new");
    // New text, so that the result of the move can be told from that of the copy before it.
    WriteFile(pc / "new.txt", "newer");
    EXPECT_EQ(Server().FileMove(&source, &folder, 1), 0);
    EXPECT_EQ(ReadFile(root / "C" / "Docs" / "new.txt"), "newer");
    EXPECT_FALSE(fs::exists(pc / "new.txt"));
    EXPECT_EQ(TreeOf(root / "C" / "Docs"), (std::vector<std::string>{"new.txt"}));
}

TEST_F(SimTransfer, MissingSourceOrTargetFolder) {
    WriteFile(pc / "there.txt", "x");
    fs::create_directories(pc / "Folder");
    // One row per refusal. A missing source file gives 2 (ERROR_FILE_NOT_FOUND), while a missing
    // source folder or receiving folder gives 3 (ERROR_PATH_NOT_FOUND). Two paths on the same side
    // give 87, even for C:\a, which does not exist, so the sides are judged before the source is
    // looked up.
    struct Case {
        const char* what;
        TransferSlot operation;
        DevicePath source, target;
        HRESULT expected;
    };
    const Case cases[] = {
        {"file copy, no source", &DeviceServer::FileCopy, Pc(pc / "gone.txt"), Device("C:\\x"), 2},
        {"file copy, no target folder", &DeviceServer::FileCopy, Pc(pc / "there.txt"),
         Device("C:\\No\\x"), 3},
        {"file copy onto a folder", &DeviceServer::FileCopy, Pc(pc / "there.txt"), Device("C:"),
         183},
        {"file move, no source", &DeviceServer::FileMove, Pc(pc / "gone.txt"), Device("C:"), 2},
        {"file move, no receiving folder", &DeviceServer::FileMove, Pc(pc / "there.txt"),
         Device("C:\\No"), 3},
        {"folder copy, no source", &DeviceServer::DirCopy, Pc(pc / "Gone"), Device("C:"), 3},
        {"folder copy, no receiving folder", &DeviceServer::DirCopy, Pc(pc / "Folder"),
         Device("C:\\No"), 3},
        {"folder move, no source", &DeviceServer::DirMove, Device("C:\\Gone"), Pc(pc), 3},
        {"folder move, a file as receiving folder", &DeviceServer::DirMove, Pc(pc / "Folder"),
         Device("C:\\x.txt"), 3},
        {"device to device", &DeviceServer::FileCopy, Device("C:\\a"), Device("C:\\b"), 87},
        {"PC to PC", &DeviceServer::FileCopy, Pc(pc / "there.txt"), Pc(pc / "other.txt"), 87},
        {"unknown drive", &DeviceServer::FileCopy, Pc(pc / "there.txt"), Device("Q:\\x"), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ((Server().*c.operation)(&c.source, &c.target, 0), c.expected) << c.what;
    // Drive C is still empty after all the cases: a refused transfer creates nothing, not even the
    // missing folder C:\No.
    EXPECT_EQ(TreeOf(root / "C"), std::vector<std::string>{});
}

TEST_F(SimTransfer, FileMoveBothWaysIntoTheReceivingFolder) {
    WriteFile(pc / "song.mp3", kBig);
    fs::create_directories(root / "C" / "Music");
    // The trailing backslash is deliberate: a receiving folder may be written with or without it,
    // as Back below is.
    DevicePath up = Pc(pc / "song.mp3"), music = Device("C:\\Music\\");
    ASSERT_EQ(Server().FileMove(&up, &music, 0), 0);
    EXPECT_EQ(ReadFile(root / "C" / "Music" / "song.mp3"), kBig);
    EXPECT_FALSE(fs::exists(pc / "song.mp3"));

    fs::create_directories(pc / "Back");
    DevicePath down = Device("C:\\Music\\song.mp3"), back = Pc(pc / "Back");
    ASSERT_EQ(Server().FileMove(&down, &back, 0), 0);
    EXPECT_EQ(ReadFile(pc / "Back" / "song.mp3"), kBig);
    // The move takes the file and leaves the folder it came from, even though that is now empty.
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"Music"}));
}

TEST_F(SimTransfer, FolderCopyBothWaysAnnouncesEachFile) {
    MakeAlbum(pc);
    DevicePath up = Pc(pc / "Album"), driveRoot = Device("C:");
    ASSERT_EQ(Server().DirCopy(&up, &driveRoot, 0), 0);
    EXPECT_EQ(TreeOf(root / "C" / "Album"), kAlbumTree);
    EXPECT_EQ(ReadFile(root / "C" / "Album" / "b-big.bin"), kBig);
    std::string from = up.Path;
    // Names are announced as full source paths in the sender's spelling, in the order the files
    // are sent. The folder Empty has no file and so no entry.
    EXPECT_EQ(sink.texts, (std::vector<std::string>{from + "\\Sub\\c.txt", from + "\\a-small.txt",
                                                    from + "\\b-big.bin"}));
    // Percentages count the bytes of the whole tree, so they rise across files.
    EXPECT_TRUE(std::is_sorted(sink.percents.begin(), sink.percents.end()));
    EXPECT_EQ(sink.percents.back(), 100);
    EXPECT_EQ(sink.events.front(), "text " + from + "\\Sub\\c.txt") << "the name before its bytes";

    fs::create_directories(pc / "Back");
    DevicePath down = Device("C:\\Album"), back = Pc(pc / "Back");
    ASSERT_EQ(Server().DirCopy(&down, &back, 0), 0);
    EXPECT_EQ(TreeOf(pc / "Back" / "Album"), kAlbumTree);
    EXPECT_EQ(TreeOf(root / "C" / "Album"), kAlbumTree) << "a copy keeps its source";
}

TEST_F(SimTransfer, FolderCopyOverAnExistingFolderNeedsOverwriteAndMerges) {
    MakeAlbum(pc);
    WriteFile(root / "C" / "Album" / "a-small.txt", "old");
    WriteFile(root / "C" / "Album" / "mine.txt", "kept");
    DevicePath up = Pc(pc / "Album"), driveRoot = Device("C:\\");
    // The target is the drive root, but what already exists is C:\Album, the folder the source
    // would become. Copy and move are both refused before a file changes.
    EXPECT_EQ(Server().DirCopy(&up, &driveRoot, 0), 183);
    EXPECT_EQ(Server().DirMove(&up, &driveRoot, 0), 183);
    EXPECT_EQ(ReadFile(root / "C" / "Album" / "a-small.txt"), "old");

    ASSERT_EQ(Server().DirCopy(&up, &driveRoot, 1), 0);
    EXPECT_EQ(ReadFile(root / "C" / "Album" / "a-small.txt"), "small");
    // Overwriting merges: a file of the same name is replaced, and one that the source lacks
    // stays.
    EXPECT_EQ(ReadFile(root / "C" / "Album" / "mine.txt"), "kept");
}

TEST_F(SimTransfer, FolderMoveRemovesTheSourceOnlyWhenAllArrived) {
    MakeAlbum(root / "C");
    DevicePath down = Device("C:\\Album"), toPc = Pc(pc);
    ASSERT_EQ(Server().DirMove(&down, &toPc, 0), 0);
    // The whole tree, with its empty folder, must have arrived before the missing source below
    // counts as a success.
    EXPECT_EQ(TreeOf(pc / "Album"), kAlbumTree);
    EXPECT_FALSE(fs::exists(root / "C" / "Album"));
}

TEST_F(SimTransfer, NameNearTheLengthLimitStillGoesThroughAPartialFile) {
    // A move, so that the PC side names only its folder and the paths stay within 260 bytes.
    const std::string name(250, 'n');
    // With "~" and ".trellon-partial" added, the name would have 250 + 1 + 16 = 267 characters.
    // Common file systems allow 255, so a partial file for this name needs a shorter one.
    WriteFile(root / "C" / name, kBig);
    DevicePath source = Device("C:\\" + name), target = Pc(pc);
    ASSERT_EQ(Server().FileMove(&source, &target, 0), 0);
    EXPECT_EQ(ReadFile(pc / name), kBig);
    EXPECT_EQ(TreeOf(pc), std::vector<std::string>{name});
}

TEST_F(SimTransfer, FolderCannotGoIntoItself) {
    MakeAlbum(root / "C");
    // The PC side can reach the device folder itself, as it can on Linux through Z:.
    DevicePath source = Device("C:\\Album"), inside = Pc(root / "C" / "Album" / "Sub");
    // One path is a device path and the other a PC path, so their texts share no prefix although
    // they meet in the same host folder. The overwrite flag does not lift the refusal, which is
    // 87.
    EXPECT_EQ(Server().DirMove(&source, &inside, 1), 87);
    EXPECT_EQ(Server().DirCopy(&source, &inside, 1), 87);
    EXPECT_EQ(TreeOf(root / "C" / "Album"), kAlbumTree);
}

// Every transfer kind, stopped by the sink in the middle of a big file: 995, the source as it
// was, and no partial file anywhere.
struct CancelCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores.
    const char* name;
    bool folder;
    bool move;
};

// Takes the folders, sink and album from SimTransfer and adds the parameter, so the one test body
// below runs once for each transfer kind.
class SimCancel : public SimTransfer, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SimCancel, StopsWith995AndLeavesNoPartialFile) {
    const CancelCase& c = GetParam();
    fs::create_directories(root / "C" / "In");
    DevicePath source, target;
    if (c.folder) {
        MakeAlbum(pc);
        source = Pc(pc / "Album");
        target = Device("C:\\In");
    } else {
        WriteFile(pc / "big.bin", kBig);
        source = Pc(pc / "big.bin");
        // FileCopy needs the full target path, while the other three kinds get the receiving
        // folder.
        target = Device(c.move ? "C:\\In" : "C:\\In\\big.bin");
    }
    // Taken before the transfer, so that the listing afterwards can show that a cancelled move
    // removed nothing.
    std::vector<std::string> sourceBefore = TreeOf(pc);
    // The second chunk of the big file: in the folder, after Sub\c.txt and a-small.txt.
    sink.cancelAtCall = c.folder ? 4 : 2;
    // The four calls share one signature, so the two flags can choose a member pointer and the
    // check below serves them all.
    TransferSlot operation = c.folder
                                 ? (c.move ? &DeviceServer::DirMove : &DeviceServer::DirCopy)
                                 : (c.move ? &DeviceServer::FileMove : &DeviceServer::FileCopy);
    EXPECT_EQ((Server().*operation)(&source, &target, 0), 995);
    // In the folder, calls 1 and 2 belong to the two small files and calls 3 and 4 to the first
    // chunks of the big one. The cancelling call is itself recorded, so the count equals its
    // number: 4 for a folder and 2 for a file.
    EXPECT_EQ(sink.percents.size(), static_cast<size_t>(sink.cancelAtCall))
        << "nothing more after the cancel";

    EXPECT_EQ(TreeOf(pc), sourceBefore);
    // The listing compares names alone, so the bytes of the big source file are checked as well.
    EXPECT_EQ(ReadFile(pc / (c.folder ? "Album/b-big.bin" : "big.bin")), kBig);
    if (c.folder) {
        // The small files went over whole before the big one was stopped; the big one is gone.
        EXPECT_EQ(TreeOf(root / "C" / "In"),
                  (std::vector<std::string>{"Album", "Album/Empty", "Album/Sub", "Album/Sub/c.txt",
                                            "Album/a-small.txt"}));
    } else {
        EXPECT_EQ(TreeOf(root / "C" / "In"), std::vector<std::string>{});
    }
}

// Covers both values of folder and move in each combination. The function at the end names the
// runs after the call, where GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SimCancel,
    ::testing::Values(CancelCase{"FileCopy", false, false}, CancelCase{"FileMove", false, true},
                      CancelCase{"DirCopy", true, false}, CancelCase{"DirMove", true, true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(SimTransfer, CancelledOverwriteLeavesTheOldTarget) {
    WriteFile(pc / "big.bin", kBig);
    WriteFile(root / "C" / "big.bin", "old");
    // Stops at the second of four chunks, when part of the new content has already been sent.
    sink.cancelAtCall = 2;
    DevicePath source = Pc(pc / "big.bin"), target = Device("C:\\big.bin");
    EXPECT_EQ(Server().FileCopy(&source, &target, 1), 995);
    // The old file has to stay whole until the new one is complete; permission to overwrite does
    // not allow it to be emptied first.
    EXPECT_EQ(ReadFile(root / "C" / "big.bin"), "old");
    EXPECT_EQ(TreeOf(root / "C"), (std::vector<std::string>{"big.bin"}));
}

TEST_F(SimTransfer, FailingWriteKeepsTheMovedSource) {
    // The limit of 100000 bytes falls inside the second chunk, which covers bytes 65536 to 131071,
    // so the write fails after real data has gone over. Code 112 is ERROR_DISK_FULL.
    WriteSettings("[faults]\nwrite_fail = { after_bytes = 100000, code = 112 }\n");
    WriteFile(root / "C" / "big.bin", kBig);
    DevicePath source = Device("C:\\big.bin"), toPc = Pc(pc);
    EXPECT_EQ(Server().FileMove(&source, &toPc, 0), 112);
    EXPECT_EQ(ReadFile(root / "C" / "big.bin"), kBig);
    // The partial file on the PC is removed after a failed write, just as after a cancel.
    EXPECT_EQ(TreeOf(pc), std::vector<std::string>{});

    MakeAlbum(root / "C");
    DevicePath album = Device("C:\\Album");
    // The small files come before the big one and can be written, yet the failure must leave the
    // whole source tree, not just the file that failed.
    EXPECT_EQ(Server().DirMove(&album, &toPc, 0), 112);
    EXPECT_EQ(TreeOf(root / "C" / "Album"), kAlbumTree);
    EXPECT_EQ(ReadFile(root / "C" / "Album" / "b-big.bin"), kBig);
}

TEST_F(SimTransfer, LinkSpeedPacesTheChunks) {
    // Four chunks at 1 MiB/s: about 190 ms.
    WriteSettings("[link]\nbytes_per_second = 1048576\n");
    WriteFile(pc / "big.bin", kBig);
    DevicePath source = Pc(pc / "big.bin"), target = Device("C:\\big.bin");
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Server().FileCopy(&source, &target, 0), 0);
    auto took = std::chrono::steady_clock::now() - start;
    // 196708 bytes at 1048576 per second take about 188 ms. The lower bound leaves room for
    // timers, and the wide upper one catches a wrong unit without failing on a slow machine.
    EXPECT_GE(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(SimTransfer, NationalNamesCrossInTheAnsiCodePage) {
    // A name the code page can spell, in ANSI, as the plug-in sends it.
    bool russian = GetACP() == 1251;
    // The same letters as the native name below, one byte each: \xCE is the first Cyrillic letter
    // in code page 1251, and \xE9 is the accented e in 1252.
    const std::string ansi = russian ? "\xCE\xF2\xF7\xB8\xF2.txt" : "R\xE9sum\xE9.txt";
    // Built from UTF-8, so the file on disk gets its true name whatever the ANSI code page is.
    const fs::path native = russian ? fs::u8path(u8"Отчёт.txt") : fs::u8path(u8"Résumé.txt");
    WriteFile(pc / native, "text");
    // Joins the folder's path and the raw bytes by hand, so that the request carries exactly the
    // ANSI spelling under test.
    DevicePath up = simtest::MakePath(kLocationPc, std::string(Pc(pc).Path) + "\\" + ansi);
    DevicePath target = Device("C:\\" + ansi);
    ASSERT_EQ(Server().FileCopy(&up, &target, 0), 0);
    // Looked up by the native name: the device has to turn the bytes back into the real letters
    // and not store them as they came.
    EXPECT_EQ(ReadFile(root / "C" / native), "text");
}

TEST_F(SimTransfer, NameTheCodePageCannotSpellIsFoundByItsListedForm) {
    // Under 1252 a Cyrillic name is listed as question marks; that form still names the file.
    if (GetACP() != 1252) GTEST_SKIP() << "the name is spelt exactly under this code page";
    WriteFile(root / "C" / fs::u8path(u8"Отчёт.txt"), "report");
    // One question mark for each of the five letters, with the extension unchanged. Windows does
    // not allow "?" in a file name, so there it cannot be a literal one.
    DevicePath source = Device("C:\\?????.txt"), target = Pc(pc / "report.txt");
    ASSERT_EQ(Server().FileCopy(&source, &target, 0), 0);
    EXPECT_EQ(ReadFile(pc / "report.txt"), "report");
}

}  // namespace
