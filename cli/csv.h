// CSV as RFC 4180 describes it: fields separated by commas, records by line
// breaks (LF or CRLF); a field in double quotes may hold commas, line breaks
// and doubled quotes. Records stream through: memory does not grow with the
// number of records.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace shipmark {

class CsvReader {
public:
    explicit CsvReader(std::istream& in);

    // Reads the next record into fields. Returns false at the end of input.
    // A record that breaks the quoting rules is read up to the end of its
    // line and returned with error set (fields then hold what was read).
    // Empty lines between records are skipped.
    bool next(std::vector<std::string>& fields, std::string& error);

    // The line on which the record last returned starts, from 1.
    long long record_line() const { return record_line_; }

private:
    int get();
    int peek();
    void skip_rest_of_line();

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    long long line_ = 1;
    long long record_line_ = 0;
};

// Appends one field, quoted when it holds a comma, a quote or a line break.
void append_csv_field(std::string& out, std::string_view field);

}  // namespace shipmark
