/*
 * Keeps a constant table that pairs a system code with an English and a Russian text, and looks a
 * code up in it by binary search. FormatSystemMessage is the caller: it first reduces an HRESULT
 * of facility 7 to its low 16 bits, then asks here, and afterwards picks one of the two texts and
 * converts the Russian one to code page 1251. A new entry must go in at its place by code, because
 * the search relies on ascending order.
 */
#include "platform/posix/system_message_texts.h"

#include <algorithm>
#include <iterator>

namespace {

// Wine 8's texts, byte for byte, each ending in "\r\n", for the codes that a transfer to or from
// the device, the file system of the PC or the COM server can give. Sorted by code.
constexpr SystemMessageText kTexts[] = {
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
};

}  // namespace

// Expects a code that has already been unwrapped: 0x80070005 itself has no entry, while the 5 that
// SystemCodeOf makes of it does. 0x80004005 has facility 0, so it arrives unchanged and matches
// its own row. The result points into the static table, so it stays valid while the program runs
// and must not be freed.
const SystemMessageText* FindSystemMessageText(DWORD code) {
    const SystemMessageText* end = std::end(kTexts);
    // Finds the first entry whose code is not below the wanted one. DWORD is unsigned, so the
    // 0x8000.... codes compare greater than 1784 and belong at the end; compared as signed
    // HRESULTs they would be negative and break the order.
    const SystemMessageText* found = std::lower_bound(
        std::begin(kTexts), end, code,
        [](const SystemMessageText& entry, DWORD wanted) { return entry.code < wanted; });
    // The search gives a position, not a match: 7 stops at the entry for 8, and the code test
    // turns that into nullptr. A code above the last entry gives `end`, which must be ruled out
    // before `found` is read.
    return found != end && found->code == code ? found : nullptr;
}
