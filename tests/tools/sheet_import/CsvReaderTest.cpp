#include "CsvCell.h"
#include "CsvReader.h"
#include "IImportLog.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace Orchardy::Scripts::Editor;

namespace {

struct CollectingLog : IImportLog {
    std::vector<std::string> errors, warnings;
    void Error(const std::string& m) override { errors.push_back(m); }
    void Warn(const std::string& m) override { warnings.push_back(m); }
};

std::filesystem::path Fixture(const char* name) {
    return testsupport::SourceDir() / "tests/tools/sheet_import/fixtures" / name;
}

std::string Cell(const Row* row, const char* column) {
    if (!row) return "<no row>";
    const std::string* text = (*row)[column];
    return text ? *text : "<missing>";
}

} // namespace

TEST(CsvReaderTest, ReadsTheAwkwardFixtureCellByCell) {
    CollectingLog log;
    const CsvReader csv(Fixture("awkward.csv"), &log);
    // Header names are trimmed; quotes in the header are kept as text.
    EXPECT_EQ(csv.columns, (std::vector<std::string>{"id", "name", "\"quoted\"", "rewards", "note"}));
    ASSERT_EQ(csv.rowCount(), 5);

    struct Case { int row; const char* column; std::string expected; };
    const Case cases[] = {
        {0, "name", "Apple, red"},         // a quoted comma stays in one cell
        {0, "\"quoted\"", "say \"hi\""},   // doubled quotes give one
        {0, "rewards", "[1, 2, 3]"},       // an inner cell is trimmed, quoted spaces included
        {0, "note", "  last kept  "},      // the last cell of a line keeps them
        {1, "name", "Pear"},
        {1, "\"quoted\"", "C:\\\\path\\\\to"},
        {1, "note", ""},
        {2, "name", "short"},
        {2, "rewards", "<missing>"},       // a short row lacks its trailing columns
        {3, "id", ""},                     // an empty line is one empty cell
        {3, "name", "<missing>"},
        {4, "name", "tab\tin"},
        {4, "rewards", "[1"},
        {4, "note", ""},                   // the extra cell "y" is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(Cell(csv.atRow(c.row), c.column), c.expected) << c.row << "/" << c.column;
    EXPECT_TRUE(log.errors.empty());
}

TEST(CsvReaderTest, LinksRowsAndFindsThemBySheetPositionAndValue) {
    const CsvReader csv = CsvReader::FromText("key,level\na,1\nb,\nc,3\n", "inline");
    ASSERT_EQ(csv.rowCount(), 3);  // the final line break starts no row
    EXPECT_EQ(csv.AtRealRow(2), csv.atRow(0));
    EXPECT_EQ(csv.atRow(3), nullptr);
    EXPECT_EQ(csv.atRow("key", "c"), csv.atRow(2));
    EXPECT_EQ(csv.atRow("key", "C"), nullptr);
    EXPECT_EQ(csv.atRow(1)->prev, csv.atRow(0));
    EXPECT_EQ(csv.atRow(1)->next, csv.atRow(2));
    EXPECT_EQ(csv.atRow(0)->prev, nullptr);

    // A blank cell inherits from the nearest row above that has one.
    EXPECT_EQ(csv.atRow(1)->GetLast("level"), "1");
    EXPECT_EQ(csv.atRow(2)->GetLast("level"), "3");
    EXPECT_FALSE(csv.atRow(1)->has("level"));
    EXPECT_EQ(csv.atRow(1)->AtOrDefault("level", "9"), "9");

    const auto column = csv.Column("level");
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(*column[0], "1");
}

TEST(CsvReaderTest, GetLastWithoutAnyValueNamesTheRow) {
    const CsvReader csv = CsvReader::FromText("key,level\na,\n", "inline");
    try {
        csv.atRow(0)->GetLast("level");
        FAIL() << "expected a format error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "level not found; at[0]");
    }
}

TEST(CsvReaderTest, EmptyFileHasNoColumnsAndADuplicateHeaderKeepsTheLaterCell) {
    EXPECT_EQ(CsvReader::FromText("", "empty").colCount(), 0);
    const CsvReader csv = CsvReader::FromText("a,b,a\n1,2,3\n", "dup");
    const Row* row = csv.atRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Cell(row, "a"), "3");
}

TEST(CsvReaderTest, MissingFileThrows) {
    testsupport::TempDir dir;
    EXPECT_THROW(CsvReader(dir.path() / "nope.csv"), std::runtime_error);
}

TEST(CsvCellTest, AddressesCellsByRowAndPosition) {
    const CsvReader csv = CsvReader::FromText("id,AttrColour,attrSize,name\n1,red,,x\n", "cells");
    const CsvCell colour(0, 1, &csv.rows());
    EXPECT_TRUE(colour.IsAttribute());
    EXPECT_TRUE(colour.GetOffset(0, 1).IsAttribute());
    EXPECT_FALSE(colour.GetOffset(0, -1).IsAttribute());
    EXPECT_EQ(colour.GetValue(), "red");
    EXPECT_TRUE(colour.hasValue());
    EXPECT_FALSE(colour.GetOffset(0, 1).hasValue());
    EXPECT_EQ(colour.GetOffset(1, 0).GetValue(), "");   // past the last row
    EXPECT_EQ(colour.GetOffset(0, 10).GetValue(), "");  // past the row's last cell
    EXPECT_FALSE(CsvCell(0, 0, nullptr).hasValue());
}
