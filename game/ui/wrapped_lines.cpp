#include "game/ui/wrapped_lines.h"

#include <algorithm>
#include <cstddef>
#include <optional>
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
    // The first line starts after its own indent, the lines after it after
    // the indent given.
    Wrapper(float width, const TextWidth& widthOf, std::string firstIndent, std::string indent)
        : width_(width),
          widthOf_(widthOf),
          indent_(std::move(indent)),
          current_(std::move(firstIndent)) {}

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
    // A word that starts a line, with as much of the indent as lets it fit,
    // cut where it alone is wider than the line.
    void startWith(const std::string& word) {
        for (std::string lead = current_;; lead.pop_back()) {
            if (widthOf_(lead + word) <= width_) {
                current_ = lead + word;
                hasWord_ = true;
                return;
            }
            if (lead.empty()) {
                break;
            }
        }
        cut(word);
    }

    // A word wider than the line, each piece after its indent: broken after
    // its last "/" that fits (an address keeps its names whole), else its
    // last "-", else after as many characters as fit, and at least one. The
    // indent gives way only where not one character would fit after it.
    void cut(std::string rest) {
        std::string lead = current_;
        while (true) {
            std::size_t fits = 0;
            std::size_t afterSlash = 0;
            std::size_t afterDash = 0;
            while (fits < rest.size()) {
                const std::size_t next = fits + characterLength(rest, fits);
                const bool atLeastOne = fits == 0 && lead.empty();
                if (!atLeastOne && widthOf_(lead + rest.substr(0, next)) > width_) {
                    break;
                }
                afterSlash = rest[fits] == '/' ? next : afterSlash;
                afterDash = rest[fits] == '-' ? next : afterDash;
                fits = next;
            }
            if (fits == 0 && !lead.empty()) {
                lead.pop_back();
                continue;
            }
            if (fits == rest.size()) {
                current_ = lead + rest;
                hasWord_ = true;
                return;
            }
            const std::size_t at = afterSlash > 0 ? afterSlash : afterDash > 0 ? afterDash : fits;
            lines_.push_back(lead + rest.substr(0, at));
            rest.erase(0, at);
            lead = indent_;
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

std::vector<std::string> wrapLine(const std::string& line, float width, const TextWidth& widthOf,
                                  std::optional<std::size_t> continuationIndent) {
    if (widthOf(line) <= width) {
        return {line};
    }
    const std::size_t textStart = std::min(line.find_first_not_of(' '), line.size());
    // An indent that leaves little room is not worth keeping.
    const auto worthKeeping = [&](std::size_t spaces) {
        std::string indent(spaces, ' ');
        return widthOf(indent) > width / 2 ? std::string() : indent;
    };
    Wrapper wrapper(width, widthOf, worthKeeping(textStart),
                    worthKeeping(continuationIndent.value_or(textStart)));
    std::size_t at = textStart;
    while (at < line.size()) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        wrapper.add(line.substr(at, space - at));
        at = space + 1;
    }
    return wrapper.finish();
}

namespace {

std::size_t indentOf(const std::string& line) {
    return std::min(line.find_first_not_of(' '), line.size());
}

}  // namespace

std::vector<std::string> wrapParagraphs(const std::vector<std::string>& lines, float width,
                                        const TextWidth& widthOf) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < lines.size();) {
        std::string paragraph = lines[i];
        std::optional<std::size_t> hanging;
        std::size_t next = i + 1;
        // The lines that carry on a paragraph: none after an empty one, all
        // indented as its second line is, and that no less than its first.
        if (!paragraph.empty()) {
            for (; next < lines.size() && !lines[next].empty(); ++next) {
                const std::size_t indent = indentOf(lines[next]);
                if (indent == lines[next].size() || indent < indentOf(paragraph) ||
                    (hanging && indent != *hanging)) {
                    break;
                }
                hanging = indent;
                paragraph += " " + lines[next].substr(indent);
            }
        }
        for (std::string& row : wrapLine(paragraph, width, widthOf, hanging)) {
            rows.push_back(std::move(row));
        }
        i = next;
    }
    return rows;
}
