-- The main database. Columns keep their order: writers fill rows by position.
-- INTEGER where a column is compared or sorted as a number, TEXT elsewhere.

-- The lottery catalogue.
CREATE TABLE "lottery" (
  "Groups" TEXT,
  "Country_State" TEXT,
  "Lottery_Name" TEXT,
  "From" INTEGER,
  "Match" INTEGER,
  "Bouns" INTEGER,
  "Lottery_File" TEXT
);

-- The filter catalogue; Filters_Data.mdb carries the same columns.
CREATE TABLE "Filters" (
  "ID" INTEGER,
  "Checked" TEXT,
  "Condition_Caption" TEXT,
  "Condition_Name" TEXT,
  "Condition_Type" TEXT,
  "Condition_Tag" INTEGER,
  "Condition" TEXT,
  "Condition_Memo" TEXT,
  "IncludePos" TEXT,
  "HoldRemove" TEXT,
  "Remark" TEXT
);

-- The page of tickets on screen.
CREATE TABLE "Tickets" (
  "ID" INTEGER,
  "Tickets" TEXT,
  "Tag" TEXT,
  "OE Pattern" TEXT,
  "LH Pattern" TEXT,
  "Odd" INTEGER,
  "Even" INTEGER,
  "Sum" INTEGER,
  "Root Sum" INTEGER,
  "Average" INTEGER,
  "AC" INTEGER,
  "Prime" INTEGER,
  "Low" INTEGER,
  "High" INTEGER,
  "Max Distance" INTEGER,
  "Average Distance" INTEGER
);

-- The last filtering run: rejected tickets per filter, then the totals.
CREATE TABLE "FilterReport" (
  "FilterNo" TEXT,
  "FilterName" TEXT,
  "Rejected" TEXT
);

-- Winning tickets of the last check.
CREATE TABLE "CheckWinning" (
  "WinNo" INTEGER,
  "TicketNo" INTEGER,
  "Ticket" TEXT
);

-- Tickets numbers statistics.
CREATE TABLE "nsStat" (
  "ID" INTEGER,
  "Combination" TEXT,
  "AppearCount" INTEGER,
  "Percent" TEXT
);

-- Search of past results, one row per combination.
CREATE TABLE "nsSearch" (
  "ID" INTEGER,
  "Search" TEXT,
  "AppearCount" INTEGER,
  "Skips" TEXT,
  "AverageSkip" TEXT,
  "NowSkips" INTEGER
);

-- Search of past results, one row per hit.
CREATE TABLE "nsSearchDetails" (
  "Search" TEXT,
  "Drawing" TEXT,
  "Numbers" TEXT,
  "BetType" TEXT
);

-- Verification of the prediction, one row per drawing.
CREATE TABLE "Validation" (
  "Verification" TEXT,
  "Drawings" TEXT,
  "PerdictionPos1" TEXT,
  "PerdictionPos2" TEXT,
  "PerdictionPos3" TEXT,
  "PerdictionPos4" TEXT,
  "CorrectNumbers" TEXT,
  "CorrectCount" TEXT
);

-- Opened by the prediction window, never read.
CREATE TABLE "perdiction" (
  "Position" TEXT,
  "Digits" TEXT
);

-- Per-value summary of one column; the last column stays hidden.
CREATE TABLE "tmp" (
  "Value" TEXT,
  "Hits" TEXT,
  "Percent" TEXT,
  "Skips" TEXT,
  "AverageSkip" TEXT,
  "CurrentSkip" TEXT,
  "Note" TEXT
);

-- Drawings chosen in the filter assistant.
CREATE TABLE "tmpDrawings" (
  "Drawing" TEXT,
  "Numbers" TEXT
);

-- Statistics pages: column 0 the drawing's label, column 1 its numbers, then the measures.

CREATE TABLE "ComprehensiveAnalyze" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Count0" TEXT,
  "Count1" TEXT,
  "Count2" TEXT,
  "Count3" TEXT,
  "Count4" TEXT,
  "Count5" TEXT,
  "Count6" TEXT,
  "Count7" TEXT,
  "Count8" TEXT,
  "Count9" TEXT,
  "Odd" TEXT,
  "Even" TEXT,
  "High" TEXT,
  "Low" TEXT,
  "Prime" TEXT,
  "Sum" TEXT,
  "Average" TEXT,
  "UnitSum" TEXT,
  "UnitDifferent" TEXT,
  "Successive" TEXT,
  "SuccessiveGroups" TEXT,
  "OddSuccessive" TEXT,
  "EvenSuccessive" TEXT,
  "MinNumber" TEXT,
  "MaxNumber" TEXT,
  "FirstLastDistance" TEXT,
  "MaxDistance" TEXT,
  "SmallestDistance" TEXT,
  "DifferentDistance" TEXT,
  "AC" TEXT,
  "SameLastDrawn" TEXT
);

CREATE TABLE "DrawingsDistributing" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "P1_0" TEXT,
  "P1_1" TEXT,
  "P1_2" TEXT,
  "P1_3" TEXT,
  "P1_4" TEXT,
  "P1_5" TEXT,
  "P1_6" TEXT,
  "P1_7" TEXT,
  "P1_8" TEXT,
  "P1_9" TEXT,
  "P2_0" TEXT,
  "P2_1" TEXT,
  "P2_2" TEXT,
  "P2_3" TEXT,
  "P2_4" TEXT,
  "P2_5" TEXT,
  "P2_6" TEXT,
  "P2_7" TEXT,
  "P2_8" TEXT,
  "P2_9" TEXT,
  "P3_0" TEXT,
  "P3_1" TEXT,
  "P3_2" TEXT,
  "P3_3" TEXT,
  "P3_4" TEXT,
  "P3_5" TEXT,
  "P3_6" TEXT,
  "P3_7" TEXT,
  "P3_8" TEXT,
  "P3_9" TEXT,
  "P4_0" TEXT,
  "P4_1" TEXT,
  "P4_2" TEXT,
  "P4_3" TEXT,
  "P4_4" TEXT,
  "P4_5" TEXT,
  "P4_6" TEXT,
  "P4_7" TEXT,
  "P4_8" TEXT,
  "P4_9" TEXT,
  "P5_0" TEXT,
  "P5_1" TEXT,
  "P5_2" TEXT,
  "P5_3" TEXT,
  "P5_4" TEXT,
  "P5_5" TEXT,
  "P5_6" TEXT,
  "P5_7" TEXT,
  "P5_8" TEXT,
  "P5_9" TEXT,
  "P6_0" TEXT,
  "P6_1" TEXT,
  "P6_2" TEXT,
  "P6_3" TEXT,
  "P6_4" TEXT,
  "P6_5" TEXT,
  "P6_6" TEXT,
  "P6_7" TEXT,
  "P6_8" TEXT,
  "P6_9" TEXT,
  "P7_0" TEXT,
  "P7_1" TEXT,
  "P7_2" TEXT,
  "P7_3" TEXT,
  "P7_4" TEXT,
  "P7_5" TEXT,
  "P7_6" TEXT,
  "P7_7" TEXT,
  "P7_8" TEXT,
  "P7_9" TEXT,
  "P8_0" TEXT,
  "P8_1" TEXT,
  "P8_2" TEXT,
  "P8_3" TEXT,
  "P8_4" TEXT,
  "P8_5" TEXT,
  "P8_6" TEXT,
  "P8_7" TEXT,
  "P8_8" TEXT,
  "P8_9" TEXT
);

CREATE TABLE "DrawingsNumber" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Pos1" TEXT,
  "Pos2" TEXT,
  "Pos3" TEXT,
  "Pos4" TEXT,
  "Pos5" TEXT,
  "Pos6" TEXT,
  "Pos7" TEXT,
  "Pos8" TEXT,
  "Pos9" TEXT,
  "Pos10" TEXT,
  "Pos11" TEXT,
  "Pos12" TEXT,
  "Pos13" TEXT,
  "Pos14" TEXT,
  "Pos15" TEXT
);

CREATE TABLE "hotcold" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Hot" TEXT,
  "Cold" TEXT,
  "Warm" TEXT,
  "HotCount" TEXT,
  "ColdCount" TEXT,
  "WarmCount" TEXT
);

CREATE TABLE "OddEven" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "OddNumbers" TEXT,
  "EvenNumbers" TEXT,
  "OddCount" TEXT,
  "EvenCount" TEXT,
  "OddSum" TEXT,
  "EvenSum" TEXT,
  "Pattern" TEXT
);

CREATE TABLE "BigSmall" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "LowNumbers" TEXT,
  "HighNumbers" TEXT,
  "LowCount" TEXT,
  "HighCount" TEXT,
  "LowSum" TEXT,
  "HighSum" TEXT,
  "Pattern" TEXT
);

CREATE TABLE "BeJoined" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Successive" TEXT,
  "SuccessiveGroups" TEXT,
  "OddSuccessive" TEXT,
  "EvenSuccessive" TEXT
);

CREATE TABLE "SumA" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Sum" TEXT,
  "HighSum" TEXT,
  "LowSum" TEXT,
  "OddSum" TEXT,
  "EvenSum" TEXT,
  "PrimeSum" TEXT,
  "RootSum" TEXT
);

CREATE TABLE "Apart" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "FirstLastDistance" TEXT,
  "MaxDistance" TEXT,
  "SmallestDistance" TEXT,
  "DifferentDistance" TEXT
);

CREATE TABLE "IntervalA" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "TmpGroup1" TEXT,
  "TmpGroup2" TEXT,
  "TmpGroup3" TEXT,
  "TmpGroup4" TEXT
);

CREATE TABLE "ACA" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "AC" TEXT
);

CREATE TABLE "Residue" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Pattern" TEXT,
  "Remainder0" TEXT,
  "Remainder1" TEXT,
  "Remainder2" TEXT,
  "Remainder3" TEXT,
  "Remainder4" TEXT,
  "Remainder5" TEXT,
  "Remainder6" TEXT,
  "Remainder7" TEXT,
  "Remainder8" TEXT,
  "Remainder9" TEXT
);

CREATE TABLE "Multiple" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Pattern" TEXT,
  "Multiple7" TEXT,
  "Multiple5" TEXT,
  "Multiple3" TEXT,
  "Even" TEXT,
  "Rest" TEXT
);

-- Rebuilt by its page: one row per number, then the numbers drawn with it never, once,
-- twice, three times, four times or more.
CREATE TABLE "AppearCount" (
  "Number" TEXT,
  "Never" TEXT,
  "Once" TEXT,
  "Twice" TEXT,
  "Thrice" TEXT,
  "FourOrMore" TEXT,
  "Spare1" TEXT,
  "Spare2" TEXT,
  "Spare3" TEXT
);

CREATE TABLE "BeforeDrawings" (
  "Drawing" TEXT,
  "Numbers" TEXT,
  "Back1" TEXT,
  "Back2" TEXT,
  "Back3" TEXT,
  "Back4" TEXT,
  "Last2" TEXT,
  "Last3" TEXT,
  "Last4" TEXT,
  "Last5" TEXT
);
