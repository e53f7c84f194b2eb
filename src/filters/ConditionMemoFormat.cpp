/*
 * Builds and parses the text stored for compound filters: terms each ended by "|", then "$", a
 * flag digit and a logic. Editors use WriteConditionMemo and SplitConditionMemo, which never
 * throw. The filtering run uses ReadConditionTerms, which walks the memo term by term through
 * ReadConditionTerm under a TermShape and throws ConversionError where the format breaks. The
 * history and hot/cold memos reuse the "|" separator with readers of their own.
 */
#include "filters/ConditionMemoFormat.h"

#include "app/NumberList.h"
#include "platform/Text.h"

namespace {

ConversionError TermError(std::string_view text) {
    return ConversionError("'" + std::string(text) + "' is not a valid condition term");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<int> ReadLogic(char flag, std::string_view logic) {
    // Any flag but '1' means AND whatever follows. With flag 1, "AND" or nothing is AND, "OR" is
    // OR, and any other text is read as a number list of how many terms must hold.
    if (flag != '1' || logic == "AND" || logic.empty()) return {kLogicAnd};
    if (logic == "OR") return {kLogicOr};
    return ParseNumberList(std::string(logic));
}

// The text between the n-th "[" (1-based) and the next "]", empty when there is none.
std::string_view GroupAt(std::string_view term, int n) {
    std::size_t open = std::string_view::npos;
    // Each search for "[" starts just past the previous one found. Example: GroupAt("a[1 ][x]", 2)
    // finds "[" at 1 and then at 5, the "]" at 7, and gives "x".
    for (std::size_t from = 0; n > 0; --n, from = open + 1) {
        open = term.find('[', from);
        if (open == std::string_view::npos) return {};
    }
    const std::size_t close = term.find(']', open + 1);
    if (close == std::string_view::npos) return {};
    return term.substr(open + 1, close - open - 1);
}

}  // namespace

std::string MemoPieceProblem(std::string_view piece) {
    if (piece.find('|') == std::string_view::npos) return {};
    return "'" + VisibleText(piece) +
           "' cannot be kept whole: \"|\" separates the terms where they are stored.";
}

std::string WriteConditionMemo(const std::vector<std::string>& terms, bool logicTicked,
                               std::string_view logic) {
    std::string memo;
    for (const std::string& term : terms) {
        memo += term;
        memo += '|';
    }
    // The tail follows the last term's "|" directly, so a memo with terms ends in "|$" and one
    // without terms starts with "$".
    memo += '$';
    memo += logicTicked ? '1' : '0';
    memo += logic;
    return memo;
}

ConditionMemo SplitConditionMemo(std::string_view memo) {
    ConditionMemo result;
    if (memo.empty()) return result;
    std::size_t bar;
    while ((bar = memo.find('|')) != std::string_view::npos) {
        result.terms.emplace_back(memo.substr(0, bar));
        memo.remove_prefix(bar + 1);
    }
    // After the loop, memo is the text past the last "|". Example: "Odd[1 ][2]|$1AND" gives one
    // term, ticked, with logic "AND".
    if (memo.size() < 2 || memo[0] != '$' || !IsDigit(memo[1])) {
        result.formatError = true;
        return result;
    }
    result.logicTicked = memo[1] != '0';
    const std::string_view logic = memo.substr(2);
    // The stored "&&" and "##" show as "AND" and "OR"; any other text is kept as it is.
    result.logic = logic == "&&" ? "AND" : logic == "##" ? "OR" : std::string(logic);
    return result;
}

ConditionTerm ReadConditionTerm(std::string_view term, TermShape shape) {
    if (term.empty()) throw TermError(term);
    ConditionTerm read;
    std::size_t open = term.find('[');
    if (open == std::string_view::npos) throw TermError(term);
    read.name = std::string(term.substr(0, open));
    std::size_t close = open;
    for (std::size_t g = 0; g < shape.groups; ++g) {
        // The first group opens at the "[" that ended the name, and each later group is looked for
        // past the previous "]". Example: with kTwoGroupTerm, "Odd[1 2 ][1-2]" gives name "Odd"
        // and groups "1 2 " and "1-2".
        open = term.find('[', g == 0 ? open : close + 1);
        if (open == std::string_view::npos) throw TermError(term);
        close = term.find(']', open + 1);
        if (close == std::string_view::npos) throw TermError(term);
        read.groups.emplace_back(term.substr(open + 1, close - open - 1));
    }
    // The last group read was closed by the first "]" passed; later ones are skipped whole.
    for (std::size_t c = 1; c < shape.closingsPassed; ++c) {
        close = term.find(']', close + 1);
        if (close == std::string_view::npos) throw TermError(term);
    }
    // The term must end exactly at its last "]", so "Odd[1 ][2]x" is refused.
    if (close + 1 != term.size()) throw TermError(term);
    return read;
}

ConditionTerms ReadConditionTerms(std::string_view memo, TermShape shape) {
    ConditionTerms read;
    if (memo.empty()) return read;
    const std::string_view whole = memo;
    // A memo without any "|" holds no term; its tail is read two characters on, as after
    // "|$": in "$12" the flag is 2 (AND), and "$1AND", whose flag would be a letter, is
    // refused.
    const bool termless = memo.find('|') == std::string_view::npos;
    // Each term ends at its "|"; the terms are over at "|$".
    while (!memo.empty() && memo.find('|') != std::string_view::npos) {
        // A leading "|" is the one left by the previous term. "|$" ends the terms, and a second
        // "|" would begin an empty term, which ReadConditionTerm refuses.
        if (memo[0] == '|') {
            if (memo.size() > 1 && memo[1] == '$') break;
            memo.remove_prefix(1);
        }
        const std::size_t bar = memo.find('|');
        if (bar == std::string_view::npos) break;
        read.terms.push_back(ReadConditionTerm(memo.substr(0, bar), shape));
        memo.remove_prefix(bar);
    }
    // For "a[1][2]|$0" the loop stops at "|$0", so memo[2] is the flag. For a termless "$12" the
    // same index gives 2.
    const bool tail = memo.size() >= 3 && IsDigit(memo[2]) &&
                      (termless ? memo[0] == '$' : memo[0] == '|' && memo[1] == '$');
    if (!tail) throw TermError(whole);
    read.logic = ReadLogic(memo[2], memo.substr(3));
    return read;
}

std::string WriteHistoryMemo(const std::vector<std::string>& drawings, std::string_view positions) {
    std::string memo;
    for (const std::string& drawing : drawings) {
        memo += drawing;
        memo += '|';
    }
    memo += positions;
    // Only the whole memo is trimmed here; SplitHistoryMemo trims each piece.
    return Trim(memo);
}

HistoryMemo SplitHistoryMemo(std::string_view memo) {
    HistoryMemo result;
    std::size_t bar;
    while ((bar = memo.find('|')) != std::string_view::npos) {
        result.drawings.push_back(Trim(memo.substr(0, bar)));
        memo.remove_prefix(bar + 1);
    }
    result.positions = Trim(memo);
    return result;
}

std::string TermPositionsText(const std::vector<int>& positions) {
    std::string text;
    for (int p : positions) text += std::to_string(p) + ' ';
    return text;
}

std::string WriteHotColdMemo(const HotColdMemo& boxes, const std::vector<int>& positions) {
    const std::string p = "[" + TermPositionsText(positions) + "]";
    return WriteConditionMemo({Trim(boxes.hotNumbers) + p + "[" + boxes.hotCondition + "]",
                               Trim(boxes.coldNumbers) + p + "[" + boxes.coldCondition + "]"},
                              true, "AND");
}

HotColdMemo ReadHotColdMemo(std::string_view memo) {
    HotColdMemo boxes;
    const std::size_t bar = memo.find('|');
    if (bar == std::string_view::npos) return boxes;
    const std::string_view hot = memo.substr(0, bar);
    std::string_view cold = memo.substr(bar + 1);
    cold = cold.substr(0, cold.find('|'));
    boxes.hotNumbers = std::string(hot.substr(0, hot.find('[')));
    boxes.hotCondition = std::string(GroupAt(hot, 2));
    boxes.coldNumbers = std::string(cold.substr(0, cold.find('[')));
    boxes.coldCondition = std::string(GroupAt(cold, 2));
    return boxes;
}
