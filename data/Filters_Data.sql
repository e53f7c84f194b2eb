-- A filter set or a project's filters: the main database's Filters, same columns.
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
