#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "paths/BuildPaths.h"
#include "support/TestProgramFolder.h"

// Every slot of the program catches what it raises (GuardedSlot): Qt's widgets are built without
// exception support, and an exception let out of a slot unwinds through them, skipping their
// clean-up. The sources are read for connections whose slot is not guarded.

namespace {

// The text with comments, string and character literals blanked, so that neither a comment
// nor a text holding "connect(" or a parenthesis is taken for code. Lines stay where they were.
std::string CodeOnly(const std::string& text) {
    std::string code = text;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            for (; i < code.size() && code[i] != '\n'; ++i) code[i] = ' ';
        } else if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(code.find("*/", i + 2), code.size() - 2) + 2;
            for (; i < end; ++i)
                if (code[i] != '\n') code[i] = ' ';
            --i;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            for (++i; i < code.size() && code[i] != quote; ++i) {
                if (code[i] == '\\') code[i++] = ' ';
                if (i < code.size() && code[i] != '\n') code[i] = ' ';
            }
        }
    }
    return code;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The arguments of the call whose "(" is at `open`, split at its own commas; `close` gets the
// place of its ")".
std::vector<std::string> Arguments(const std::string& code, std::size_t open, std::size_t& close) {
    std::vector<std::string> arguments;
    std::string argument;
    int depth = 0;
    for (close = open + 1; close < code.size(); ++close) {
        const char c = code[close];
        if (depth == 0 && (c == ',' || c == ')')) {
            arguments.push_back(Trimmed(argument));
            argument.clear();
            if (c == ')') break;
            continue;
        }
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        argument += c;
    }
    if (arguments.size() == 1 && arguments[0].empty()) arguments.clear();
    return arguments;
}

// A slot that cannot let a program's exception out: GuardedSlot(...) or a member of one of
// Qt's own classes (&QTimer::stop, &QEventLoop::quit).
bool IsGuarded(const std::string& slot) {
    if (slot.rfind("GuardedSlot(", 0) == 0) return true;
    if (slot.size() < 3 || slot[0] != '&' || slot[1] != 'Q' || !std::isupper(slot[2])) return false;
    const auto scope = slot.find("::");
    return scope != std::string::npos &&
           slot.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_:", 1) ==
               std::string::npos;
}

// The slot among a call's arguments, or "" when the call connects nothing: connect(sender,
// signal, [context,] slot [, type]), QMenu::addAction(text, receiver, slot),
// QTimer::singleShot(time, [context,] slot), QMetaObject::invokeMethod(context, slot, ...).
std::string SlotOf(const std::string& call, std::vector<std::string> arguments) {
    if (!arguments.empty() && arguments.back().find("Connection") != std::string::npos)
        arguments.pop_back();
    if (call == "connect") {
        if (arguments.size() < 3) return {};
        return arguments.size() == 3 ? arguments[2] : arguments[3];
    }
    if (call == "invokeMethod") return arguments.size() >= 2 ? arguments[1] : std::string();
    if (call == "addAction" && arguments.size() < 3) return {};
    return arguments.empty() ? std::string() : arguments.back();
}

// "line: call" for each connection of `text` whose slot is not guarded.
std::vector<std::string> BareConnections(const std::string& text) {
    const std::string code = CodeOnly(text);
    std::vector<std::string> bare;
    for (const std::string call : {"connect", "addAction", "singleShot", "invokeMethod"}) {
        for (std::size_t at = code.find(call); at != std::string::npos;
             at = code.find(call, at + call.size())) {
            const bool word = (at == 0 || !(std::isalnum(code[at - 1]) || code[at - 1] == '_')) &&
                              code.compare(at + call.size(), 1, "(") == 0;
            if (!word) continue;
            std::size_t close = 0;
            const auto arguments = Arguments(code, at + call.size(), close);
            const std::string slot = SlotOf(call, arguments);
            if (slot.empty() || IsGuarded(slot)) continue;
            const auto line = std::count(code.begin(), code.begin() + at, '\n') + 1;
            bare.push_back(std::to_string(line) + ": " + text.substr(at, close + 1 - at));
        }
    }
    return bare;
}

TEST(GuardedConnectionsTest, FindsEveryKindOfBareSlot) {
    const struct {
        const char* code;
        std::size_t bare;
    } cases[] = {
        {"connect(a, &QAction::triggered, this, &TfrmMaim::Goto1Click);", 1},
        {"connect(a, &QAction::triggered, this, GuardedSlot(this, &TfrmMaim::Goto1Click));", 0},
        {"connect(a, &QAction::triggered, [this] { Go(); });", 1},
        {"connect(a, &DbGrid::cellClicked, this, click, Qt::QueuedConnection);", 1},
        {"connect(this, &QDialog::finished, Timer1, &QTimer::stop);", 0},
        {"connect(t, &QTimer::timeout, this, GuardedSlot(this, [this](int a) { f(a, 1); }));", 0},
        {"menu->addAction(\"Save To Html\", this, &TstatisticForm::SaveGridToHtmlH1Click);", 1},
        {"menu->addAction(\"Save (x)\", this, GuardedSlot(this, &F::Save));", 0},
        {"menu->addAction(\"Save\"); edit->addAction(icon, QLineEdit::TrailingPosition);", 0},
        {"QTimer::singleShot(0, window, [window] { Place(window); });", 1},
        {"QTimer::singleShot(2000, &loop, &QEventLoop::quit);", 0},
        {"QMetaObject::invokeMethod(this, &F::Timer1Timer, Qt::QueuedConnection);", 1},
        {"// connect(a, &QAction::triggered, this, &F::Go);\n/* connect(b, s, this, &F::Go) */", 0},
        {"disconnect(print, &QAction::triggered, dialog, nullptr);", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BareConnections(c.code).size(), c.bare) << c.code;
}

TEST(GuardedConnectionsTest, EverySlotOfTheProgramIsGuarded) {
    const std::filesystem::path sources = FixturesFolder().parent_path().parent_path() / "src";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".ui") {
            // Qt Designer's connections would call their slots bare.
            EXPECT_EQ(ReadBytes(entry.path()).find("<connection>"), std::string::npos)
                << entry.path();
        }
        if (extension != ".cpp" && extension != ".h") continue;
        ++files;
        for (const std::string& bare : BareConnections(ReadBytes(entry.path())))
            ADD_FAILURE() << entry.path().lexically_relative(sources).string() << ":" << bare;
    }
    EXPECT_GT(files, 100);  // the sources were found
}

}  // namespace
