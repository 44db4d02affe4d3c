// The cutting of an essay and the location of a clue's sentence, for any paragraph and
// sentence number: the first four bytes are P and S, the rest is the essay file.
#include "content/EssayReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallaroo;
    if (size < 4) {
        return 0;
    }
    std::int16_t numbers[2];
    std::memcpy(numbers, data, sizeof numbers);
    const int paragraph = numbers[0];
    const int sentence = numbers[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

    const auto paragraphs = split_paragraphs(text);
    const std::string view = build_essay_view(paragraphs);
    const std::string padded = build_essay_view(paragraphs, true);
    if (padded.size() != view.size() + 4) {
        __builtin_trap();
    }
    for (const auto& p : paragraphs) {
        if (p.find_first_of("\r\n") != std::string::npos) {
            __builtin_trap();
        }
        std::string joined;
        for (const auto& s : split_sentences(p)) {
            joined += s;
        }
        if (joined != p) {
            __builtin_trap();
        }
    }
    const SentenceLocation where = locate_sentence(paragraphs, paragraph, sentence);
    const auto view_size = static_cast<long long>(view.size());
    if (where.start < 0 || where.length < 0 || where.paragraph_offset < 0 ||
        where.paragraph_offset > view_size ||
        where.start + static_cast<long long>(where.length) > view_size) {
        __builtin_trap();
    }
    // The bold range is exactly sentence S of paragraph P.
    if (where.length > 0) {
        const auto sentences = split_sentences(paragraphs[static_cast<std::size_t>(paragraph - 1)]);
        if (view.compare(static_cast<std::size_t>(where.start),
                         static_cast<std::size_t>(where.length),
                         sentences[static_cast<std::size_t>(sentence - 1)]) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
