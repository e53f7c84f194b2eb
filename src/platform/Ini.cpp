#include "platform/Ini.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Files.h"
#include "platform/Text.h"

// The file is kept as its lines, byte for byte, and a write changes only the line it
// concerns: a user's comments, blank lines, stray lines and line endings all survive,
// and a file copied line by line elsewhere reads the same there.
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TrimBlanks(std::string_view text) { return TrimRight(TrimLeft(text)); }

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

struct Line {
    std::string text;    // without its line ending
    std::string ending;  // "\n", "\r\n" or "" for a last line without one
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // leading blanks dropped, trailing blanks kept
    size_t valueStart = 0;   // offset of the value in the line
};

ParsedLine Parse(std::string_view text) {
    ParsedLine parsed;
    const std::string_view body = TrimLeft(text);
    if (body.empty() || body.front() == ';') return parsed;
    if (body.front() == '[') {
        const size_t close = body.find(']');
        if (close == std::string_view::npos) return parsed;
        parsed.kind = LineKind::Section;
        parsed.name = TrimBlanks(body.substr(1, close - 1));
        return parsed;
    }
    const size_t equals = body.find('=');
    if (equals == std::string_view::npos) return parsed;
    parsed.name = TrimRight(body.substr(0, equals));
    if (parsed.name.empty()) return parsed;
    parsed.kind = LineKind::Key;
    parsed.value = TrimLeft(body.substr(equals + 1));
    parsed.valueStart = text.size() - parsed.value.size();
    return parsed;
}

class Document {
public:
    // False when the file exists but cannot be read.
    bool load(const std::string& path) {
        std::string content;
        if (path.empty() || !ReadWholeFile(path, content)) return false;
        if (content.starts_with("\xEF\xBB\xBF")) {
            bom_ = true;
            content.erase(0, 3);
        }
        // A line ends at LF, CR LF or a bare CR, as a Windows editor sees it.
        size_t start = 0;
        while (start < content.size()) {
            const size_t end = content.find_first_of("\r\n", start);
            Line line;
            if (end == std::string::npos) {
                line.text = content.substr(start);
                start = content.size();
            } else {
                line.text = content.substr(start, end - start);
                const bool crLf =
                    content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
                line.ending = crLf ? "\r\n" : std::string(1, content[end]);
                start = end + line.ending.size();
            }
            lines_.push_back(std::move(line));
        }
        return true;
    }

    bool save(const std::string& path) const {
        std::string content = bom_ ? "\xEF\xBB\xBF" : "";
        for (const Line& line : lines_) content += line.text + line.ending;
        return WriteFileAtomically(path, content);
    }

    // Line index of the first header of `section`, if any. Later headers of the same
    // name are not looked at, as on Windows.
    std::optional<size_t> findSection(std::string_view section) const {
        section = TrimBlanks(section);
        for (size_t i = 0; i < lines_.size(); ++i) {
            const ParsedLine parsed = Parse(lines_[i].text);
            if (parsed.kind == LineKind::Section && SameIgnoringAsciiCase(parsed.name, section))
                return i;
        }
        return std::nullopt;
    }

    // One past the last line of the section whose header is at `header`.
    size_t sectionEnd(size_t header) const {
        size_t i = header + 1;
        while (i < lines_.size() && Parse(lines_[i].text).kind != LineKind::Section) ++i;
        return i;
    }

    std::optional<size_t> findKey(std::string_view section, std::string_view key) const {
        key = TrimBlanks(key);
        const auto header = findSection(section);
        if (!header) return std::nullopt;
        for (size_t i = *header + 1, end = sectionEnd(*header); i < end; ++i) {
            const ParsedLine parsed = Parse(lines_[i].text);
            if (parsed.kind == LineKind::Key && SameIgnoringAsciiCase(parsed.name, key)) return i;
        }
        return std::nullopt;
    }

    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        const auto at = findKey(section, key);
        if (!at) return std::nullopt;
        return std::string(Parse(lines_[*at].text).value);
    }

    // Names of the lines of `kind` in [from, to), each once, in file order.
    std::vector<std::string> names(LineKind kind, size_t from, size_t to) const {
        std::vector<std::string> result;
        for (size_t i = from; i < to; ++i) {
            const ParsedLine parsed = Parse(lines_[i].text);
            if (parsed.kind != kind) continue;
            const bool seen = std::any_of(result.begin(), result.end(), [&](const std::string& n) {
                return SameIgnoringAsciiCase(n, parsed.name);
            });
            if (!seen) result.emplace_back(parsed.name);
        }
        return result;
    }

    size_t lineCount() const { return lines_.size(); }

    void setValue(const std::string& section, const std::string& key, const std::string& value) {
        if (const auto at = findKey(section, key)) {
            Line& line = lines_[*at];
            line.text.replace(Parse(line.text).valueStart, std::string::npos, value);
            return;
        }
        const std::string entry = std::string(TrimBlanks(key)) + "=" + value;
        if (const auto header = findSection(section)) {
            // After the section's last key: what follows it (blank lines, the comment of
            // the next section) stays where it is.
            size_t at = *header + 1;
            for (size_t i = at, end = sectionEnd(*header); i < end; ++i) {
                if (Parse(lines_[i].text).kind == LineKind::Key) at = i + 1;
            }
            insert(at, entry);
            return;
        }
        insert(lines_.size(), "[" + std::string(TrimBlanks(section)) + "]");
        insert(lines_.size(), entry);
    }

    void erase(size_t from, size_t to) {
        lines_.erase(lines_.begin() + std::ptrdiff_t(from), lines_.begin() + std::ptrdiff_t(to));
    }

private:
    void insert(size_t at, const std::string& text) {
        const std::string ending = newline();
        // The line before a new one must end, or the two would run together.
        if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = ending;
        lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{text, ending});
    }

    std::string newline() const {
        for (const Line& line : lines_) {
            if (!line.ending.empty()) return line.ending;
        }
        return "\n";
    }

    std::vector<Line> lines_;
    bool bom_ = false;
};

std::optional<std::string> ReadValue(const std::string& path, const std::string& section,
                                     const std::string& key) {
    Document doc;
    if (!doc.load(path)) return std::nullopt;
    return doc.value(section, key);
}

// Blanks around a number are allowed; anything else makes it no number.
std::optional<int> ToNumber(const std::optional<std::string>& text) {
    int number = 0;
    if (!text || !TryStrToInt(std::string(TrimBlanks(*text)), number)) return std::nullopt;
    return number;
}

}  // namespace

bool IniFile::FileExists() const {
    std::error_code ec;
    return !path_.empty() && std::filesystem::is_regular_file(path_, ec);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    return ReadValue(path_, section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
    return ToNumber(ReadValue(path_, section, key)).value_or(defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
    const auto text = ReadValue(path_, section, key);
    if (const auto number = ToNumber(text)) return *number != 0;
    if (!text) return defaultValue;
    const std::string_view word = TrimBlanks(*text);
    if (SameIgnoringAsciiCase(word, "true")) return true;
    if (SameIgnoringAsciiCase(word, "false")) return false;
    return defaultValue;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // A line break, a "]" in a section or a "=" in a key would make other lines of
    // the file than the one meant; such a write is refused.
    const bool sectionOk = !HasLineBreak(section) && section.find(']') == std::string::npos;
    const std::string_view name = TrimBlanks(key);
    const bool keyOk = !name.empty() && !HasLineBreak(key) && key.find('=') == std::string::npos &&
                       !name.starts_with(';') && !name.starts_with('[');
    if (!sectionOk || !keyOk || HasLineBreak(value)) return false;
    Document doc;
    if (!doc.load(path_)) return false;
    doc.setValue(section, key, value);
    return doc.save(path_);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const {
    Document doc;
    return doc.load(path_) && doc.findSection(section).has_value();
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return ReadValue(path_, section, key).has_value();
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    Document doc;
    if (!doc.load(path_)) return {};
    const auto header = doc.findSection(section);
    if (!header) return {};
    return doc.names(LineKind::Key, *header + 1, doc.sectionEnd(*header));
}

std::vector<std::string> IniFile::ReadSections() const {
    Document doc;
    if (!doc.load(path_)) return {};
    return doc.names(LineKind::Section, 0, doc.lineCount());
}

bool IniFile::EraseSection(const std::string& section) {
    Document doc;
    if (!doc.load(path_)) return false;
    const auto header = doc.findSection(section);
    if (!header) return true;
    doc.erase(*header, doc.sectionEnd(*header));
    return doc.save(path_);
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Document doc;
    if (!doc.load(path_)) return false;
    const auto at = doc.findKey(section, key);
    if (!at) return true;
    doc.erase(*at, *at + 1);
    return doc.save(path_);
}

int ReadItemIndex(const IniFile& ini, const std::string& section, const std::string& key,
                  int choices, int fallback) {
    const int index = ini.ReadInteger(section, key, fallback);
    return index >= 0 && index < choices ? index : fallback;
}
