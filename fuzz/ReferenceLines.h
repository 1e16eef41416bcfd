#pragma once
// The string list's line rules, one byte at a time, for the harnesses to check against.

#include <string>
#include <vector>

// CR LF, lone CR and lone LF end a line, a NUL ends the text, and only a byte that is not a
// break starts a line, so a final break adds no empty line.
inline std::vector<std::string> ReferenceLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0')
            break;
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
        open = true;
    }
    if (open)
        lines.push_back(line);
    return lines;
}
