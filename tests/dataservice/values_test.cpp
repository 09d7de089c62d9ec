/*
 * Tests conversions that need no account set: ADO types to SQL types, values to cell texts and SQL
 * literals, fields to column order, and the endings of folder names and log lines. The tests of
 * types and values run through tables of cases in which two functions get the same input, so each
 * row shows how their results differ. Only the log test sets up a platform, because the boxes it
 * writes to belong to the desktop.
 */
#include <gmock/gmock.h>

#include "dataservice/field_order.h"
#include "dataservice/folder_text.h"
#include "dataservice/pages.h"
#include "dataservice/sql_types.h"
#include "dataservice/wizard_log.h"
#include "support/test_platform.h"

namespace tav::test {
namespace {

TEST(SqlTypes, AnAdoTypeGivesAStagingTypeAndAColumnType) {
  // A text of size 4 is staged with room for 10 but gets a column of char(4). Type 202 is staged
  // at its size of 50 and gets varchar(255).
  const struct {
    std::int32_t ado_type;
    std::int32_t size;
    const char* staged;
    const char* column;
  } cases[] = {
      {3, 4, " Decimal(28,10) ", "int"},
      {5, 18, " Decimal(28,10) ", "decimal(18,2)"},
      {6, 8, " Decimal(28,10) ", "money"},
      {135, 8, " DateTime", "datetime"},
      {11, 1, " bit ", "bit"},
      {129, 4, " Varchar(10) ", "char(4)"},
      {200, 40, " Varchar(40) ", "varchar(40)"},
      {202, 50, " Varchar(50) ", "varchar(255)"},
  };
  for (const auto& [ado_type, size, staged, column] : cases) {
    EXPECT_EQ(GetFieldSqlType(AdoTypeToXType(ado_type), size), staged) << ado_type;
    EXPECT_EQ(AdoTypeToSqlType(ado_type, size), column) << ado_type;
  }
}

TEST(SqlTypes, AValueIsWrittenByTheTypeOfItsField) {
  // `cell` is the bare text and `sql` the literal, with quotes around texts and dates and inner
  // quotes doubled. A null gives an empty text, the number 0 or, for a date, the bare word Null. A
  // date that cannot be read passes through unchanged.
  const struct {
    const char* type;
    Value value;
    const char* cell;
    const char* sql;
  } cases[] = {
      {" Varchar(20) ", " O'Neil ", "O'Neil", "'O''Neil'"},
      {" Varchar(20) ", Value::Null(), "", "''"},
      {" Varchar(20) ", "Null", "Null", "'Null'"},
      {" Varchar(10) ", true, "True", "'True'"},
      {" Decimal(28,10) ", "12.50kg", "12.5", "12.5"},
      {" Decimal(28,10) ", 0.001, "0.001", "0.001"},
      {" Decimal(28,10) ", Value::Null(), "0", "0"},
      {" bit ", true, "1", "1"},
      {" bit ", 1, "1", "1"},
      {" bit ", "FALSE", "0", "0"},
      {" DateTime", "2024-5-6 7:08", "2024/05/06 07:08:00", "'2024/05/06 07:08:00'"},
      {" DateTime", *MakeDate({2024, 5, 6}), "2024/05/06 00:00:00", "'2024/05/06 00:00:00'"},
      {" DateTime", "soon'", "soon'", "'soon'''"},
      {" DateTime", Value::Null(), "Null", "Null"},
  };
  for (const auto& [type, value, cell, sql] : cases) {
    EXPECT_EQ(FieldValueToCell(KindOfValueType(type), value), cell) << type << value;
    EXPECT_EQ(FieldValueToSql(Plain("F", type), value), sql) << type << value;
  }
}

TEST(FieldOrder, FieldsOfOneColumnIndexKeepTheirOrder) {
  Page page;
  for (std::int32_t i = 0; i < 40; ++i) {
    // F0 to F19 get index 2 and F20 to F39 index 1. The count matters, since a sort that is not
    // stable may still keep the order of a short list.
    page.fields.Set(Concat('F', i), {.FKey = Concat('F', i), .FColIndex = i < 20 ? 2 : 1});
  }
  const std::vector<const Field*> fields = FieldsInColumnOrder(page);
  ASSERT_EQ(fields.size(), 40U);
  // Index 1 comes first, so i=0 expects F20, i=19 expects F39 and i=20 expects F0.
  for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(fields[i]->FKey, Concat('F', (i + 20) % 40));
}

TEST(FolderText, EndsInOneBackslash) {
  EXPECT_EQ(AddBackslash("C:\\Data"), "C:\\Data\\");
  EXPECT_EQ(AddBackslash("C:\\Data\\"), "C:\\Data\\");
  // Empty stays empty, since a lone backslash would name the root of a drive.
  EXPECT_EQ(AddBackslash(""), "");
}

TEST(WizardLog, EachTextBeginsALineInTheBoxOfItsKind) {
  TestPlatform platform;
  for (const char* text : {"a", "b\r\n", "c\r", "d"}) WriteWizardLog(text);
  WriteWizardLog("e", "imp");
  // A line break goes in front unless the box already ends in one. So c follows the break of b
  // directly, while d gets its own, because a lone carriage return does not count.
  EXPECT_EQ(platform.desktop.import_log.text, "\r\na\r\nb\r\nc\r\r\nd");
  EXPECT_EQ(platform.desktop.export_log.text, "\r\ne");

  AppendLogText(platform.desktop.import_log, "anew", /*clear=*/true);
  EXPECT_EQ(platform.desktop.import_log.text, "anew");
}

}  // namespace
}  // namespace tav::test
