/*
 * Serves the rows of a TextBlock to views as strings decoded from UTF-8, and finds the widest row
 * for a font. widestText keeps that row per font key in widest_, which setTexts clears along with
 * the block it replaces. widestRow estimates every row's width from cached character advances and
 * bearings, keeps the 256 estimated widest in a heap, then measures only those with the font's
 * bounding rectangle.
 */
#include "platform/gui/TextListModel.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <vector>

TextListModel::TextListModel(TextBlock texts, QObject* parent)
    : QAbstractListModel(parent), texts_(std::move(texts)) {
    texts_.ShrinkToFit();
}

void TextListModel::setTexts(TextBlock texts) {
    beginResetModel();
    texts_ = std::move(texts);
    texts_.ShrinkToFit();
    widest_.clear();
    endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // A row at or past rowCount, or any role but display and edit, gives an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(static_cast<std::size_t>(index.row()));
}

QString TextListModel::widestText(const QFont& font) const {
    if (texts_.empty()) return {};
    const QString key = font.key();
    auto found = widest_.constFind(key);
    // The first call for a font key measures; later calls reuse the row until setTexts clears the
    // cache.
    if (found == widest_.cend()) found = widest_.insert(key, widestRow(font));
    return text(*found);
}

namespace {

// How many of the texts estimated widest are measured whole.
constexpr std::size_t kMeasuredTexts = 256;

// A text's ink width from its characters' advances and the bearings at its ends: shaping a
// text costs microseconds, seconds over a million of them, and most differ only in digits.
class WidthEstimate {
public:
    // The metrics of all 128 ASCII characters are fetched up front, so an all-ASCII text costs one
    // table lookup per byte.
    explicit WidthEstimate(const QFont& font) : metrics_(font) {
        for (std::size_t c = 0; c < ascii_.size(); ++c)
            ascii_[c] = of(QChar(static_cast<char16_t>(c)));
    }

    double operator()(std::string_view text) {
        if (text.empty()) return 0;
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            double width = 0;
            for (const char c : text) width += ascii_[static_cast<unsigned char>(c)].advance;
            // Ink width is the sum of advances less the first character's left bearing and the
            // last one's right bearing: advances 7, 7 and 7 with bearings 1 and 2 give 21 - 1 - 2
            // = 18.
            return width - ascii_[static_cast<unsigned char>(text.front())].left -
                   ascii_[static_cast<unsigned char>(text.back())].right;
        }
        // Any other text is decoded, and the metrics of each UTF-16 unit are cached in others_ the
        // first time it is seen.
        const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        double width = 0;
        for (const QChar c : decoded) width += cached(c).advance;
        return decoded.isEmpty()
                   ? 0
                   : width - cached(decoded.front()).left - cached(decoded.back()).right;
    }

private:
    struct Character {
        double advance = 0, left = 0, right = 0;
    };
    Character of(QChar c) const {
        return {metrics_.horizontalAdvance(c), metrics_.leftBearing(c), metrics_.rightBearing(c)};
    }
    Character cached(QChar c) {
        auto found = others_.constFind(c.unicode());
        if (found == others_.cend()) found = others_.insert(c.unicode(), of(c));
        return *found;
    }

    QFontMetricsF metrics_;
    std::array<Character, 0x80> ascii_;
    QHash<char16_t, Character> others_;
};

}  // namespace

std::size_t TextListModel::widestRow(const QFont& font) const {
    // The texts estimated widest, the earlier first among equals, kept in a heap whose top
    // is the one to leave first.
    struct Candidate {
        double width;
        std::size_t row;
    };
    // With `before` as the heap's comparator, the front is the candidate that ranks last: the
    // narrowest, and of equal widths the later row.
    const auto before = [](const Candidate& a, const Candidate& b) {
        return a.width > b.width || (a.width == b.width && a.row < b.row);
    };
    std::vector<Candidate> candidates;
    candidates.reserve(kMeasuredTexts);
    WidthEstimate estimate(font);
    for (std::size_t row = 0; row < texts_.size(); ++row) {
        const Candidate candidate{estimate(texts_[row]), row};
        if (candidates.size() < kMeasuredTexts) {
            candidates.push_back(candidate);
            std::push_heap(candidates.begin(), candidates.end(), before);
        } else if (before(candidate, candidates.front())) {
            std::pop_heap(candidates.begin(), candidates.end(), before);
            candidates.back() = candidate;
            std::push_heap(candidates.begin(), candidates.end(), before);
        }
    }
    // Then the candidates measured as the list draws them, in their order.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.row < b.row; });
    const QFontMetrics metrics(font);
    std::size_t widest = 0;
    int widestWidth = -1;
    // Measured in row order with a strict comparison, an exact tie goes to the earlier row;
    // starting at -1, even a row of width 0 is taken.
    for (const Candidate& candidate : candidates) {
        if (const int width = metrics.boundingRect(text(candidate.row)).width();
            width > widestWidth) {
            widest = candidate.row;
            widestWidth = width;
        }
    }
    return widest;
}

// Each call decodes the row afresh from the block; nothing decoded is kept.
QString TextListModel::text(std::size_t row) const {
    const std::string_view text = texts_[row];
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
