// System message texts: byte for byte what wine gives, in English under 1252 and in Russian
// under 1251, for every code a transfer can meet; codes without a text fail as on Windows.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win32.h"

#ifndef _WIN32
#include <iconv.h>
#endif

namespace {

// Compares the system's message texts with a table, and checks that the last error is kept per
// thread. ExpectedInForce picks a row's English or Russian column by the ANSI code page in use, so
// one run covers one language and the other needs a run under its own page. Codes without a text
// are tried separately and must fail with a fixed error. In both message tests FormatMessageA
// allocates the text, and the test frees it.
constexpr DWORD kSystemTextFlags =
    FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER;
constexpr UINT kRussianAnsiPage = 1251;
// Capacity of the conversion buffers, terminating null included. A longer text makes the
// conversion fail and come back empty, which the test reports.
constexpr int kLongestText = 256;

// One code with its text in both languages. The closing "\r\n" belongs to the message and counts
// in the length returned: "File not found." has 15 characters, so its length is 17.
struct ExpectedText {
    DWORD code;
    const char* english;
    // Kept in UTF-8 like the source and converted only for the comparison, since the call answers
    // in code page 1251.
    const char* russianUtf8;
};

// Wine 8's texts; the last rows are HRESULTs of facility Win32, which read as their low word.
const ExpectedText kTexts[] = {
    {1, "Invalid function.\r\n", "Неверная функция.\r\n"},
    {2, "File not found.\r\n", "Файл не найден.\r\n"},
    {3, "Path not found.\r\n", "Путь не найден.\r\n"},
    {4, "Too many open files.\r\n", "Слишком много открытых файлов.\r\n"},
    {5, "Access denied.\r\n", "Доступ запрещён.\r\n"},
    {6, "Invalid handle.\r\n", "Неверный дескриптор.\r\n"},
    {8, "Not enough memory.\r\n", "Недостаточно памяти для выполнения команды.\r\n"},
    {13, "Invalid data.\r\n", "Неверные данные.\r\n"},
    {14, "Out of memory.\r\n", "Недостаточно памяти для завершения операции.\r\n"},
    {15, "Invalid drive.\r\n", "Неверный диск.\r\n"},
    {16, "Can't delete current directory.\r\n", "Невозможно удалить текущий каталог.\r\n"},
    {17, "Not same device.\r\n", "Не то же самое устройство.\r\n"},
    {18, "No more files.\r\n", "Больше файлов нет.\r\n"},
    {19, "Write protected.\r\n", "Защищено от записи.\r\n"},
    {21, "Not ready.\r\n", "Устройство не готово.\r\n"},
    {23, "CRC error.\r\n", "Ошибка CRC.\r\n"},
    {29, "Write fault.\r\n", "Ошибка записи.\r\n"},
    {30, "Read fault.\r\n", "Ошибка чтения.\r\n"},
    {31, "General failure.\r\n", "Общая ошибка.\r\n"},
    {32, "Sharing violation.\r\n", "Конфликт совместного доступа.\r\n"},
    {33, "Lock violation.\r\n", "Конфликт блокировки части файла.\r\n"},
    {38, "End of file.\r\n", "Достигнут конец файла.\r\n"},
    {39, "Disk full.\r\n", "Диск полностью заполнен.\r\n"},
    {50, "Request not supported.\r\n", "Сетевой запрос не поддерживается.\r\n"},
    {55, "Device does not exist.\r\n", "Устройство не существует.\r\n"},
    {59, "Unexpected network error.\r\n", "Неожиданная сетевая ошибка.\r\n"},
    {80, "File exists.\r\n", "Файл уже существует.\r\n"},
    {82, "Cannot create.\r\n", "Невозможно создать файл или каталог.\r\n"},
    {87, "Invalid parameter.\r\n", "Неверный параметр.\r\n"},
    {110, "Open failed.\r\n", "Не удаётся открыть устройство или файл.\r\n"},
    {111, "Buffer overflow.\r\n", "Буфер переполнен.\r\n"},
    {112, "Disk full.\r\n", "Диск полностью заполнен.\r\n"},
    {120, "Call not implemented.\r\n", "Функция не реализована.\r\n"},
    {121, "Semaphore timeout.\r\n", "Истекло время ожидания семафора.\r\n"},
    {122, "Insufficient buffer.\r\n", "Недостаточный объём буфера.\r\n"},
    {123, "Invalid name.\r\n", "Неверное имя.\r\n"},
    {145, "Directory is not empty.\r\n", "Каталог не пуст.\r\n"},
    {161, "Path is invalid.\r\n", "Неверный путь.\r\n"},
    {170, "Resource in use.\r\n", "Ресурс занят.\r\n"},
    {183, "File already exists.\r\n", "Файл уже существует.\r\n"},
    {206, "File name is too long.\r\n", "Слишком длинное имя файла.\r\n"},
    {267, "Directory name invalid.\r\n", "Неверно задано имя каталога.\r\n"},
    {995, "I/O operation aborted.\r\n", "Операция ввода-вывода прервана.\r\n"},
    {1117, "I/O device error.\r\n", "Ошибка ввода/вывода на устройстве.\r\n"},
    {1167, "The device is not connected.\r\n", "Устройство не подключено.\r\n"},
    {1223, "Operation canceled by user.\r\n", "Операция прервана пользователем.\r\n"},
    {1235, "Request aborted.\r\n", "Запрос прерван.\r\n"},
    {1359, "Internal error.\r\n", "Внутренняя ошибка.\r\n"},
    {1392, "File or directory corrupt.\r\n", "Файл или каталог повреждён.\r\n"},
    {1393, "Disk is corrupt.\r\n", "Диск повреждён.\r\n"},
    {1450, "No system resources.\r\n", "Недостаточно системных ресурсов.\r\n"},
    {1460, "Timeout.\r\n", "Таймаут.\r\n"},
    {1784, "Invalid user buffer.\r\n", "Неподходящий пользовательский буфер.\r\n"},
    {0x80004001, "Not implemented.\r\n", "Не реализовано.\r\n"},
    {0x80004005, "Call failed.\r\n", "Сбой вызова.\r\n"},
    {0x8007000E, "Out of memory.\r\n", "Недостаточно памяти для завершения операции.\r\n"},
    {0x80070002, "File not found.\r\n", "Файл не найден.\r\n"},
    {0x80070005, "Access denied.\r\n", "Доступ запрещён.\r\n"},
    {0x800700B7, "File already exists.\r\n", "Файл уже существует.\r\n"},
};

// 2402: the server's "already connected"; the rest are COM results and codes with no text.
const DWORD kCodesWithoutText[] = {2402,        0x80040154u, 0x800401F0u, 0x80004002u,
                                   0x80004003u, 12345,       0x80071234u, 0x00070002u};

// The test's own way to code page 1251, independent of the layer under test.
std::string InRussianAnsi(const char* utf8) {
#ifdef _WIN32
    wchar_t wide[kLongestText] = {};
    // The length -1 means "up to the null", and units then includes that null, so the second
    // conversion writes it as well.
    int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, kLongestText);
    char ansi[kLongestText] = {};
    int bytes = WideCharToMultiByte(kRussianAnsiPage, 0, wide, units, ansi, kLongestText, nullptr,
                                    nullptr);
    // If the first conversion fails, units is 0, which makes the second fail too; either way the
    // result is empty.
    return bytes > 0 ? std::string(ansi) : std::string();
#else
    iconv_t converter = iconv_open("CP1251", "UTF-8");
    char ansi[kLongestText] = {};
    // iconv takes a pointer to non-const text but only moves the pointer along, so the cast does
    // not lead to a write into the literal.
    char* in = const_cast<char*>(utf8);
    size_t inLeft = std::strlen(utf8);
    char* out = ansi;
    // One byte is held back. The input length leaves out the null, so the zero-filled array is
    // what ends the text, even when the output fills the rest.
    size_t outLeft = sizeof ansi - 1;
    size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // iconv returns -1 when a character has no place in 1251 or the output is full; a partly
    // converted text is then dropped.
    return result == static_cast<size_t>(-1) ? std::string() : std::string(ansi);
#endif
}

std::string ExpectedInForce(const ExpectedText& text) {
    // Any page other than 1251 expects the English text, which is plain ASCII and needs no
    // conversion.
    return GetACP() == kRussianAnsiPage ? InRussianAnsi(text.russianUtf8) : text.english;
}

TEST(SystemMessageText, IsWinesTextInTheAnsiCodePage) {
    for (const ExpectedText& text : kTexts) {
        char* buffer = nullptr;
        // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores the address of a new block in
        // buffer, hence the cast of a pointer to a pointer. The size argument is then a minimum,
        // and 0 asks for none.
        DWORD length = FormatMessageA(kSystemTextFlags, nullptr, text.code, LANG_USER_DEFAULT,
                                      reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
        std::string expected = ExpectedInForce(text);
        // An empty text means that the test's own conversion failed, so it stops here and does not
        // blame the call under test.
        ASSERT_FALSE(expected.empty());
        // Fatal, because making a std::string from a null pointer is undefined.
        ASSERT_NE(buffer, nullptr) << "code " << text.code;
        EXPECT_EQ(length, expected.size()) << "code " << text.code;
        EXPECT_EQ(std::string(buffer), expected) << "code " << text.code;
        // LocalFree returns null on success and the handle itself on failure.
        EXPECT_EQ(LocalFree(buffer), nullptr);
    }
}

TEST(SystemMessageText, CodeWithoutTextFailsWithMessageNotFound) {
    // 0x00070002 has the low word 2 just like 0x80070002 in the table, but without the top bit it
    // is not read as code 2. 0x80071234 has the top bit, but its low word has no text.
    for (DWORD code : kCodesWithoutText) {
        char* buffer = nullptr;
        // Cleared so that the code checked below must come from this call.
        SetLastError(0);
        DWORD length = FormatMessageA(kSystemTextFlags, nullptr, code, LANG_USER_DEFAULT,
                                      reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
        EXPECT_EQ(length, 0u) << "code " << code;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND)) << "code " << code;
        // The block is the caller's to free if one was stored in spite of the failure.
        if (buffer != nullptr) LocalFree(buffer);
    }
}

TEST(LastError, BelongsToTheThreadThatSetIt) {
    // The threads hand over through atomics alone: a system call between a set and its read
    // may change the last error itself (on Windows, waiting for a thread does).
    std::atomic<int> step{0};
    DWORD seenByOtherThread = 0;
    std::thread other([&] {
        // Step 1 means the main thread has set its error, 2 that this thread has set its own, and
        // 3 that the main thread has read its value back.
        while (step.load() != 1) {
        }
        SetLastError(ERROR_DISK_FULL);
        step.store(2);
        while (step.load() != 3) {
        }
        // Read only after the main thread's turn, and copied to a plain variable so that checking
        // can wait.
        seenByOtherThread = GetLastError();
    });
    // Set before step 1, so the other thread's ERROR_DISK_FULL falls between this set and the read
    // after step 2. With one error shared by all threads, that read would give ERROR_DISK_FULL.
    SetLastError(ERROR_ACCESS_DENIED);
    step.store(1);
    while (step.load() != 2) {
    }
    // Saved before the join and the checks, which may make system calls of their own.
    DWORD seenByThisThread = GetLastError();
    step.store(3);
    // The join also makes it valid to read seenByOtherThread, which is not atomic.
    other.join();
    EXPECT_EQ(seenByThisThread, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(seenByOtherThread, static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace
