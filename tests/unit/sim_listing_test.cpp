// The simulated device's listings: entry records byte for byte, their order, short names,
// names in the ANSI code page, patterns and missing folders.
#include <cstring>

#include "device/records.h"
#include "sim/testing/sim_fixture.h"

namespace {

namespace fs = std::filesystem;
using simtest::Device;
using simtest::SimTest;
using simtest::WriteFile;

// The fields of one listing record, copied out so that they can be used after the enumerator and
// its records are gone.
struct Entry {
    uint32_t attributes;
    uint32_t size;
    uint64_t writeTime;
    std::string longName;
    std::string shortName;
};

// List does one full round with the enumerator and keeps two views of each record: the decoded
// Entry and the raw bytes. ListAll adds the expectation that the listing succeeds.
class SimListing : public SimTest {
protected:
    // Lists `pattern`; the records stay readable until the enumerator is released.
    HRESULT List(const std::string& pattern, std::vector<Entry>* entries, uint16_t* announced) {
        entries->clear();
        DevicePath path = Device(pattern);
        DeviceEnumerator* enumerator = nullptr;
        *announced = 0;
        HRESULT result = Server().ListDirectory(&path, &enumerator, announced);
        if (result != 0) {
            // A failed listing must hand out no enumerator, which is why this path returns without
            // releasing anything.
            EXPECT_EQ(enumerator, nullptr);
            return result;
        }
        EXPECT_NE(enumerator, nullptr);
        // One slot more than announced keeps the array non-empty for an empty folder, where data()
        // of an empty vector could be null. The sum is wider than 16 bits, so a count of 65535
        // gives 65536 slots and not 0.
        std::vector<DeviceRecordObject*> objects(*announced + 1u, nullptr);
        ULONG fetched = 0;
        EXPECT_EQ(enumerator->Reset(), S_OK);
        // The loop goes by what was fetched and not by what was announced; ListAll compares the
        // two afterwards.
        enumerator->Next(*announced, objects.data(), &fetched);
        for (ULONG i = 0; i < fetched; ++i) {
            const uint8_t* record = nullptr;
            objects[i]->GetRecord(&record);
            // Copies the bytes now, because the Release below ends the time in which the record
            // may be read.
            records.emplace_back(record, record + DirEntryLayout::kRecordSize);
            // The write time is stored as two 32-bit halves, the low one first, and is joined here
            // into one 64-bit value.
            entries->push_back(
                {ReadU32(record, DirEntryLayout::kAttributes),
                 ReadU32(record, DirEntryLayout::kSize),
                 ReadU32(record, DirEntryLayout::kLastWriteTime) |
                     (uint64_t{ReadU32(record, DirEntryLayout::kLastWriteTime + 4)} << 32),
                 Text(record, DirEntryLayout::kLongName, DirEntryLayout::kLongNameSize),
                 Text(record, DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize)});
        }
        enumerator->Release();
        return result;
    }
    std::vector<Entry> ListAll(const std::string& pattern) {
        std::vector<Entry> entries;
        uint16_t announced = 0;
        EXPECT_EQ(List(pattern, &entries, &announced), 0);
        EXPECT_EQ(announced, entries.size());
        return entries;
    }
    static std::string Text(const uint8_t* record, size_t offset, size_t size) {
        char text[300];
        CopyTextField(text, sizeof text, record, offset, size);
        return text;
    }
    // Raw records in the order they were fetched. List clears its entries but appends here, so
    // after a second listing in the same test the earlier records still come first.
    std::vector<std::vector<uint8_t>> records;
};

// Drops all but the long names, so that a test can compare order and selection in one expression.
std::vector<std::string> LongNames(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.longName);
    return names;
}

// Builds the whole record by hand and compares it in one go, so a stray byte between the fields or
// after a name fails the test too.
TEST_F(SimListing, RecordIsByteExact) {
    WriteFile(root / "C" / "Docs" / "Report 2024.txt", std::string(70000, 'r'));
    ListAll("C:\\Docs\\*.*");
    ASSERT_EQ(records.size(), 1u);
    const std::vector<uint8_t>& record = records[0];

    // Starts as zeros, which also supply the terminators of the names copied in below without one.
    std::vector<uint8_t> expected(DirEntryLayout::kRecordSize, 0);
    WriteU32(expected.data(), DirEntryLayout::kAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // The time is the file's own: the next test checks it.
    std::memcpy(expected.data() + DirEntryLayout::kLastWriteTime,
                record.data() + DirEntryLayout::kLastWriteTime, 8);
    WriteU32(expected.data(), DirEntryLayout::kSize, 70000);
    std::memcpy(expected.data() + DirEntryLayout::kLongName, "Report 2024.txt", 15);
    // The space is left out, the base is cut to six letters and a number is added: "Report 2024"
    // becomes REPORT~1.
    std::memcpy(expected.data() + DirEntryLayout::kShortName, "REPORT~1.TXT", 12);
    EXPECT_EQ(record, expected);
}

TEST_F(SimListing, WriteTimeIsTheFilesTimeAsFileTime) {
    fs::path file = root / "C" / "stamp.txt";
    WriteFile(file, "x");
    // Unix time 1000000000 (2001-09-09 01:46:40 UTC), reached from the file clock's "now", since
    // that clock's epoch is the library's affair.
    constexpr time_t kUnixBillion = 1000000000;
    // A FILETIME counts steps of 100 nanoseconds from 1601, and 11644473600 seconds lie between
    // 1601 and 1970. The sum of 12644473600 seconds times ten million gives 126444736000000000.
    constexpr uint64_t kExpected = (kUnixBillion + 11644473600ull) * 10000000ull;
    auto sinceThen =
        std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(kUnixBillion);
    fs::last_write_time(file,
                        fs::file_time_type::clock::now() -
                            std::chrono::duration_cast<fs::file_time_type::duration>(sinceThen));
    std::vector<Entry> entries = ListAll("C:\\*.*");
    ASSERT_EQ(entries.size(), 1u);
    // Two clocks read a moment apart: allow a few seconds.
    constexpr uint64_t kSlack = 5ull * 10000000ull;
    uint64_t got = entries[0].writeTime;
    // Subtracts the smaller value from the larger, since an unsigned difference the wrong way
    // round would wrap to a huge number.
    EXPECT_LT(got > kExpected ? got - kExpected : kExpected - got, kSlack) << got;
}

// The names are made in mixed order and case. By plain byte values BETA2.TXT would come before
// alpha2.txt; ignoring case, it comes after beta.txt, because a dot sorts before a 2.
TEST_F(SimListing, FoldersFirstThenNamesWhateverTheCase) {
    for (const char* name : {"beta.txt", "Alpha.txt", "zeta", "Gamma", "alpha2.txt", "BETA2.TXT"}) {
        // A dot in the name decides whether a file or a folder is made.
        if (std::strchr(name, '.') != nullptr)
            WriteFile(root / "C" / name, "x");
        else
            fs::create_directories(root / "C" / name);
    }
    std::vector<Entry> entries = ListAll("C:\\*.*");
    EXPECT_EQ(LongNames(entries),
              (std::vector<std::string>{"Gamma", "zeta", "Alpha.txt", "alpha2.txt", "beta.txt",
                                        "BETA2.TXT"}));
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].attributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[2].attributes, FILE_ATTRIBUTE_ARCHIVE);
}

TEST_F(SimListing, ShortNamesAreUpperCaseEightDotThreeAndUniqueInTheirFolder) {
    for (const char* name : {"readme.txt", "Long File Name.html", "Long File Number.html",
                             "a+b=c.txt", ".profile", "archive.tar.gz", "NOEXT"})
        WriteFile(root / "C" / name, "x");
    std::vector<Entry> entries = ListAll("C:\\*.*");
    std::map<std::string, std::string> shortOf;
    for (const Entry& entry : entries) shortOf[entry.longName] = entry.shortName;
    EXPECT_EQ(shortOf["readme.txt"], "README.TXT");
    // Both long names shorten to LONGFI, so the number keeps them apart, given in the order of the
    // listing: Name comes before Number. The extension is cut to three letters.
    EXPECT_EQ(shortOf["Long File Name.html"], "LONGFI~1.HTM");
    EXPECT_EQ(shortOf["Long File Number.html"], "LONGFI~2.HTM");
    // Characters not allowed in a short name turn into underscores, and a name altered this way
    // gets a number even though it is short enough.
    EXPECT_EQ(shortOf["a+b=c.txt"], "A_B_C~1.TXT");
    // The leading dot is dropped and does not start an extension. In archive.tar.gz only the last
    // dot does, so "archive.tar" is the part that is shortened.
    EXPECT_EQ(shortOf[".profile"], "PROFIL~1");
    EXPECT_EQ(shortOf["archive.tar.gz"], "ARCHIV~1.GZ");
    EXPECT_EQ(shortOf["NOEXT"], "NOEXT");
}

TEST_F(SimListing, ReadOnlyFileCarriesTheReadOnlyBit) {
    fs::path file = root / "C" / "locked.txt";
    WriteFile(file, "x");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::vector<Entry> entries = ListAll("C:\\*.*");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].attributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // Gives the owner write access back, since Windows will not delete a file that is read-only.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SimListing, NamesArriveInTheAnsiCodePage) {
    WriteFile(root / "C" / fs::u8path(u8"Résumé.txt"), "x");
    std::vector<Entry> entries = ListAll("C:\\*.*");
    ASSERT_EQ(entries.size(), 1u);
    // 1252 has é (0xE9); 1251 has none and shows the bare letter, as Windows's best fit does.
    std::string expected = GetACP() == 1252 ? "R\xE9sum\xE9.txt" : "Resume.txt";
    EXPECT_EQ(entries[0].longName, expected);
}

TEST_F(SimListing, CyrillicNamesNeedTheRussianCodePage) {
    WriteFile(root / "C" / fs::u8path(u8"Отчёт.txt"), "x");
    std::vector<Entry> entries = ListAll("C:\\*.*");
    ASSERT_EQ(entries.size(), 1u);
    // Code page 1251 has one byte for each of the five letters. Elsewhere each letter turns into
    // one question mark, so the name keeps its length and its extension.
    if (GetACP() == 1251)
        EXPECT_EQ(entries[0].longName, "\xCE\xF2\xF7\xB8\xF2.txt");
    else
        EXPECT_EQ(entries[0].longName, "?????.txt");
}

// Patterns ignore case both ways: *.txt finds Notes.TXT, and N?.* finds n1.txt. The question mark
// stands for one character, so the longer Notes does not match. An empty folder lists nothing, not
// even entries for itself or its parent.
TEST_F(SimListing, EmptyFolderAndDriveRootAndPatterns) {
    fs::create_directories(root / "C" / "Empty");
    WriteFile(root / "C" / "Notes.TXT", "x");
    WriteFile(root / "C" / "notes.doc", "x");
    WriteFile(root / "C" / "n1.txt", "x");
    EXPECT_TRUE(ListAll("C:\\Empty\\*.*").empty());
    EXPECT_EQ(ListAll("C:\\*.*").size(), 4u);
    EXPECT_EQ(LongNames(ListAll("C:\\*.txt")), (std::vector<std::string>{"n1.txt", "Notes.TXT"}));
    EXPECT_EQ(LongNames(ListAll("c:\\N?.*")), (std::vector<std::string>{"n1.txt"}));
}

TEST_F(SimListing, MissingFolderIsPathNotFound) {
    WriteFile(root / "C" / "file.txt", "x");
    fs::create_directories(root / "C" / "Empty");
    std::vector<Entry> entries;
    uint16_t announced = 7;
    // A missing folder, a file used as a folder, a letter with no drive and a ".." step all give
    // 3. The last differs from FileDelete and DirCreate, which answer such a step with 123.
    for (const char* pattern :
         {"C:\\Nowhere\\*.*", "C:\\file.txt\\*.*", "Q:\\*.*", "C:\\Empty\\..\\*.*"}) {
        EXPECT_EQ(List(pattern, &entries, &announced), 3) << pattern;
        EXPECT_EQ(announced, 0) << pattern;
    }
}

// The C drive is otherwise empty here, so one stray entry would be enough to fail the test.
TEST_F(SimListing, SettingsFileIsNoEntryOfAnyDrive) {
    WriteSettings("");
    EXPECT_TRUE(ListAll("C:\\*.*").empty());
}

TEST_F(SimListing, EnumeratorStepsAndClonesKeepTheirEntries) {
    for (const char* name : {"a", "b", "c"}) WriteFile(root / "C" / name, "x");
    DevicePath path = Device("C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    ASSERT_EQ(Server().ListDirectory(&path, &enumerator, &count), 0);
    ASSERT_EQ(count, 3);
    DeviceRecordObject* objects[4] = {};
    ULONG fetched = 0;
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    DeviceEnumerator* clone = nullptr;
    // The clone takes over the position as well as the entries: after the Skip it starts at "b".
    ASSERT_EQ(enumerator->Clone(&clone), S_OK);
    enumerator->Release();  // the clone keeps the entries alive
    // Asking for four when only "b" and "c" are left delivers those two and S_FALSE, so a caller
    // has to look at the fetched count and not at the result alone.
    EXPECT_EQ(clone->Next(4, objects, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    const uint8_t* record = nullptr;
    objects[1]->GetRecord(&record);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + DirEntryLayout::kLongName), "c");
    // Nothing is left, so even a request for one gives S_FALSE. The count pointer may be null when
    // a single entry is asked for.
    EXPECT_EQ(clone->Next(1, objects, nullptr), S_FALSE);
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(clone->Next(1, objects, nullptr), S_OK);
    clone->Release();
}

}  // namespace
