/*
 * Builds a batch's CSV text, the header and a row's line in one column order that the two must
 * share, with the file, task, argument and answer passed through the quoting and the status and
 * numbers written as they are.
 */
#include "batch/BatchRow.h"

#include <cstdio>

namespace velmora {

namespace {

void AppendField(std::string& line, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (char c : field) {
        // The field a"b comes out as "a""b", so that a reader does not take the inner quote for
        // the closing one.
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string Decimal(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

} // namespace

std::string_view StatusName(TRowStatus status) {
    switch (status) {
    case TRowStatus::Answered:
        return "answered";
    case TRowStatus::Timeout:
        return "timeout";
    case TRowStatus::Memory:
        return "memory";
    case TRowStatus::Error:
        break;
    }
    // Reached by Error, and by a value that matches no case.
    return "error";
}

std::string CsvHeader() {
    return "file,task,argument,status,answer,seconds,peak_mb\n";
}

std::string CsvRow(const TBatchRow& row) {
    std::string line;
    line.reserve(row.File.size() + row.Answer.size() + 64);
    for (std::string_view field :
         {std::string_view(row.File), std::string_view(row.Task), std::string_view(row.Argument)}) {
        AppendField(line, field);
        line += ',';
    }
    line += StatusName(row.Status);
    line += ',';
    AppendField(line, row.Answer);
    line += ',';
    line += Decimal(row.Seconds, 3);
    line += ',';
    line += Decimal(row.PeakMb, 1);
    line += '\n';
    return line;
}

} // namespace velmora
