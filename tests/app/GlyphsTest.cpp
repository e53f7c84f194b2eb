#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include "app/U_generalunit.h"
#include "platform/gui/Dialogs.h"
#include "support/TestProgramFolder.h"
#include "tickets/PrintLayout.h"

namespace {

// How many characters of `text` the font, with the fonts the system falls back on, draws
// as the missing glyph (an empty box).
int MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes()) missing += glyph == 0;
    return missing;
}

// The fonts the program draws its texts with: the windows' and message boxes', the grid and
// chart prints' "Arial", and the text prints' fixed pitch.
std::vector<QFont> ProgramFonts() {
    QFont fixedPitch("Courier New", 10);
    fixedPitch.setStyleHint(QFont::TypeWriter);
    fixedPitch.setFixedPitch(true);
    return {QApplication::font(), QApplication::font("QMessageBox"), QFont("Arial", 9),
            fixedPitch};
}

void ExpectEveryCharacterDrawn(const QString& text) {
    for (const QFont& font : ProgramFonts())
        EXPECT_EQ(MissingGlyphs(text, font), 0)
            << text.toStdString() << " in " << font.family().toStdString();
}

// The full-width punctuation of the program's own texts needs a font beyond the Latin ones.
TEST(Glyphs, TheReplaceQuestionIsDrawnWhole) {
    TempDir folder;
    const std::string target = folder.file("notes.txt");
    WriteBytes(target, "old");
    DialogScript script;
    script.answer(MsgResult::No);
    EXPECT_FALSE(MayReplaceFile(target));
    ASSERT_EQ(script.messages().size(), 1);
    ExpectEveryCharacterDrawn(script.messages().front());
}

TEST(Glyphs, TheTicketsPrintLinesAreDrawnWhole) {
    PrintLayout layout;
    layout.title = "Evening";
    layout.dateTime = "12/14/26 9:30 PM";
    for (const std::string& line : PrintLines("1 2 3\r\n", layout))
        ExpectEveryCharacterDrawn(QString::fromStdString(line));
}

TEST(Glyphs, EveryPunctuationMarkOfTheProgramsTextsIsDrawn) {
    for (const char* text : {"Abort filtering？", "Tip！", "File already exists, overwrite？",
                             "Print datetime：", "Patt…"})
        ExpectEveryCharacterDrawn(QString::fromUtf8(text));
}

}  // namespace
