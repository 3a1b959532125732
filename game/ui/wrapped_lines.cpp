#include "game/ui/wrapped_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// Bytes of the UTF-8 character that starts at text[at].
std::size_t characterLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

class Wrapper {
public:
    Wrapper(float width, const TextWidth& widthOf, std::string indent)
        : width_(width), widthOf_(widthOf), indent_(std::move(indent)), current_(indent_) {}

    void add(const std::string& word) {
        if (hasWord_) {
            const std::string longer = current_ + " " + word;
            if (widthOf_(longer) <= width_) {
                current_ = longer;
                return;
            }
            breakLine();
        }
        // Spaces where the line breaks are dropped.
        if (!word.empty()) {
            startWith(word);
        }
    }

    std::vector<std::string> finish() {
        if (hasWord_ || lines_.empty()) {
            lines_.push_back(current_);
        }
        return std::move(lines_);
    }

private:
    // A word that starts a line, without the indent where only that makes it
    // fit, cut where it alone is wider than the line.
    void startWith(const std::string& word) {
        for (const std::string& whole : {current_ + word, word}) {
            if (widthOf_(whole) <= width_) {
                current_ = whole;
                hasWord_ = true;
                return;
            }
        }
        cut(word);
    }

    // A word wider than the line: broken after its last "/" or "-" that fits,
    // else after as many characters as fit, and at least one.
    void cut(std::string rest) {
        while (true) {
            std::size_t fits = 0;
            std::size_t breakAfter = 0;
            while (fits < rest.size()) {
                const std::size_t next = fits + characterLength(rest, fits);
                if (fits > 0 && widthOf_(rest.substr(0, next)) > width_) {
                    break;
                }
                if (rest[fits] == '/' || rest[fits] == '-') {
                    breakAfter = next;
                }
                fits = next;
            }
            if (fits == rest.size()) {
                current_ = std::move(rest);
                hasWord_ = true;
                return;
            }
            const std::size_t at = breakAfter > 0 ? breakAfter : fits;
            lines_.push_back(rest.substr(0, at));
            rest.erase(0, at);
        }
    }

    void breakLine() {
        lines_.push_back(current_);
        current_ = indent_;
        hasWord_ = false;
    }

    float width_;
    const TextWidth& widthOf_;
    std::string indent_;
    std::string current_;
    bool hasWord_ = false;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> wrapLine(const std::string& line, float width, const TextWidth& widthOf) {
    if (widthOf(line) <= width) {
        return {line};
    }
    const std::size_t textStart = std::min(line.find_first_not_of(' '), line.size());
    std::string indent = line.substr(0, textStart);
    // An indent that leaves little room is not worth keeping.
    if (widthOf(indent) > width / 2) {
        indent.clear();
    }
    Wrapper wrapper(width, widthOf, indent);
    std::size_t at = textStart;
    while (at < line.size()) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        wrapper.add(line.substr(at, space - at));
        at = space + 1;
    }
    return wrapper.finish();
}
