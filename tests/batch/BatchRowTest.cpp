// A row of the batch's table as CSV.
#include "batch/BatchRow.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(BatchRow, writes_the_columns_and_quotes_only_the_fields_that_need_it) {
    EXPECT_EQ(CsvHeader(), "file,task,argument,status,answer,seconds,peak_mb\n");
    // Seconds have three decimals and megabytes one. 7.25 is exact in binary, and the tie goes to
    // the even digit, 7.2, while 9.06 becomes 9.1. A comma, a quote or a line break puts a field
    // in quotes; quotes inside are doubled, and the line break stays as it is.
    const struct {
        TBatchRow Row;
        const char* Line;
    } cases[] = {
        {{"set/a.af", "DC-PR", "3", TRowStatus::Answered, "YES", 0.0123, 7.25},
         "set/a.af,DC-PR,3,answered,YES,0.012,7.2\n"},
        {{"set/a.af", "EE-CO", "", TRowStatus::Timeout, "3007822", 60.0004, 9.06},
         "set/a.af,EE-CO,,timeout,3007822,60.000,9.1\n"},
        {{"odd, \"name\".af", "SE-ST", "", TRowStatus::Memory, "", 1.5, 2048},
         "\"odd, \"\"name\"\".af\",SE-ST,,memory,,1.500,2048.0\n"},
        {{"b.af", "DS-GR", "x,y", TRowStatus::Error, "cannot read \"b.af\":\nno", 0, 0},
         "b.af,DS-GR,\"x,y\",error,\"cannot read \"\"b.af\"\":\nno\",0.000,0.0\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvRow(c.Row), c.Line);
}

} // namespace
} // namespace velmora
