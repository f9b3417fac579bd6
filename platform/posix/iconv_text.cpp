#include "platform/posix/iconv_text.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every character of the code pages we convert takes at most four bytes in any of our targets,
// and a transliteration a few more; the buffer grows when that guess is short.
constexpr size_t kOutputBytesPerInputByte = 8;

class Converter {
public:
    Converter(const char* fromCode, const char* toCode) : handle_(iconv_open(toCode, fromCode)) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

private:
    iconv_t handle_;
};

// Opening a converter costs far more than converting a name, and names come by the thousand in a
// listing, so each thread keeps the ones it has opened.
Converter& CachedConverter(const char* fromCode, const char* toCode) {
    thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> opened;
    std::unique_ptr<Converter>& converter = opened[{fromCode, toCode}];
    if (!converter) converter = std::make_unique<Converter>(fromCode, toCode);
    return *converter;
}

}  // namespace

std::optional<std::string> ConvertText(const char* fromCode, const char* toCode,
                                       std::string_view text) {
    Converter& converter = CachedConverter(fromCode, toCode);
    if (!converter.valid()) return std::nullopt;
    // A conversion that stopped on a bad sequence may have left the converter mid-state.
    iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);

    std::vector<char> input(text.begin(), text.end());
    std::vector<char> output(input.size() * kOutputBytesPerInputByte + kOutputBytesPerInputByte);
    char* in = input.data();
    size_t inLeft = input.size();
    size_t produced = 0;
    while (inLeft > 0) {
        char* out = output.data() + produced;
        size_t outLeft = output.size() - produced;
        size_t result = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
        produced = output.size() - outLeft;
        if (result != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) return std::nullopt;  // no counterpart, or a broken input sequence
        output.resize(output.size() * 2);
    }
    return std::string(output.data(), produced);
}
